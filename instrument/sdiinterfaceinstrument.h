#ifndef INSTRUMENT_SDIINTERFACEINSTRUMENT_H
#define INSTRUMENT_SDIINTERFACEINSTRUMENT_H

#include "instrument/instrument.h"

// The state of the SDI input of the SDI mainboard: lock, SDI and video
// format and the embedded audio groups present. No settings or keys; its
// view reads the FPGA status.
class SdiInterfaceInstrument : public Instrument
{
public:
    explicit SdiInterfaceInstrument(NonAudioGroup *group);
    ~SdiInterfaceInstrument() override;

    QString getLabel() const override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    Widget *createView(int x, int y, int width, int height) override;
    MenuScreen *createMenu() override;
    QString getClassName() const override;

    // Offered on the SDI mainboard only.
    static bool isAllowed(const NonAudioGroup *group);
};

#endif // INSTRUMENT_SDIINTERFACEINSTRUMENT_H
