/*
 * Produces the processor's weighting-filter tables. Linear, A, C and CCIR come from storedTables,
 * looked up by filter and rate class. The K-weighting block is computed: two biquads from the
 * bilinear transform are scaled into words around fixed gain and closing words. command maps a
 * filter-list position to its write command.
 */
#include "dsp/weightingfilters.h"

#include "dsp/dspwordconversion.h"

#include <cmath>
#include <iterator>

namespace {

const int linearTable[] = {0x000008, 0x000001, 0x200000, 0x200000, 0x000000,
                           0x000000, 0x000000, 0x000000, 0x400000};

const int aBelow46k[] = {0x00000D, 0x000002, 0x129374, 0x28684B, 0xAF2F6A, 0x50B59B, 0x28684B,
                         0xEF146F, 0x263AE9, 0x000000, 0x78ADD9, 0xD9C517, 0xC739F6, 0x3F8000};
const int aMiddle[] = {0x00000D, 0x000002, 0x129374, 0x29A85C, 0xACAF47, 0x53393F, 0x29A85C,
                       0xEC97CC, 0x2349AC, 0x000000, 0x793FE7, 0xDCB654, 0xC6AB96, 0x3F8000};
const int aAbove70k[] = {0x00000D, 0x000002, 0x129374, 0x327A3F, 0x9B0B81, 0x64ED63, 0x327A3F,
                         0xDB0464, 0x121ECC, 0x000000, 0x7C8DE3, 0xEDE134, 0xC36CD9, 0x3F8000};

const int cBelow46k[] = {0x000008, 0x000001, 0x100000, 0x178A37, 0x000000,
                         0x50B59B, 0xE875C9, 0xEF146F, 0x408000};
const int cMiddle[] = {0x000008, 0x000001, 0x100000, 0x164BE6, 0x000000,
                       0x53393F, 0xE9B41A, 0xEC97CC, 0x408000};
const int cAbove70k[] = {0x000008, 0x000001, 0x100000, 0x0D823D, 0x000000,
                         0x64ED63, 0xF27DC3, 0xDB0464, 0x408000};

const int ccirBelow46k[] = {0x000012, 0x000003, 0x1D0000, 0x057555, 0x0AEAAA, 0x307065, 0x057555,
                            0xF9BA46, 0x0C4605, 0x188C0A, 0x1765CE, 0x0C4605, 0xF7821D, 0x4A3F61,
                            0x000000, 0x1FF6F7, 0xB5C09F, 0xDCF729, 0x3F8000};
const int ccirMiddle[] = {0x000012, 0x000003, 0x1D0000, 0x04D97D, 0x09B2FB, 0x34C6CD, 0x04D97D,
                          0xF7D33D, 0x0B14F6, 0x1629EC, 0x1D1F09, 0x0B14F6, 0xF68D1E, 0x488288,
                          0x000000, 0x2788CD, 0xB77D78, 0xDC499A, 0x400000};
const int ccirAbove70k[] = {0x000012, 0x000003, 0x1D0000, 0x01AC0A, 0x035814, 0x52D134, 0x01AC0A,
                            0xE67EA3, 0x043771, 0x086EE2, 0x459EFE, 0x043771, 0xE9833E, 0x32D592,
                            0x000000, 0x5712FB, 0xCD2A6E, 0xD3D4D8, 0x400000};

// filter is a plain int, so it compares directly with the item number callers pass in.
struct StoredTable
{
    int filter;
    WeightingFilters::RateClass rateClass;
    const int *words;
};

// The first match wins. Linear's AnyRate entry serves every rate, and K-weighting (4) or any
// unknown number finds nothing.
const StoredTable storedTables[] = {
    {WeightingFilters::Linear, WeightingFilters::AnyRate, linearTable},
    {WeightingFilters::AWeighting, WeightingFilters::Below46k, aBelow46k},
    {WeightingFilters::AWeighting, WeightingFilters::Middle, aMiddle},
    {WeightingFilters::AWeighting, WeightingFilters::Above70k, aAbove70k},
    {WeightingFilters::CWeighting, WeightingFilters::Below46k, cBelow46k},
    {WeightingFilters::CWeighting, WeightingFilters::Middle, cMiddle},
    {WeightingFilters::CWeighting, WeightingFilters::Above70k, cAbove70k},
    {WeightingFilters::Ccir, WeightingFilters::Below46k, ccirBelow46k},
    {WeightingFilters::Ccir, WeightingFilters::Middle, ccirMiddle},
    {WeightingFilters::Ccir, WeightingFilters::Above70k, ccirAbove70k},
};

// Positions 0 to 3 write with commands 8 to 11.
const int filterCommands[WeightingFilters::MaxPositions] = {8, 9, 10, 11};

// The biquad coefficients of one section, in the order the processor reads
// them.
struct Biquad
{
    double b0, b1, b2, a1, a2;
};

int scaled(double x, double factor)
{
    // The value is a fraction of 8388607, the largest positive 24-bit word. scaled(1.0, 0.5)
    // truncates 4194303.5.
    return truncateToWord(x * factor * 8388607.0);
}

// The high pass of the K-weighting (its second stage), from the bilinear
// transform of its analogue prototype with a = 1 / tan(pi x 3000 / fs).
Biquad kHighPass(double a)
{
    // The values are fixed prototype coefficients of the filter. a is the prewarped ratio that
    // kWeighting passes in.
    const double c1 = 0.09982033560388187, c2 = 3.98011970519861, c3 = 0.0006266858511226489;
    const double c4 = -1.0044622010741275e-09, c5 = 3.9999999997999,
                 c6 = 2.5282001242020128e-12;
    const double a2 = a * a;
    const double g = c1 * a + c3 + c2 * a2;
    Biquad s;
    s.b0 = (c4 * a - c6 + c5 * a2) / g;
    s.b1 = 2.0 * (-c6 - c5 * a2) / g;
    s.b2 = (c5 * a2 - c6 - c4 * a) / g;
    s.a1 = 2.0 * (c3 - c2 * a2) / g;
    s.a2 = (c2 * a2 + c3 - c1 * a) / g;
    // The processor's coefficient range ends short of -2: scale the
    // numerator into it. The factor is negative, so only the sign of the
    // filter output changes, which a level measurement does not see.
    if (s.b1 <= -1.99999) {
        // The factor is 1.99999/b1, so b1 becomes exactly +1.99999. For b1 = -2.0 the factor is
        // -0.999995, and b0 and b2 are scaled by the same amount.
        const double factor = 1.99999 / s.b1;
        s.b0 *= factor;
        s.b1 *= factor;
        s.b2 *= factor;
    }
    return s;
}

// The high shelf of the K-weighting (its first stage), modelling the head.
Biquad kHighShelf(double a)
{
    // Fixed prototype coefficients of the shelf, combined with the same a as the high pass.
    const double d1 = 2.6898199373751774, d2 = 3.42314006739826, d3 = 1.0570020657252828;
    const double d4 = 3.3857326537309733, d5 = 5.4252138598462, d6 = 1.0570020657252912;
    const double a2 = a * a;
    const double h = d1 * a + d3 + d2 * a2;
    Biquad s;
    s.b0 = (d4 * a + d6 + d5 * a2) / h;
    s.b1 = 2.0 * (d6 - d5 * a2) / h;
    s.b2 = (d5 * a2 + d6 - d4 * a) / h;
    s.a1 = 2.0 * (d3 - d2 * a2) / h;
    s.a2 = (d2 * a2 + d3 - d1 * a) / h;
    return s;
}

// Five words of a section: the numerator scaled by numeratorScale, the
// denominator by -0.5 (the processor adds the feedback terms).
void writeSection(const Biquad &s, double numeratorScale, int *words)
{
    // The words go out as b0, b1, a1, b2, a2, which is not the struct's field order.
    words[0] = scaled(s.b0, numeratorScale);
    words[1] = scaled(s.b1, numeratorScale);
    words[2] = scaled(s.a1, -0.5);
    words[3] = scaled(s.b2, numeratorScale);
    words[4] = scaled(s.a2, -0.5);
}

} // namespace

