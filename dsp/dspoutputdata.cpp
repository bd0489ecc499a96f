/*
 * Reads one channel's words from its processor: each getter passes a row and the channel's fixed
 * index to the processor's getData.
 */
#include "dsp/dspoutputdata.h"

#include "dsp/dsp.h"

// Only the pointers are kept, and every read dereferences the processor, so it has to outlive this
// object.
DspOutputData::DspOutputData(Dsp *processor, int dataRow, int numericRow, int index,
                             int channelPosition, DspInstrument *owner)
    : m_processor(processor)
    , m_dataRow(dataRow)
    , m_numericRow(numericRow)
    , m_index(index)
    , m_channelPosition(channelPosition)
    , m_owner(owner)
{
}

int DspOutputData::getData()
{
    return m_processor->getData(m_dataRow, m_index);
}

int DspOutputData::getDataNum()
{
    return m_processor->getData(m_numericRow, m_index);
}

int DspOutputData::getData(int row)
{
    return m_processor->getData(row, m_index);
}
