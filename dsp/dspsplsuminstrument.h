#ifndef DSP_DSPSPLSUMINSTRUMENT_H
#define DSP_DSPSPLSUMINSTRUMENT_H

#include "dsp/dspinstrument.h"

class OutputData;

// What the loudness processor hands an SPL-sum instrument. The SPL-sum
// instrument implements it.
class DspSplSumInstrument : public DspInstrument
{
public:
    // The sum of the group's channels.
    virtual void addSplOutputData(OutputData *output) = 0;
};

#endif
