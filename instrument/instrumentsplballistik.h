#ifndef INSTRUMENT_INSTRUMENTSPLBALLISTIK_H
#define INSTRUMENT_INSTRUMENTSPLBALLISTIK_H

#include "config/loudnesstype/instrumentballistik.h"

// The loudness types' way to the instrument that owns a loudness output:
// its calculateSplBallistik, which may replace the first word. Installed at
// start-up.
class InstrumentSplBallistik : public InstrumentBallistik
{
public:
    void calculateSplBallistik(Instrument *instrument, int &w1) override;
};

extern InstrumentSplBallistik instrumentSplBallistik;

#endif // INSTRUMENT_INSTRUMENTSPLBALLISTIK_H
