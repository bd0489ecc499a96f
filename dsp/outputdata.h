#ifndef DSP_OUTPUTDATA_H
#define DSP_OUTPUTDATA_H

#include "dsp/outputdatapeakhold.h"

#include <cstdint>
#include <memory>

// The program's handle on one measured quantity: a level of one channel, a
// loudness, a range, a held maximum. Instruments and views ask it for a
// scale-position word (getData) and a level word (getDataNum), both 24-bit
// processor words. Every object registers itself with the controller, which
// owns and deletes it: always made with new.
class OutputData
{
public:
    OutputData();
    virtual ~OutputData();
    OutputData(const OutputData &) = delete;
    OutputData &operator=(const OutputData &) = delete;

    virtual int getData() = 0;
    virtual int getDataNum() = 0;
    // Per-fetch work on the GUI thread.
    virtual void update();
    // Per-frame work on the instruments-update thread.
    virtual void updateInThread();

    // A window of the last values as a running sum (see pushWindowValue).
    void setWindowSize(int size);
    void pushWindowValue(int64_t value);
    void resetWindow();
    int64_t windowSum() const { return m_windowSum; }
    int windowFill() const { return m_windowFill; }

    OutputDataPeakHold &peakHold() { return m_peakHold; }

private:
    std::unique_ptr<int64_t[]> m_windowRing;
    int m_windowWriteIndex = 0;
    int m_windowFill = 0;
    int m_windowCapacity = 0;
    int64_t m_windowSum = 0;
    OutputDataPeakHold m_peakHold;
};

// Feeds the output's level word to its peak hold (GUI thread, once a frame).
void updateOutputDataPeakHold(OutputData *output);
void setOutputDataPeakholdFallbackTime(OutputData *output, int mode);

#endif
