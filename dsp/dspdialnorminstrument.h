#ifndef DSP_DSPDIALNORMINSTRUMENT_H
#define DSP_DSPDIALNORMINSTRUMENT_H

#include "dsp/dspinstrument.h"

class OutputData;
class SplDsp;

// What the loudness processor asks of a dialnorm instrument and records in
// it. The dialnorm instrument implements it.
class DspDialnormInstrument : public DspInstrument
{
public:
    // Whether the group channel is in the instrument's channel list; the
    // others get the weight 0 in its Leq/dialnorm sum.
    virtual bool isChannelSelected(int channel) const = 0;
    // The Leq/dialnorm group set up for the instrument: its output, the
    // group's index and the processor, whose updateLeqDialnormSettings the
    // instrument's keys call with that index.
    virtual void setLeqDialnorm(SplDsp *processor, int groupIndex, OutputData *output) = 0;
};

#endif
