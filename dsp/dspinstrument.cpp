/*
 * Empty defaults, so instruments override only the processor hooks they use.
 */
#include "dsp/dspinstrument.h"

void DspInstrument::setupBallistik(int, int *) {}

void DspInstrument::setPpmDsp(PpmDsp *) {}

void DspInstrument::setCorrelatorIndex(int) {}

void DspInstrument::adjustLoudnessBallistik(int &) {}
