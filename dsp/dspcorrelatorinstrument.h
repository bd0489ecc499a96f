#ifndef DSP_DSPCORRELATORINSTRUMENT_H
#define DSP_DSPCORRELATORINSTRUMENT_H

#include "dsp/dspinstrument.h"

class McDsp;
class SplDsp;

// What the multicorrelator processor asks of a multicorrelator or surround
// analyser instrument and records in it. Those instruments implement it.
class DspCorrelatorInstrument : public DspInstrument
{
public:
    virtual bool isStereo() const = 0;
    // The processor and the block (0 or 1) serving the instrument's group;
    // the instrument reads row + 4 x block.
    virtual void setMcDsp(McDsp *processor, int groupIndex) = 0;
    // The Detector setting (a MomentaryIntegrationTime item): the averaging
    // of the surround-analyser levels.
    virtual int detector() const = 0;
    // The loudness processor that delivers the analyser levels, and its
    // input of the group's first channel.
    virtual void setSplDsp(SplDsp *processor, int firstInput) = 0;
};

#endif
