/*
 * Construction sizes the three rows and designs each stage's fixed anti-alias sections. configure
 * reads the program's blocks into gains, reference, decay, scale, band filters and averaging
 * coefficients; without it no band words are written. Each process call mixes one frame into stage
 * 0, decimates stage by stage, then runs every band over its own stage's samples. Filter
 * histories, decimation phases and band levels persist between calls, so the analysis runs on
 * continuously across frames.
 */
#include "platform/simboard/simspectrumimage.h"

#include <algorithm>
#include <cmath>

using namespace DspWords;

namespace {

const double pi = 3.14159265358979323846;
const double octaveRatio = 1.9952623149688795; // 10^(3/10)
// The anti-alias low-pass before each decimation by 4 (eighth order
// Butterworth, a fraction of the faster rate): flat to the highest band edge
// of the slower stage (0.4 of its rate), 40 dB down where aliases would
// land on that edge.
const double antiAliasCutoff = 0.112;
// The averaging block's coefficients: 0.5 x value x 16777215 x 8388607,
// split into a high and a low word at 16777215.
const double averageScale = 140737463189505.0;

double fraction(uint32_t word)
{
    return SimDspImage::signedFraction(word);
}

// Undoes the split: the high word is sign-extended from bit 23 by shifting up 8 and arithmetically
// back, the low word is taken unsigned, and twice the joined value over averageScale is the
// coefficient.
double averageCoefficient(const SimDspImage::Blocks &blocks, int word)
{
    const int32_t high = int32_t(uint32_t(SimDspImage::blockWord(blocks, RtaAverage, word)) << 8) >> 8;
    const int32_t low = SimDspImage::blockWord(blocks, RtaAverage, word + 1) & 0xFFFFFF;
    return 2.0 * (double(high) * 16777215.0 + double(low)) / averageScale;
}

// Section `index` of `count` of a Butterworth low-pass of order 2 x count
// at `cutoff` (a fraction of the rate).
void butterworthLowpass(double cutoff, int index, int count, double &b0, double &b1, double &b2,
                        double &a1, double &a2)
{
    // Bilinear design, with k the prewarped cutoff and q twice the cosine of the section's pole
    // angle; for count 1, q is √2, the plain second-order Butterworth. The b's sum to 4k² x norm,
    // as does 1 + a1 + a2, so each section has unity gain at DC.
    const double k = std::tan(pi * cutoff);
    const double q = 2.0 * std::cos(pi * (2 * index + 1) / (4.0 * count));
    const double norm = 1.0 / (1.0 + q * k + k * k);
    b0 = k * k * norm;
    b1 = 2.0 * b0;
    b2 = b0;
    a1 = 2.0 * (k * k - 1.0) * norm;
    a2 = (1.0 - q * k + k * k) * norm;
}

} // namespace

