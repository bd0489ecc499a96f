/*
 * Computes phase correlations for two loudspeaker groups. configure maps each group's layout to
 * processor inputs and builds its list of correlators; process low-passes every input, then runs
 * each group's correlators over the frame and writes their words and the LFE anti-phase flags. The
 * correlator sums and the low-pass state persist across frames, so the results are running
 * averages.
 */
#include "platform/simboard/simmulticorrelatorimage.h"

#include <algorithm>
#include <cmath>

using namespace DspWords;

namespace {

// Loudspeaker positions a correlator names.
enum Speaker { L, R, C, Lfe, Ls, Rs, Lss, Rss, SpeakerCount };

// The group channel of each position by layout code; -1: the layout has no
// such channel. 3.1 feeds its one surround channel to both surround
// positions.
struct Layout
{
    int code;
    int channel[SpeakerCount];
};
// Index the channel array with Speaker; a code missing from this table leaves the group without
// correlators.
const Layout layouts[] = {
    {1, {0, 1, -1, -1, -1, -1, -1, -1}},  // stereo
    {2, {0, 1, 2, -1, 3, 3, -1, -1}},     // 3.1: L R C S
    {20, {0, 1, 2, -1, 3, 4, -1, -1}},    // 5.0
    {4, {0, 1, 2, 3, 4, 5, -1, -1}},      // 5.1
    {8, {0, 1, 2, 3, 4, 5, 6, 7}},        // 7.1: the side pair last
    {32, {0, 1, 2, 3, 4, 5, 6, 7}},       // 7.1 DD+
};

// The pair of each correlator word; correlator 10 has none.
const int correlatorPairs[McCorrelators][2] = {
    {L, R},   {L, Ls},  {R, Rs},  {Ls, Rs},  {L, C},   {C, R},
    {L, Rs},  {R, Ls},  {C, Ls},  {C, Rs},   {-1, -1}, {L, Lss},
    {Lss, Ls}, {C, Lss}, {R, Rss}, {Rss, Rs}, {C, Rss}, {Lss, Rss},
};

const Layout *findLayout(int code)
{
    for (const Layout &layout : layouts) {
        if (layout.code == code)
            return &layout;
    }
    return nullptr;
}

// b of a first-order low-pass word as the per-sample weight of a one-pole
// average: y += 2b (x - y) has the same cut-off for small b.
double averagingWeight(int32_t word)
{
    // The masked word is scaled so that FullScale/2 gives 1 and FullScale/4 gives 0.5; larger
    // words clamp to 1.
    return std::clamp(2.0 * double(word & FullScale) / FullScale, 0.0, 1.0);
}

int32_t correlationWord(const double xy, const double xx, const double yy)
{
    const double energy = std::sqrt(xx * yy);
    // When either side is silent, the energy falls below 1e-12 and the word is 0 instead of a
    // division by near zero.
    const double r = energy > 1e-12 ? std::clamp(xy / energy, -1.0, 1.0) : 0.0;
    // The mask keeps the low 24 bits, so a negative correlation becomes a 24-bit two's-complement
    // word.
    return int32_t(r * FullScale) & 0xFFFFFF;
}


} // namespace

// m_lowpassed holds one frame per input; the second group's rows lie McSecondGroupRows further on.
SimMulticorrelatorImage::SimMulticorrelatorImage()
    : m_lowpassed(size_t(Inputs) * MaxFrameSamples)
{
    setRow(McKeepalive, 4);
    setRow(McProfile, 6);
    for (int g = 0; g < 2; ++g) {
        const int offset = g * McSecondGroupRows;
        setRow(McCorrelation + offset, McCorrelators);
        setRow(McPosition + offset, McPositions);
        setRow(McLfeCorrelation + offset, McLfeValues);
        setRow(McLfeFlag + offset, McLfeValues);
    }
}

void SimMulticorrelatorImage::configure(const Blocks &blocks, int)
{
    // The sample rate is not used; the averaging weights come straight from the block words.
    for (int g = 0; g < 2; ++g)
        configureGroup(blocks, g);
    // Both blocks carry the same 200 Hz low-pass.
    m_lowpassB = averagingWeight(blockWord(blocks, 0, McLfeB));
}

