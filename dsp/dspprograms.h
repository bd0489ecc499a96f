#ifndef DSP_DSPPROGRAMS_H
#define DSP_DSPPROGRAMS_H

#include "utility/installable.h"

class Dsp;
class DspAudioGroup;
class DspInstrument;

// The processor programs besides the programme meter (loudness and SPL,
// multicorrelator, spectrum, vectorscopes): the controller creates them and
// runs their set-ups through here. Their own classes install it; without it
// none of them is made and the controller refuses the set-ups that need
// one.
class DspPrograms : public Installable<DspPrograms>
{
public:
    enum Program { SplProgram, McProgram, RtaProgram, VscProgram, VscDualProgram };
    // The set-ups the controller forwards to a program, by the program's
    // operation.
    enum Setup {
        SplSetupProgramMeter,
        SplSetupDialnorm,
        SplSetupSplSum,
        SplSetupLra,
        SplSetupLoudnessNumeric,
        SplSetupLoudnessSum,
        SplSetupRadar,
        SplSetupSsaMc,
        McSetupSsaMc,
        VscSetupVsc,
        RtaSetupRta,
    };

    virtual ~DspPrograms() = default;

    // A new program object on that core; the caller owns it.
    virtual Dsp *create(Program program, int chip, int core) = 0;
    // The loudness program's part of a group set-up, and a set-up of a
    // program for an instrument; false when nothing was set up (the reason
    // is printed).
    virtual bool setupAudioGroup(Dsp *spl, DspAudioGroup *group) = 0;
    virtual bool setup(Setup setup, Dsp *program, DspInstrument *instrument) = 0;
    // Whether the multicorrelator program has room for one more analyser.
    virtual bool isSsaMcPossible(Dsp *mc) = 0;
};

#endif
