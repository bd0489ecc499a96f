#ifndef DSP_LRAOUTPUTDATA_H
#define DSP_LRAOUTPUTDATA_H

#include "dsp/outputdata.h"

#include <memory>

class DspLoudnessType;
class LraCalculator;
class ShortOutputData;

// The loudness range of a group from its short-term loudness. Without a
// short-term source every value is 0.
class LraOutputData : public OutputData
{
public:
    LraOutputData(ShortOutputData *shortSource, DspLoudnessType *loudnessType);
    ~LraOutputData() override;

    int getData() override { return 0; }
    int getDataNum() override;
    void update() override;
    virtual float getIntegrated();
    virtual void start() { m_running = true; }
    virtual void stop() { m_running = false; }
    virtual void reset();
    virtual bool isRunning() const { return m_running; }
    // The range "%.1f" in a static buffer; empty without a source.
    virtual const char *getValueText();
    virtual float getValue();

    LraCalculator *calculator() const { return m_calculator.get(); }

protected:
    DspLoudnessType *loudnessType() const { return m_loudnessType; }
    static const char *formatRange(float range);

private:
    ShortOutputData *m_shortSource;
    DspLoudnessType *m_loudnessType;
    bool m_running = true;
    std::unique_ptr<LraCalculator> m_calculator;
};

#endif