double SimSpectrumImage::Section::run(double x)
{
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

SimSpectrumImage::SimSpectrumImage()
{
    setRow(RtaKeepalive, 4);
    setRow(RtaProfile, 6);
    setRow(RtaBands, RtaBandWords);
    for (Stage &stage : m_stages) {
        // Reserved so the per-frame vectors do not reallocate; configureStages later clears only
        // the filters' history, not these coefficients.
        stage.samples.reserve(MaxFrameSamples);
        const int count = int(stage.antiAlias.size());
        for (int k = 0; k < count; ++k) {
            Section &section = stage.antiAlias[size_t(k)];
            butterworthLowpass(antiAliasCutoff, k, count, section.b0, section.b1, section.b2, section.a1,
                               section.a2);
        }
    }
}

double SimSpectrumImage::centreFrequency(int band, bool sixthOctave)
{
    // Band 34 is 1000 x 10^0.025, about 1059 Hz, so sixth-octave bands 33 and 34 straddle 1 kHz;
    // in thirds band 17 is 1 kHz.
    if (sixthOctave)
        return 1000.0 * std::pow(octaveRatio, (2.0 * (band - 34) + 1.0) / 12.0);
    return 1000.0 * std::pow(octaveRatio, (band - 17) / 3.0);
}

// IEC 61672 A and C weightings.
double SimSpectrumImage::weighting(double f, bool aWeighting)
{
    auto c = [](double f) {
        const double f2 = f * f;
        return 12194.0 * 12194.0 * f2 / ((f2 + 20.6 * 20.6) * (f2 + 12194.0 * 12194.0));
    };
    auto a = [](double f) {
        const double f2 = f * f;
        return 12194.0 * 12194.0 * f2 * f2
               / ((f2 + 20.6 * 20.6) * std::sqrt((f2 + 107.7 * 107.7) * (f2 + 737.9 * 737.9))
                  * (f2 + 12194.0 * 12194.0));
    };
    return aWeighting ? a(f) / a(1000.0) : c(f) / c(1000.0);
}

void SimSpectrumImage::configure(const Blocks &blocks, int sampleRate)
{
    const int control = blockWord(blocks, RtaControl, 0);
    const bool sixthOctave = (control & RtaSixthOctave) != 0;
    m_halfRate = (control & RtaHighRate) != 0;
    // Band b lands at row word m_firstWord - b, so the lowest band has the highest word index.
    m_firstWord = sixthOctave ? 61 : 31;
    for (int n = 0; n < Inputs; ++n)
        m_gains[size_t(n)] = double(blockWord(blocks, RtaDownmix, n)) / Q21;
    m_reference = double(blockWord(blocks, RtaDownmix, RtaReferenceWord, int32_t(Q20))) / Q20;
    m_decay = double(blockWord(blocks, RtaAverage, RtaDecayWord)) / FullScale;
    auto scale = blocks.find(RtaScale);
    // Reset first so that without a scale block the table stays empty and process falls back to
    // levelWord; the row is cleared below so words of an earlier, larger band set do not linger.
    m_scale = SimScaleTable();
    if (scale != blocks.end())
        m_scale.load(scale->second.data(), int(scale->second.size()), ScaleTableReferenceDb);
    configureBands(blocks, sixthOctave, control & RtaWeightingA);
    configureStages(blocks, m_halfRate ? sampleRate / 2.0 : double(sampleRate));
    std::vector<int32_t> &row = rowWords(RtaBands);
    std::fill(row.begin(), row.end(), 0);
}

// The bands as the table gives them: stage, then b0, b1, a1, b2, a2 of each
// section as 24-bit words of b x 0.5 and a x -0.5.
void SimSpectrumImage::configureBands(const Blocks &blocks, bool sixthOctave, int weightingBits)
{
    m_bands.clear();
    // At most m_firstWord + 1 bands keeps the row index m_firstWord - b at zero or above; the
    // stage clamp below likewise keeps m_stages indexed in range.
    const int count = std::clamp(blockWord(blocks, RtaFilters, RtaTableBands), 0, m_firstWord + 1);
    const int sections = std::clamp(blockWord(blocks, RtaFilters, RtaTableSections), 0, 4);
    int word = RtaTableHeader;
    for (int b = 0; b < count; ++b) {
        Band band;
        band.stage = std::clamp(blockWord(blocks, RtaFilters, word++), 0, RtaStages - 1);
        for (int s = 0; s < sections; ++s, word += 5) {
            Section section;
            // Words hold b x 0.5 and a x -0.5 in the order b0, b1, a1, b2, a2; a fraction of 0.9
            // read as a1 gives -1.8.
            section.b0 = 2.0 * fraction(uint32_t(blockWord(blocks, RtaFilters, word)));
            section.b1 = 2.0 * fraction(uint32_t(blockWord(blocks, RtaFilters, word + 1)));
            section.a1 = -2.0 * fraction(uint32_t(blockWord(blocks, RtaFilters, word + 2)));
            section.b2 = 2.0 * fraction(uint32_t(blockWord(blocks, RtaFilters, word + 3)));
            section.a2 = -2.0 * fraction(uint32_t(blockWord(blocks, RtaFilters, word + 4)));
            band.sections.push_back(section);
        }
        if (weightingBits == RtaWeightingA || weightingBits == RtaWeightingC)
            band.weight = weighting(centreFrequency(b, sixthOctave), weightingBits == RtaWeightingA);
        m_bands.push_back(band);
    }
}

void SimSpectrumImage::configureStages(const Blocks &blocks, double)
{
    for (int s = 0; s < RtaStages; ++s) {
        Stage &stage = m_stages[size_t(s)];
        // Each stage takes four words, b at 4s and a at 4s + 2, each split over two; a is negated
        // to fit y = b (x + x1) - a y1.
        stage.b = averageCoefficient(blocks, 4 * s);
        stage.a = -averageCoefficient(blocks, 4 * s + 2);
        stage.phase = 0;
        for (Section &section : stage.antiAlias)
            section.x1 = section.x2 = section.y1 = section.y2 = 0.0;
    }
}

void SimSpectrumImage::process(const float *const *inputs, int samples)
{
    samples = std::clamp(samples, 0, MaxFrameSamples);
    rowWords(RtaKeepalive)[0] = int32_t(++m_keepalive & 0xFFFFFF);
    rowWords(RtaProfile)[0] = 200;
    rowWords(RtaProfile)[1] = 1000;
    mix(inputs, samples);
    // In stage order, since each stage decimates the samples its predecessor produced this frame.
    for (int s = 1; s < RtaStages; ++s)
        decimate(s);
    std::vector<int32_t> &row = rowWords(RtaBands);
    for (size_t b = 0; b < m_bands.size(); ++b) {
        Band &band = m_bands[b];
        const Stage &stage = m_stages[size_t(band.stage)];
        for (float x : stage.samples) {
            double y = x;
            for (Section &section : band.sections)
                y = section.run(y);
            const double square = y * y;
            // With b = 0.01 and a = -0.98, a steady square s settles at 2bs / (1 + a) = s;
            // previous holds the last square for the x1 term.
            band.meanSquare = stage.b * (square + band.previous) - stage.a * band.meanSquare;
            band.previous = square;
        }
        // A sine's peak: the level of a full-scale sine is 1.
        const double level = std::sqrt(2.0 * std::max(0.0, band.meanSquare));
        // Rises at once and falls by at most the decay factor a frame: with 0.9, a full level
        // going silent shows 0.9, then 0.81.
        band.level = std::max(level, band.level * m_decay);
        const double shown = band.level * band.weight * m_reference;
        // Without a scale, the level word is kept just below full scale.
        row[size_t(m_firstWord) - b] = m_scale.isEmpty() ? levelWord(std::min(shown, 0.999999))
                                                         : m_scale.position(shown);
    }
}

// The inputs mixed with their gains, at the rate of the first stage.
void SimSpectrumImage::mix(const float *const *inputs, int samples)
{
    std::vector<float> &out = m_stages[0].samples;
    out.clear();
    for (int i = 0; i < samples; ++i) {
        double x = 0.0;
        for (int n = 0; n < Inputs; ++n) {
            if (inputs[n] && m_gains[size_t(n)] != 0.0)
                x += m_gains[size_t(n)] * inputs[n][i];
        }
        if (m_halfRate) {
            // The phase outlives the frame: from 0, a frame of 5 keeps samples 1, 3 and 5, and the
            // next frame drops its first.
            m_halfPhase ^= 1;
            if (m_halfPhase == 0)
                continue;
        }
        out.push_back(float(x));
    }
}

// Stage s: every fourth sample of stage s - 1 after the anti-alias low-pass.
void SimSpectrumImage::decimate(int s)
{
    Stage &stage = m_stages[size_t(s)];
    stage.samples.clear();
    for (float x : m_stages[size_t(s - 1)].samples) {
        double y = x;
        for (Section &section : stage.antiAlias)
            y = section.run(y);
        // Every sample passes the filter but only each fourth is kept; the phase carries over, so
        // 10 samples from phase 0 keep the 4th and 8th and leave phase 2.
        if (++stage.phase == 4) {
            stage.phase = 0;
            stage.samples.push_back(float(y));
        }
    }
}
