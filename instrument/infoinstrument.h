#ifndef INSTRUMENT_INFOINSTRUMENT_H
#define INSTRUMENT_INFOINSTRUMENT_H

#include "instrument/instrument.h"

// The small information box of the measuring screen: the maker's logo with
// the loaded preset's name under it. The screen builder makes it without a
// group when the device setting asks for it; no offer list offers it, and it
// has no title bar, no focus and no part in the overlap tests.
class InfoInstrument : public Instrument
{
public:
    explicit InfoInstrument(NonAudioGroup *group);
    ~InfoInstrument() override;

    QString getLabel() const override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    QString getIconFilename() const override;
    bool isInfoInstrument() const override;
    Widget *createView(int x, int y, int width, int height) override;
    MenuScreen *createMenu() override;
    QString getClassName() const override;

    // Never offered.
    static bool isAllowed(const NonAudioGroup *group);
};

#endif // INSTRUMENT_INFOINSTRUMENT_H
