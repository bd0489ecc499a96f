#ifndef LOUDNESSENGINE_BLOCKS_LEVELHISTOGRAM_H
#define LOUDNESSENGINE_BLOCKS_LEVELHISTOGRAM_H

#include <cstdint>

// A histogram of levels (dB) with a fixed bin width, cumulative or over a
// window of the most recent values. Values and statistics are single
// precision. Plain record and free functions; nothing throws.
struct LevelHistogram
{
    static constexpr int32_t MaxBins = 16384;
    static constexpr int32_t MaxWindow = 262144;

    int16_t binCount;
    int32_t windowLength;
    uint32_t position;
    float lower;
    float upper;
    float width;
    float reciprocalWidth;
    int16_t centred;
    uint32_t counts[MaxBins];
    int16_t ring[MaxWindow];
    float binPowers[MaxBins];
};

LevelHistogram *LevelHistogramCreate(float lower, float upper, float width, int32_t windowLength, int16_t centred);
int LevelHistogramInit(float lower, float upper, float width, int32_t windowLength, int16_t centred,
                       LevelHistogram *histogram);
void LevelHistogramReset(LevelHistogram *histogram);
void LevelHistogramAdd(LevelHistogram *histogram, float value);
// The bin whose lower edge is nearest the level; bin count (no bin) for a
// level at or beyond the top of the range.
int32_t LevelHistogramBin(const LevelHistogram *histogram, float level);
uint32_t LevelHistogramCountFrom(const LevelHistogram *histogram, int32_t bin);
float LevelHistogramPercentile(const LevelHistogram *histogram, float percentage, float threshold);
float LevelHistogramPercentileAll(const LevelHistogram *histogram, float percentage);
float LevelHistogramShareAbove(const LevelHistogram *histogram, float level);
float LevelHistogramEnergyMean(const LevelHistogram *histogram, float threshold);
const uint32_t *LevelHistogramCounts(const LevelHistogram *histogram);
int32_t LevelHistogramBinCount(const LevelHistogram *histogram);
void LevelHistogramFree(LevelHistogram *histogram);

#endif
