#ifndef DSP_RTABANDFILTERS_H
#define DSP_RTABANDFILTERS_H

#include <array>
#include <vector>

// The band-filter tables of the spectrum analyser program: one per
// sample-rate family (44.1 and 48 kHz) and bandwidth (1/3 and 1/6 octave),
// 413 words each, sent unchanged with the program's command 2.
//
// The program's own layout of these tables is not documented beyond their
// first three and last words, which are kept as the program expects them.
// Between them the tables hold band filters designed here:
//
//   word 0..2   the program's leading words
//   word 3      the number of bands
//   word 4      the second-order sections per band
//   then per band: its analysis stage s (0..4: the band is filtered at the
//   stage rate r / 4^s, r being the family's rate), then per section the
//   five words b0, b1, a1, b2, a2 as 24-bit words of b x 0.5 and a x -0.5
//   (the convention of the weighting filters), up to word 411 zero
//   word 412    the program's closing word
//
// The bands are those of IEC 61260 from 20 Hz to 20 kHz with base-ten
// octave ratio G = 10^(3/10): 1/3 octave, mid-band frequencies
// 1000 x G^(x/3) Hz (31 bands, 20 Hz to 20 kHz); 1/6 octave, mid-band
// frequencies 1000 x G^((2x + 1)/12) Hz (60 bands, 20.9 Hz to 19 kHz);
// band edges at the mid-band frequency x G^(-+1/(2b)). Each band is a
// Butterworth band-pass (two sections, order 4, for 1/3 octave; one
// section, order 2, for 1/6 octave: the words allow no more for 60 bands)
// made by the bilinear transform with both band edges pre-warped: it passes
// 0 dB at the (pre-warped) centre and -3 dB at the band edges. A band is
// filtered at the slowest stage whose rate keeps its upper edge below 0.4
// of the rate; an upper edge above 0.48 of the stage rate (the 20 kHz band
// at 44.1 kHz) is designed at 0.48 of the rate.
class RtaBandFilters
{
public:
    enum { TableWords = 413, HeaderWords = 5, SectionWords = 5, Stages = 5 };
    enum Family { Family44k1, Family48k };

    struct Band
    {
        double centre; // Hz, the nominal mid-band frequency
        double lower;  // Hz, band edges
        double upper;
        int stage;
    };

    using Table = std::array<int, TableWords>;

    // The family of a sample rate: up to 45999 Hz and 55000 to 91999 Hz the
    // 44.1 kHz family, else the 48 kHz family.
    static Family family(int sampleRate);
    static double familyRate(Family family);
    static const Table &table(Family family, bool sixthOctave);
    static std::vector<Band> bands(bool sixthOctave, double rate);
    static int sectionsPerBand(bool sixthOctave) { return sixthOctave ? 1 : 2; }
};

#endif
