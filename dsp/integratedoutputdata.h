#ifndef DSP_INTEGRATEDOUTPUTDATA_H
#define DSP_INTEGRATEDOUTPUTDATA_H

#include "dsp/outputdata.h"

#include <memory>

class DspLoudnessType;
class DspMeterScale;
class EbuLoudnessCalculator;
class SplOutputData;

// The integrated loudness of a group: the momentary loudness of its
// source entered into the gated calculator each fetch, summed on the
// instruments-update thread. Without a source every value is 0.
class IntegratedOutputData : public OutputData
{
public:
    IntegratedOutputData(SplOutputData *source, const DspMeterScale *scale,
                         DspLoudnessType *loudnessType);
    ~IntegratedOutputData() override;

    int getData() override;
    int getDataNum() override;
    void update() override;
    void updateInThread() override;
    virtual float getIntegrated();
    virtual void start() { m_running = true; }
    virtual void stop() { m_running = false; }
    virtual void reset();
    virtual bool isRunning() const { return m_running; }

    EbuLoudnessCalculator *calculator() const { return m_calculator.get(); }

protected:
    const DspMeterScale *scale() const { return m_scale; }
    DspLoudnessType *loudnessType() const { return m_loudnessType; }

private:
    SplOutputData *m_source;
    const DspMeterScale *m_scale;
    DspLoudnessType *m_loudnessType;
    bool m_running = true;
    std::unique_ptr<EbuLoudnessCalculator> m_calculator;
};

#endif
