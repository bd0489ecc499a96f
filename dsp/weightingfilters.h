#ifndef DSP_WEIGHTINGFILTERS_H
#define DSP_WEIGHTINGFILTERS_H

#include <array>

// The frequency-weighting filters of the loudness and SPL processor. A filter
// goes to the processor as one table: word 0 the number of words that follow,
// word 1 the number of second-order sections, a gain word, five words a
// section and a closing word. Linear, A, C and CCIR weighting are stored
// tables for three sample-rate classes; the K-weighting of loudness
// measurement (a high shelf followed by a high pass) is computed for the
// sample rate in use.
//
// Filters are given by their WeightingFilter item numbers: 0 linear, 1 A,
// 2 C, 3 CCIR, 4 K-weighting.
class WeightingFilters
{
public:
    enum Filter { Linear = 0, AWeighting = 1, CWeighting = 2, Ccir = 3, KWeighting = 4 };
    enum { KWeightingWords = 14, MaxPositions = 4 };

    enum RateClass { Below46k, Middle, Above70k, AnyRate };

    using KWeightingBlock = std::array<int, KWeightingWords>;

    // The stored table of a linear, A, C or CCIR filter for the sample
    // rate's class; null for any other filter (the K-weighting is computed).
    static const int *storedTable(int filter, int sampleRate);
    // The words a table is sent with: its word 0 plus one.
    static int tableWords(const int *table) { return table[0] + 1; }
    // The K-weighting block for the sample rate.
    static KWeightingBlock kWeighting(int sampleRate);
    // The write command of the filter at a position of the processor's
    // filter list; positions beyond the four the image holds share the first
    // position's command.
    static int command(int position);
    // The class of the stored tables: below 46000 Hz, above 70000 Hz or
    // between, tested on the rate as a 32-bit float.
    static RateClass rateClass(int sampleRate);
};

#endif
