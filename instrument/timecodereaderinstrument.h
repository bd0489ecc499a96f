#ifndef INSTRUMENT_TIMECODEREADERINSTRUMENT_H
#define INSTRUMENT_TIMECODEREADERINSTRUMENT_H

#include "datamodel/enumattribute.h"
#include "datamodel/instrumentcolorattribute.h"
#include "datamodel/numericattribute.h"
#include "datamodel/stringattribute.h"
#include "instrument/instrument.h"
#include "instrument/statusinstrumentdefines.h"

class Domain;

// The longitudinal timecode the programme-meter processor decodes from an
// audio input, as hours, minutes, seconds and frames. The instrument holds
// the settings: timecode type, an input (domain and channel, which only the
// menu reads) and the text colour. Offered in debug mode only.
class TimecodeReaderInstrument : public Instrument
{
public:
    explicit TimecodeReaderInstrument(NonAudioGroup *group);
    ~TimecodeReaderInstrument() override;

    QString getLabel() const override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    Widget *createView(int x, int y, int width, int height) override;
    MenuScreen *createMenu() override;
    QString getClassName() const override;

    // The board controller's domain named by DomainName, or null.
    Domain *getDomain() const;

    // The device setting AppDebug.
    static bool isAllowed(const NonAudioGroup *group);

    EnumAttribute<::TimecodeType> TimecodeType;
    StringAttribute DomainName;
    NumericAttribute<int> DomainIndex;
    InstrumentColorAttribute Color;
};

#endif // INSTRUMENT_TIMECODEREADERINSTRUMENT_H
