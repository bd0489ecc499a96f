#ifndef LOUDNESSENGINE_BLOCKS_SCOPESTATISTICBLOCK_H
#define LOUDNESSENGINE_BLOCKS_SCOPESTATISTICBLOCK_H

#include "loudnessengine/framework/algobase.h"

// Minimum or maximum of the inputs, within each frame ("sample") or over
// everything since streaming started ("global").
class ScopeStatisticBlock : public AlgoBase
{
public:
    static const char *const Statistic;
    static const char *const Scope;
    enum StatisticKind { NoStatistic = 0, Minimum = 1, Maximum = 2 };

    explicit ScopeStatisticBlock(const BlockConfig &config);

    const char *GetNotReadyReason() override;
    void Reset() override;
    void processFrame();

private:
    void onStatistic(const std::string &name, const AFData &value);
    void onScope(const std::string &name, const AFData &value);
    void resetAccumulator();

    double m_accumulator = 0.0;
    int m_statistic = NoStatistic;
    bool m_perFrame = false;
};

#endif