WeightingFilters::RateClass WeightingFilters::rateClass(int sampleRate)
{
    // The rate goes through float the same way kWeighting does. 44100 is Below46k, 48000 and 70000
    // are Middle, and 96000 is Above70k.
    const float fs = float(sampleRate);
    if (fs < 46000.0f)
        return Below46k;
    if (fs > 70000.0f)
        return Above70k;
    return Middle;
}

const int *WeightingFilters::storedTable(int filter, int sampleRate)
{
    const RateClass rate = rateClass(sampleRate);
    for (const StoredTable &t : storedTables) {
        // AnyRate matches every class, so linear needs only one entry.
        if (t.filter == filter && (t.rateClass == AnyRate || t.rateClass == rate))
            return t.words;
    }
    return nullptr;
}

WeightingFilters::KWeightingBlock WeightingFilters::kWeighting(int sampleRate)
{
    // At 48000 Hz, pi·3000/48000 is about 0.19635, its tangent about 0.19891, and a about 5.027.
    // The rate must be positive.
    const double fs = double(float(sampleRate));
    const double a = 1.0 / std::tan(M_PI * 3000.0 / fs);
    KWeightingBlock block{};
    // 13 words follow word 0. Word 1 says two sections: the high pass in words 3 to 7 and the
    // shelf in words 8 to 12.
    block[0] = KWeightingWords - 1;
    block[1] = 2;
    block[2] = 0x3CCCCC;
    // The high pass has its numerator halved and the shelf has it quartered. Both denominators are
    // scaled by -0.5.
    writeSection(kHighPass(a), 0.5, &block[3]);
    writeSection(kHighShelf(a), 0.25, &block[8]);
    block[13] = 0x1F0000;
    return block;
}

int WeightingFilters::command(int position)
{
    // Any position outside 0 to 3 falls back to the first command. command(2) is 10, while
    // command(4) and command(-1) are both 8.
    if (position < 0 || position >= int(std::size(filterCommands)))
        return filterCommands[0];
    return filterCommands[position];
}
