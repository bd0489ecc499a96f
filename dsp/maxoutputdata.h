#ifndef DSP_MAXOUTPUTDATA_H
#define DSP_MAXOUTPUTDATA_H

#include "dsp/outputdata.h"

// A held loudness maximum: the highest level word of its source since the
// last reset, while running.
class MaxOutputData : public OutputData
{
public:
    explicit MaxOutputData(OutputData *source);

    int getData() override { return 0; }
    int getDataNum() override { return m_heldMaximum; }
    virtual void start() { m_running = true; }
    virtual void stop() { m_running = false; }
    virtual void reset();
    virtual bool isRunning() const { return m_running; }

protected:
    // Takes `word` when its level is above the held maximum's.
    void hold(int word);
    int heldMaximum() const { return m_heldMaximum; }
    OutputData *source() const { return m_source; }

private:
    bool m_running = true;
    int m_heldMaximum = 0;
    OutputData *m_source;
};

#endif
