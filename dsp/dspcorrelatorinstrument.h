#ifndef DSP_DSPCORRELATORINSTRUMENT_H
#define DSP_DSPCORRELATORINSTRUMENT_H

#include "dsp/dspinstrument.h"

class McDsp;

// What the multicorrelator processor asks of a multicorrelator or surround
// analyser instrument and records in it. Those instruments implement it.
class DspCorrelatorInstrument : public DspInstrument
{
public:
    virtual bool isStereo() const = 0;
    // The processor and the block (0 or 1) serving the instrument's group;
    // the instrument reads row + 4 x block.
    virtual void setMcDsp(McDsp *processor, int groupIndex) = 0;
};

#endif
