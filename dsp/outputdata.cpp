/*
 * Base of every measured quantity. The constructor registers the object with the controller, and
 * the base update hooks do nothing. An optional ring of window values keeps a running sum, and the
 * free functions drive the embedded peak hold.
 */
#include "dsp/outputdata.h"

#include "dsp/dspcontroller.h"

OutputData::OutputData()
{
    dspControllerInstance().addOutputData(this);
}

OutputData::~OutputData() = default;

void OutputData::update() {}

void OutputData::updateInThread() {}

void OutputData::setWindowSize(int size)
{
    // A size of 0 or below removes the ring, after which pushWindowValue only adds to the sum.
    m_windowRing.reset(size > 0 ? new int64_t[size]() : nullptr);
    m_windowCapacity = size > 0 ? size : 0;
    m_windowWriteIndex = 0;
    m_windowFill = 0;
}

// Once more than capacity - 1 values were pushed, the sum is that of the
// last capacity - 1 values; the ring always holds the last capacity.
void OutputData::pushWindowValue(int64_t value)
{
    if (m_windowRing) {
        m_windowRing[m_windowWriteIndex] = value;
        if (++m_windowWriteIndex == m_windowCapacity)
            m_windowWriteIndex = 0;
        if (m_windowFill < m_windowCapacity)
            ++m_windowFill;
    }
    m_windowSum += value;
    if (m_windowRing && m_windowFill >= m_windowCapacity && m_windowFill > 0) {
        // The slot fill places behind the write index holds the oldest value. Example: with
        // capacity 4, the fourth push leaves fill 4 and write index 0, so slot 0 leaves and fill
        // drops to 3.
        int leaving = m_windowWriteIndex - m_windowFill;
        if (leaving < 0)
            leaving += m_windowCapacity;
        --m_windowFill;
        m_windowSum -= m_windowRing[leaving];
    }
}

void OutputData::resetWindow()
{
    m_windowWriteIndex = 0;
    m_windowFill = 0;
    m_windowSum = 0;
}

void updateOutputDataPeakHold(OutputData *output)
{
    output->peakHold().update(output->getDataNum());
}

void setOutputDataPeakholdFallbackTime(OutputData *output, int mode)
{
    output->peakHold().setFallbackTime(mode);
}