void SimMulticorrelatorImage::configureGroup(const Blocks &blocks, int index)
{
    Group &group = m_groups[size_t(index)];
    group = Group();
    const int offset = index * McSecondGroupRows;
    for (int row : {McCorrelation, McLfeCorrelation, McLfeFlag}) {
        std::vector<int32_t> &words = rowWords(row + offset);
        // Clearing first means an unused or invalid group, and any pair the layout lacks, reports
        // 0.
        std::fill(words.begin(), words.end(), 0);
    }
    const int32_t control = blockWord(blocks, index, 0);
    // A control word of 0 turns the group off.
    if (control == 0)
        return;
    // The stereo control word selects the stereo layout and ignores the layout code.
    const Layout *layout = findLayout(control == McStereoControl ? 1 : blockWord(blocks, index, McLayoutCode));
    const int first = blockWord(blocks, index, McFirstInput);
    if (!layout || first < 0 || first >= Inputs)
        return;
    group.coefficient = averagingWeight(blockWord(blocks, index, McCorrelationB));
    // Maps a speaker to a processor input, or to -1 when the speaker is -1 (correlator 10), the
    // layout lacks it or the input would be past the last. Example: 5.1 from input 6 puts Ls
    // (channel 4) on input 10.
    auto input = [&](int speaker) {
        const int channel = speaker < 0 ? -1 : layout->channel[speaker];
        return channel < 0 || first + channel >= Inputs ? -1 : first + channel;
    };
    for (int k = 0; k < McCorrelators; ++k) {
        Correlator correlator;
        correlator.row = McCorrelation + offset;
        correlator.index = k;
        correlator.first = input(correlatorPairs[k][0]);
        correlator.second = input(correlatorPairs[k][1]);
        // Pairs without both inputs are dropped, so their words keep the 0 written above.
        if (correlator.first >= 0 && correlator.second >= 0)
            group.correlators.push_back(correlator);
    }
    group.lfeInput = input(Lfe);
    if (group.lfeInput < 0)
        return;
    // Every group channel up to McLfeValues is paired with the LFE, except the LFE itself, whose
    // slot stays 0. The index is the channel's place in the group.
    for (int channel = 0; channel < McLfeValues && first + channel < Inputs; ++channel) {
        if (first + channel == group.lfeInput)
            continue;
        Correlator correlator;
        correlator.row = McLfeCorrelation + offset;
        correlator.index = channel;
        correlator.first = first + channel;
        correlator.second = group.lfeInput;
        correlator.lowpassed = true;
        group.correlators.push_back(correlator);
    }
}

void SimMulticorrelatorImage::process(const float *const *inputs, int samples)
{
    // The clamp keeps the frame within m_lowpassed, which holds MaxFrameSamples per input.
    samples = std::clamp(samples, 0, MaxFrameSamples);
    rowWords(McKeepalive)[0] = int32_t(++m_keepalive & 0xFFFFFF);
    rowWords(McProfile)[0] = 200;
    rowWords(McProfile)[1] = 1000;
    // This must run before correlate, because the LFE correlators read this frame's low-passed
    // samples.
    lowpass(inputs, samples);
    for (int g = 0; g < 2; ++g) {
        correlate(m_groups[size_t(g)], inputs, samples);
        // The LFE flag: how far the channel is in anti-phase with the LFE,
        // in per cent (0 in phase or unrelated, 100 inverted).
        const int offset = g * McSecondGroupRows;
        const std::vector<int32_t> &lfe = rowWords(McLfeCorrelation + offset);
        std::vector<int32_t> &flags = rowWords(McLfeFlag + offset);
        // Example: an LFE correlation of -0.5 gives 50, and +0.3 gives 0.
        for (size_t i = 0; i < flags.size(); ++i)
            flags[i] = int32_t(std::lround(std::max(0.0, -signedFraction(uint32_t(lfe[i]))) * 100.0));
    }
}

// The 200 Hz low-passed inputs the LFE correlators compare.
void SimMulticorrelatorImage::lowpass(const float *const *inputs, int samples)
{
    for (int n = 0; n < Inputs; ++n) {
        float *out = &m_lowpassed[size_t(n) * MaxFrameSamples];
        double &y = m_lowpassState[size_t(n)];
        for (int i = 0; i < samples; ++i) {
            // A missing input counts as silence; y carries over to the next frame.
            y += m_lowpassB * ((inputs[n] ? double(inputs[n][i]) : 0.0) - y);
            out[i] = float(y);
        }
    }
}

void SimMulticorrelatorImage::correlate(Group &group, const float *const *inputs, int samples)
{
    const double c = group.coefficient;
    for (Correlator &correlator : group.correlators) {
        const float *x = correlator.lowpassed ? &m_lowpassed[size_t(correlator.first) * MaxFrameSamples]
                                              : inputs[correlator.first];
        const float *y = correlator.lowpassed ? &m_lowpassed[size_t(correlator.second) * MaxFrameSamples]
                                              : inputs[correlator.second];
        for (int i = 0; i < samples; ++i) {
            const double a = x ? double(x[i]) : 0.0;
            const double b = y ? double(y[i]) : 0.0;
            // Each mean moves a fraction c toward the new product; with c = 0 the means stay at 0
            // and the word stays 0.
            correlator.xy += c * (a * b - correlator.xy);
            correlator.xx += c * (a * a - correlator.xx);
            correlator.yy += c * (b * b - correlator.yy);
        }
        rowWords(correlator.row)[size_t(correlator.index)]
            = correlationWord(correlator.xy, correlator.xx, correlator.yy);
    }
}
