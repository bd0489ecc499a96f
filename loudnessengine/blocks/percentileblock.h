/*
 * Declares the percentile block. Its parameter values are reached through pointer fields handed to
 * the parameter records at registration. The block owns its histogram and results buffer and frees
 * both in the destructor.
 */
#ifndef LOUDNESSENGINE_BLOCKS_PERCENTILEBLOCK_H
#define LOUDNESSENGINE_BLOCKS_PERCENTILEBLOCK_H

#include "loudnessengine/framework/algobase.h"

#include <vector>

// Only a pointer is held, so the histogram's layout stays out of this header.
struct LevelHistogram;

// Collects one level per frame in a histogram (while input 2, when present,
// is at least 1) and, every few values, outputs percentiles of the collected
// levels and energy means above gates.
class PercentileBlock : public AlgoBase
{
public:
    static const char *const HistogramMin;
    static const char *const HistogramMax;
    static const char *const HistogramStep;
    static const char *const HistogramWindow;
    static const char *const EvaluationInterval;
    static const char *const Percentiles;
    static const char *const LinearInput;
    static const char *const ExportHistogram;
    static const char *const GateOffsets;
    static const char *const PercentileGate;
    static const char *const GatingMode;
    static const char *const PercentileResults;
    static const char *const HistogramCounts;

    explicit PercentileBlock(const BlockConfig &config);
    ~PercentileBlock() override;

    const char *GetNotReadyReason() override;
    void Reset() override;
    void processFrame();

    const LevelHistogram *histogram() const { return m_histogram; }

private:
    void registerReal(const char *name, const double **mirror);
    void registerRealWithHandler(const char *name, const double **mirror,
                                 void (PercentileBlock::*handler)(const std::string &, const AFData &));
    void onHistogram(const std::string &name, const AFData &value);
    void onPercentiles(const std::string &name, const AFData &value);
    void onGates(const std::string &name, const AFData &value);
    void checkList(const AFData &value) const;
    void evaluate();

    // Points at the Percentiles list; onPercentiles copies its length to m_percentileCount.
    AFData *m_percentileList = nullptr;
    const double *m_min = nullptr;
    const double *m_max = nullptr;
    const double *m_step = nullptr;
    const double *m_window = nullptr;
    const double *m_linearInput = nullptr;
    const double *m_evaluationInterval = nullptr;
    const double *m_export = nullptr;
    AFData *m_gateList = nullptr;
    AFData *m_percentileGate = nullptr;
    const double *m_gatingMode = nullptr;
    // Values added since the last evaluation, compared with the truncated EvaluationInterval.
    int32_t m_valuesSinceEvaluation = 0;
    // Owned; it is replaced by onHistogram and stays null until all four histogram parameters have
    // values.
    LevelHistogram *m_histogram = nullptr;
    int32_t m_percentileCount = 0;
    int32_t m_gateCount = 0;
    std::vector<double> m_percentileValues;
    std::vector<double> m_gatedMeans;
    // Percentile gate level from the last evaluation that had a real gate; 0 after Reset.
    double m_percentileThreshold = 0.0;
    // Owned buffer for PercentileResults, sized to the percentile count.
    AFData *m_results = nullptr;
};

// The same block under a second class identity.
class PercentileRingBlock : public PercentileBlock
{
public:
    explicit PercentileRingBlock(const BlockConfig &config) : PercentileBlock(config) {}
};

#endif
