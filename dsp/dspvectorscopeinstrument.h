#ifndef DSP_DSPVECTORSCOPEINSTRUMENT_H
#define DSP_DSPVECTORSCOPEINSTRUMENT_H

#include "dsp/dspinstrument.h"

#include <vector>

class VscDsp;

// What the vectorscope processors ask of a vectorscope instrument and record
// in it. The vectorscope instrument implements it.
class DspVectorscopeInstrument : public DspInstrument
{
public:
    // The VectorscopeChannelMode setting: 0 "2 Channel", 1 "4 Channel".
    virtual int channelMode() const = 0;
    // The VectorscopeAgc setting: 0 fast, 1 slow.
    virtual int agc() const = 0;
    // The group channel indexes of the selected channel combination, in its
    // order (empty when the selection lies outside the list).
    virtual std::vector<int> selectedChannels() const = 0;

    virtual void setVscDsp(VscDsp *processor) = 0;
    // 0 draws the even words of the trace buffer, 1 the odd ones.
    virtual void setTraceIndex(int index) = 0;
};

#endif
