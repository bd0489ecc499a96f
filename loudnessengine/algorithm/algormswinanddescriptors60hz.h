#ifndef LOUDNESSENGINE_ALGORITHM_ALGORMSWINANDDESCRIPTORS60HZ_H
#define LOUDNESSENGINE_ALGORITHM_ALGORMSWINANDDESCRIPTORS60HZ_H

#include "loudnessengine/blocks/afmemorystream.h"
#include "loudnessengine/blocks/decibelblock.h"
#include "loudnessengine/blocks/delayblock.h"
#include "loudnessengine/blocks/logconversionblock.h"
#include "loudnessengine/blocks/operatorblock.h"
#include "loudnessengine/blocks/percentileblock.h"
#include "loudnessengine/blocks/rmswindowblock.h"
#include "loudnessengine/blocks/scopestatisticblock.h"
#include "loudnessengine/blocks/utilityblock.h"
#include "loudnessengine/framework/algorithmbase.h"

// The loudness algorithm of the radar: per display frame it turns a
// momentary and a short-term loudness power into programme loudness (two
// gating schemes), the loudness range percentiles, the two levels, a sliding
// loudness and a loudness maximum. Twenty blocks in a fixed graph, computed
// frame by frame in execution order without virtual calls.
class Algo_RmsWinAndDescriptors_60Hz : public AlgorithmBase
{
public:
    static constexpr int Inputs = 2;
    static constexpr int Outputs = 10;

    Algo_RmsWinAndDescriptors_60Hz();
    ~Algo_RmsWinAndDescriptors_60Hz() override;

    void Reset() override;
    int GetNumInputs() const override;
    int GetNumOutputs() const override;
    void ProcessFrames(const float *const *inputs, float *const *outputs, int count) override;
    void ProcessFrames(const double *const *inputs, double *const *outputs, int count) override;

private:
    template<typename T>
    void processFrames(const T *const *inputs, T *const *outputs, int count);
    void ProcessFrame();
    void afterFrame();

    int m_frameSlot = -1;

    LogConversionBlock m_inputLevels;
    RmsWindowBlock m_slidingWindow;
    RmsWindowBlock m_maxWindow;
    ScopeStatisticBlock m_maxHold;
    UtilityBlock m_momentaryRelay;
    DelayBlock m_momentaryCentreDelay;
    DelayBlock m_momentaryEndDelay;
    DecibelBlock m_momentaryGateNow;
    DecibelBlock m_momentaryGateEnd;
    OperatorBlock m_momentaryGateAnd;
    PercentileRingBlock m_integratedHistogram;
    UtilityBlock m_shortTermRelay;
    DelayBlock m_shortTermCentreDelay;
    DelayBlock m_shortTermEndDelay;
    DecibelBlock m_shortTermGateNow;
    DecibelBlock m_shortTermGateEnd;
    OperatorBlock m_shortTermGateAnd;
    PercentileBlock m_rangeHistogram;
    LogConversionBlock m_descriptorLevels;
    AFMemoryStream_10in_2out m_stream;
};

#endif
