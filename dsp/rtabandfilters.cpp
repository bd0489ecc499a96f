#include "dsp/rtabandfilters.h"

#include "dsp/dspwordconversion.h"

#include <cmath>
#include <complex>

namespace {

using Complex = std::complex<double>;

const double pi = 3.141592653589793;

// The program's leading three and closing words of each table.
struct TableFrame
{
    int leading[3];
    int closing;
};

// By family (44.1, 48 kHz), then 1/3 and 1/6 octave.
const TableFrame frames[2][2] = {
    {{{0x025CCC, 0xD21957, 0x6B89DD}, 0x2F1F92}, {{0x025CCC, 0xD21957, 0x6B89DD}, 0xDCE44C}},
    {{{0x0201BB, 0xD0CAC3, 0x6D3382}, 0xDB0464}, {{0x02F793, 0xD41306, 0x68F566}, 0xDB0464}},
};

// Band numbers x of the two band sets (IEC 61260, reference 1000 Hz).
const int thirdOctaveFirst = -17, thirdOctaveLast = 13;
const int sixthOctaveFirst = -34, sixthOctaveLast = 25;

const double stageEdgeLimit = 0.4;   // upper edge / stage rate of a band's stage
const double designEdgeLimit = 0.48; // the highest edge a band is designed with

int coefficientWord(double value, double scale)
{
    return truncateToWord(value * scale * dspWordFullScale) & dspWordMask;
}

// One second-order section of a Butterworth band-pass: the analogue pole q
// (and its conjugate) with a zero at 0 and one at infinity, by the bilinear
// transform s = (1 - 1/z) / (1 + 1/z); unit gain at the digital centre w0.
void sectionWords(Complex q, double w0, int *words)
{
    const double a = -2.0 * q.real();
    const double b = std::norm(q);
    const double a0 = 1.0 + a + b;
    const double a1 = (2.0 * b - 2.0) / a0;
    const double a2 = (1.0 - a + b) / a0;
    const Complex z = std::polar(1.0, -w0); // 1/z at the centre
    const double gain = std::abs((1.0 + a1 * z + a2 * z * z) / (1.0 - z * z));
    const double b0 = gain;
    words[0] = coefficientWord(b0, 0.5);
    words[1] = 0;
    words[2] = coefficientWord(a1, -0.5);
    words[3] = coefficientWord(-b0, 0.5);
    words[4] = coefficientWord(a2, -0.5);
}

// The band's sections: the prototype's poles exp(j pi (2k + n + 1) / 2n)
// moved to the band-pass, of each conjugate pair the upper one.
void bandWords(const RtaBandFilters::Band &band, int sections, double rate, int *words)
{
    const double stageRate = rate / std::pow(4.0, band.stage);
    const double upper = std::min(band.upper, designEdgeLimit * stageRate);
    const double w1 = std::tan(pi * band.lower / stageRate);
    const double w2 = std::tan(pi * upper / stageRate);
    const double centre2 = w1 * w2;
    const double width = w2 - w1;
    const double w0 = 2.0 * std::atan(std::sqrt(centre2));
    int written = 0;
    for (int k = 0; k < sections; ++k) {
        const Complex p = std::polar(1.0, pi * (2 * k + sections + 1) / (2.0 * sections));
        const Complex root = std::sqrt(p * p * width * width - 4.0 * centre2);
        for (const Complex &q : {(p * width + root) / 2.0, (p * width - root) / 2.0}) {
            if (q.imag() > 0.0 && written < sections)
                sectionWords(q, w0, words + RtaBandFilters::SectionWords * written++);
        }
    }
}

RtaBandFilters::Table buildTable(RtaBandFilters::Family family, bool sixthOctave)
{
    RtaBandFilters::Table table{};
    const TableFrame &frame = frames[family][sixthOctave ? 1 : 0];
    for (int i = 0; i < 3; ++i)
        table[i] = frame.leading[i];
    const double rate = RtaBandFilters::familyRate(family);
    const std::vector<RtaBandFilters::Band> bands = RtaBandFilters::bands(sixthOctave, rate);
    const int sections = RtaBandFilters::sectionsPerBand(sixthOctave);
    table[3] = int(bands.size());
    table[4] = sections;
    int *record = table.data() + RtaBandFilters::HeaderWords;
    for (const RtaBandFilters::Band &band : bands) {
        record[0] = band.stage;
        bandWords(band, sections, rate, record + 1);
        record += 1 + RtaBandFilters::SectionWords * sections;
    }
    table[RtaBandFilters::TableWords - 1] = frame.closing;
    return table;
}

} // namespace

RtaBandFilters::Family RtaBandFilters::family(int sampleRate)
{
    if (sampleRate <= 45999 || (sampleRate >= 55000 && sampleRate <= 91999))
        return Family44k1;
    return Family48k;
}

double RtaBandFilters::familyRate(Family family)
{
    return family == Family44k1 ? 44100.0 : 48000.0;
}

std::vector<RtaBandFilters::Band> RtaBandFilters::bands(bool sixthOctave, double rate)
{
    const double g = std::pow(10.0, 0.3);
    const int b = sixthOctave ? 6 : 3;
    const int first = sixthOctave ? sixthOctaveFirst : thirdOctaveFirst;
    const int last = sixthOctave ? sixthOctaveLast : thirdOctaveLast;
    std::vector<Band> result;
    for (int x = first; x <= last; ++x) {
        const double exponent = sixthOctave ? (2.0 * x + 1.0) / (2.0 * b) : double(x) / b;
        Band band;
        band.centre = 1000.0 * std::pow(g, exponent);
        band.lower = band.centre * std::pow(g, -1.0 / (2.0 * b));
        band.upper = band.centre * std::pow(g, 1.0 / (2.0 * b));
        band.stage = 0;
        while (band.stage + 1 < Stages
               && band.upper <= stageEdgeLimit * rate / std::pow(4.0, band.stage + 1))
            ++band.stage;
        result.push_back(band);
    }
    return result;
}

const RtaBandFilters::Table &RtaBandFilters::table(Family family, bool sixthOctave)
{
    static const Table tables[2][2] = {
        {buildTable(Family44k1, false), buildTable(Family44k1, true)},
        {buildTable(Family48k, false), buildTable(Family48k, true)},
    };
    return tables[family][sixthOctave ? 1 : 0];
}
