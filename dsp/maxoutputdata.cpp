/*
 * Keeps the largest level word seen while running, comparing words through comparableDspWord;
 * reset drops it to 0.
 */
#include "dsp/maxoutputdata.h"

#include "utility/dspvalueformat.h"

MaxOutputData::MaxOutputData(OutputData *source)
    : m_source(source)
{
    m_running = true;
    m_heldMaximum = 0;
}

void MaxOutputData::reset()
{
    m_heldMaximum = 0;
}

void MaxOutputData::hold(int word)
{
    if (comparableDspWord(word) > comparableDspWord(m_heldMaximum))
        m_heldMaximum = word;
}
