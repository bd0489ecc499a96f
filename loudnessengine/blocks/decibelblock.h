#ifndef LOUDNESSENGINE_BLOCKS_DECIBELBLOCK_H
#define LOUDNESSENGINE_BLOCKS_DECIBELBLOCK_H

#include "loudnessengine/framework/afdata.h"
#include "loudnessengine/framework/algobase.h"

// Compares input 1 with input 2 (0 dB when absent) plus a gain: outputs the
// linear ratio and the difference in dB, and announces every crossing of
// 0 dB as DecibelAbove.
class DecibelBlock : public AlgoBase
{
public:
    static const char *const DecibelMode;
    static const char *const DecibelGain;
    static const char *const DecibelAbove;

    explicit DecibelBlock(const BlockConfig &config);

    const char *GetNotReadyReason() override { return nullptr; }
    void Reset() override;
    void processFrame();

    double linearGain() const { return m_gainLinear; }

private:
    void onMode(const std::string &name, const AFData &value);
    void onGain(const std::string &name, const AFData &value);
    void convert(double x, double &linear, double &level) const;

    double m_gainDb = 0.0;
    double m_gainLinear = 1.0;
    const double *m_modeValue = nullptr;
    bool m_amplitude = true;
    bool m_linearInputs = true;
    double m_previousDifference = -200.0;
    int m_inputCount;
    int m_outputCount;
    AFData m_noticeOff;
    AFData m_noticeOn;
};

#endif
