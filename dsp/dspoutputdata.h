#ifndef DSP_DSPOUTPUTDATA_H
#define DSP_DSPOUTPUTDATA_H

#include "dsp/outputdata.h"

class Dsp;
class DspInstrument;

// One channel's level read straight from a processor: the bar word from one
// row and the numeric word from another, at the channel's index.
class DspOutputData : public OutputData
{
public:
    // `channelPosition`: the channel's position in its group, -1 for a
    // computed channel; `owner`: the instrument it was made for, or null.
    DspOutputData(Dsp *processor, int dataRow, int numericRow, int index, int channelPosition,
                  DspInstrument *owner);

    int getData() override;
    int getDataNum() override;
    // A further row of the same channel.
    int getData(int row);

    Dsp *processor() const { return m_processor; }
    int index() const { return m_index; }
    int channelPosition() const { return m_channelPosition; }
    DspInstrument *owner() const { return m_owner; }
    void setOwner(DspInstrument *owner) { m_owner = owner; }

private:
    Dsp *m_processor;
    int m_dataRow;
    int m_numericRow;
    int m_index;
    int m_channelPosition;
    DspInstrument *m_owner;
};

#endif
