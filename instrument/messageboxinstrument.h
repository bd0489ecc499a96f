#ifndef INSTRUMENT_MESSAGEBOXINSTRUMENT_H
#define INSTRUMENT_MESSAGEBOXINSTRUMENT_H

#include "instrument/instrument.h"
#include "datamodel/numericattribute.h"

// A diagnostics page: its view lists sample rate, temperatures, paint
// times, touch values, processor load, frame rate and the processors'
// keep-alive and profile words. Two settings make artificial load: extra
// display fills and processor calculation rounds per frame, both capped.
class MessageBoxInstrument : public Instrument
{
public:
    explicit MessageBoxInstrument(NonAudioGroup *group);
    ~MessageBoxInstrument() override;

    QString getLabel() const override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    Widget *createView(int x, int y, int width, int height) override;
    MenuScreen *createMenu() override;
    QString getClassName() const override;

    // The device setting AppDebug.
    static bool isAllowed(const NonAudioGroup *group);

    NumericAttribute<int> m_sm502Last;
    NumericAttribute<int> m_atmelLast;
};

#endif // INSTRUMENT_MESSAGEBOXINSTRUMENT_H
