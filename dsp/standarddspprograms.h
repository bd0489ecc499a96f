#ifndef DSP_STANDARDDSPPROGRAMS_H
#define DSP_STANDARDDSPPROGRAMS_H

#include "dsp/dspprograms.h"

// The device's processor programs besides the programme meter: the loudness
// and SPL, multicorrelator, spectrum and vectorscope programs, made by kind
// and set up for the instruments the controller hands over. A set-up whose
// program or instrument is not of the kind it needs is refused with a
// warning.
class StandardDspPrograms : public DspPrograms
{
public:
    Dsp *create(Program program, int chip, int core) override;
    bool setupAudioGroup(Dsp *spl, DspAudioGroup *group) override;
    bool setup(Setup setup, Dsp *program, DspInstrument *instrument) override;
    bool isSsaMcPossible(Dsp *mc) override;
};

// Installs the one StandardDspPrograms as the controller's DspPrograms
// (start-up, connectLayers()).
void installDspPrograms();

#endif
