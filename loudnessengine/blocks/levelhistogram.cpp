/*
 * Keeps a histogram of single-precision levels in a LevelHistogram record. Create or Init checks
 * the range and sizes the bins, Reset empties the counts and precomputes each bin centre's power,
 * and Add files one value per call. With a window, the ring remembers the bin of each of the last
 * windowLength values, so the oldest value leaves as a new one arrives. With a window of 0 the
 * counts only grow and position counts the values. The query functions read the counts without
 * changing them.
 */
#include "loudnessengine/blocks/levelhistogram.h"

#include <cmath>
#include <new>

LevelHistogram *LevelHistogramCreate(float lower, float upper, float width, int32_t windowLength, int16_t centred)
{
    // Allocation does not throw, so failure comes back as null; a refusal by Init frees the record
    // and also yields null.
    LevelHistogram *histogram = new (std::nothrow) LevelHistogram;
    if (!histogram)
        return nullptr;
    if (LevelHistogramInit(lower, upper, width, windowLength, centred, histogram) != 0) {
        delete histogram;
        return nullptr;
    }
    return histogram;
}

int LevelHistogramInit(float lower, float upper, float width, int32_t windowLength, int16_t centred,
                       LevelHistogram *histogram)
{
    if (!histogram || !(upper > lower) || windowLength < 0 || windowLength > LevelHistogram::MaxWindow)
        return 1;
    const float quotient = (upper - lower) / width;
    // Also refuses a zero, negative or not-a-number width.
    if (!(quotient > 1.0f) || !(quotient <= static_cast<float>(LevelHistogram::MaxBins)))
        return 1;
    // A quotient that is not whole rounds up, so the top bin is partial: a range of 10 with width
    // 3 gives 3.33, hence 4 bins.
    const double n = std::ceil(static_cast<double>(quotient));
    if (n <= 1 || n > LevelHistogram::MaxBins)
        return 1;
    histogram->lower = lower;
    histogram->upper = upper;
    histogram->width = width;
    histogram->reciprocalWidth = 1.0f / width;
    histogram->binCount = static_cast<int16_t>(n);
    histogram->windowLength = windowLength;
    histogram->centred = centred;
    LevelHistogramReset(histogram);
    return 0;
}

void LevelHistogramReset(LevelHistogram *histogram)
{
    const int32_t n = histogram->binCount;
    for (int32_t i = 0; i < n; ++i) {
        histogram->counts[i] = 0;
        // Each bin's power is 10^(centre/10) of its centre, used by the energy mean; with lower
        // -70 and width 1, bin 0 has centre -69.5.
        const float centre = static_cast<float>(static_cast<double>(histogram->lower)
                                                + (i + 0.5) * static_cast<double>(histogram->width));
        histogram->binPowers[i] = static_cast<float>(std::pow(10.0, centre / 10.0));
    }
    // -1 marks a ring slot that has held no value yet, so Add removes nothing for it and
    // ShareAbove can tell whether the ring has wrapped.
    for (int32_t i = 0; i < histogram->windowLength; ++i)
        histogram->ring[i] = -1;
    histogram->position = 0;
}

void LevelHistogramAdd(LevelHistogram *histogram, float value)
{
    if (histogram->windowLength > 0) {
        // The slot about to be overwritten holds the oldest value's bin, which is taken out of the
        // counts before the new value goes in.
        const int16_t leaving = histogram->ring[histogram->position];
        if (leaving >= 0)
            --histogram->counts[leaving];
    } else if (histogram->position == 4294967295u) {
        // Without a window, position counts every value added; once it reaches the uint32 maximum,
        // further values are dropped so the count does not wrap.
        return;
    }
    float x = value;
    // Out-of-range values are clamped into the end bins: with lower 0, upper 10 and width 1, the
    // value 10 floors to bin 10 and is pulled back to bin 9. NaN fails every comparison and is
    // counted in bin 0.
    if (x < histogram->lower)
        x = histogram->lower;
    else if (x >= histogram->upper)
        x = histogram->upper;
    int32_t bin = 0;
    if (!std::isnan(x)) {
        bin = static_cast<int32_t>(std::floor((x - histogram->lower) * histogram->reciprocalWidth));
        if (bin > histogram->binCount - 1)
            bin = histogram->binCount - 1;
        if (bin < 0)
            bin = 0;
    }
    ++histogram->counts[bin];
    if (histogram->windowLength > 0) {
        histogram->ring[histogram->position] = static_cast<int16_t>(bin);
        histogram->position = (histogram->position + 1) % static_cast<uint32_t>(histogram->windowLength);
    } else {
        ++histogram->position;
    }
}

