/*
 * Passes the loudness types' ballistics call on to the owning instrument through one global
 * instance; a null instrument leaves w1 unchanged.
 */
#include "instrument/instrumentsplballistik.h"

#include "instrument/instrument.h"

InstrumentSplBallistik instrumentSplBallistik;

void InstrumentSplBallistik::calculateSplBallistik(Instrument *instrument, int &w1)
{
    if (instrument)
        instrument->calculateSplBallistik(w1);
}
