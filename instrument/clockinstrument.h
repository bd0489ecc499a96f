#ifndef INSTRUMENT_CLOCKINSTRUMENT_H
#define INSTRUMENT_CLOCKINSTRUMENT_H

#include "instrument/instrument.h"

// The device's date and time, without settings or keys; its view does the
// work. No factory makes it.
class ClockInstrument : public Instrument
{
public:
    explicit ClockInstrument(InstrumentGroup *group);
    ~ClockInstrument() override;

    QString getLabel() const override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    Widget *createView(int x, int y, int width, int height) override;
    MenuScreen *createMenu() override;
    QString getClassName() const override;
};

#endif // INSTRUMENT_CLOCKINSTRUMENT_H