int32_t LevelHistogramBin(const LevelHistogram *histogram, float level)
{
    // Example: lower -70, width 1; level -69.6 gives 0.9 and bin 0, level -69.4 gives 1.1 and bin
    // 1.
    const float steps = (level - histogram->lower) / histogram->width;
    const double rounded = static_cast<double>(steps) + 0.5;
    if (!(rounded > 0.0))
        return 0;
    // Levels far above the range select no bin instead of wrapping around in
    // a 16-bit conversion.
    if (rounded >= histogram->binCount)
        return histogram->binCount;
    return static_cast<int32_t>(rounded);
}

uint32_t LevelHistogramCountFrom(const LevelHistogram *histogram, int32_t bin)
{
    uint32_t count = 0;
    for (int32_t i = bin < 0 ? 0 : bin; i < histogram->binCount; ++i)
        count += histogram->counts[i];
    return count;
}

float LevelHistogramPercentile(const LevelHistogram *histogram, float percentage, float threshold)
{
    const int32_t first = LevelHistogramBin(histogram, threshold);
    if (first >= histogram->binCount)
        return 0.0f;
    const uint32_t c = LevelHistogramCountFrom(histogram, first);
    // No value at or above the threshold: nothing to interpolate in.
    if (c == 0)
        return 0.0f;
    // The rank is 1-based over the c values from the threshold bin up: with c of 5 and 50 percent
    // it is 3.
    const float rank = static_cast<float>(c - 1) * (percentage / 100.0f) + 1.0f;
    uint32_t cumulative = 0;
    for (int32_t i = first; i < histogram->binCount; ++i) {
        const uint32_t k = histogram->counts[i];
        const uint32_t before = cumulative;
        cumulative += k;
        // The first bin whose running total reaches the rank holds the answer, placed linearly
        // inside it as if its k values were spread evenly. With counts 2 then 3, the second bin
        // has before 2 and k 3, giving lo plus a sixth of the width.
        if (static_cast<float>(cumulative) >= rank) {
            if (k == 0)
                return 0.0f;
            const float offset = histogram->centred ? 0.5f : 0.0f;
            const float lo = histogram->lower + (static_cast<float>(i) - offset) * histogram->width;
            const float hi = histogram->lower + (static_cast<float>(i) + 1.0f - offset) * histogram->width;
            return lo + (hi - lo) * (rank - (static_cast<float>(before) + 0.5f)) / static_cast<float>(k);
        }
    }
    return 0.0f;
}

float LevelHistogramPercentileAll(const LevelHistogram *histogram, float percentage)
{
    return LevelHistogramPercentile(histogram, percentage, histogram->lower);
}

float LevelHistogramShareAbove(const LevelHistogram *histogram, float level)
{
    // Counts the values currently held: position without a window, the window length once the ring
    // has wrapped, otherwise the values written so far.
    uint32_t held = histogram->position;
    if (histogram->windowLength > 0) {
        // Once the ring has wrapped its last entry holds a value.
        const bool full = histogram->ring[histogram->windowLength - 1] >= 0;
        held = full ? static_cast<uint32_t>(histogram->windowLength) : histogram->position;
    }
    if (held == 0)
        return 0.0f;
    const uint32_t above = LevelHistogramCountFrom(histogram, LevelHistogramBin(histogram, level));
    return static_cast<float>(above) / static_cast<float>(held) * 100.0f;
}

float LevelHistogramEnergyMean(const LevelHistogram *histogram, float threshold)
{
    const int32_t first = LevelHistogramBin(histogram, threshold);
    const uint32_t d = LevelHistogramCountFrom(histogram, first);
    if (d == 0)
        return histogram->lower;
    // The mean is taken in power units, each bin adding its count times its centre's power, and
    // converted back to dB afterwards.
    float sum = 0.0f;
    for (int32_t i = first; i < histogram->binCount; ++i)
        sum += static_cast<float>(histogram->counts[i]) * histogram->binPowers[i];
    const float mean = sum / static_cast<float>(d);
    return static_cast<float>(10.0 * std::log10(static_cast<double>(mean)));
}

const uint32_t *LevelHistogramCounts(const LevelHistogram *histogram)
{
    return histogram->counts;
}

int32_t LevelHistogramBinCount(const LevelHistogram *histogram)
{
    return histogram->binCount;
}

void LevelHistogramFree(LevelHistogram *histogram)
{
    delete histogram;
}
