/*
 * Simulates the loudness DSP image. configure() turns the program's parameter blocks into
 * per-input filters and windows, sum groups, integrating groups and over thresholds. process()
 * then runs each call's audio through them and writes the result rows. Each input is optionally
 * filtered, squared and averaged into fixed blocks kept in a ring history. Channel n first shows
 * input n's window; mono sums, short-term sums and integrating groups then overwrite their
 * channels. All inputs share block boundaries through m_blockFill, which process() advances only
 * after every input is measured.
 */
#include "platform/simboard/simloudnessimage.h"

#include <algorithm>
#include <cmath>

using namespace DspWords;

namespace {

const int KStageHighpass = 3; // b0, b1, a1, b2, a2; b at half, a at minus half scale
const int KStageShelf = 8;    // the same with b at a quarter of full scale

} // namespace

SimLoudnessImage::SimLoudnessImage()
{
    // Row sizes in words. process() and writeChannel() index these rows directly.
    setRow(SplKeepalive, 4);
    setRow(SplProfile, 20);
    setRow(SplBar, Channels);
    setRow(SplBarNumeric, Channels);
    setRow(SplOverFlag, Inputs);
    setRow(SplTruePeakOverFlag, Inputs);
    setRow(SplLoudness, Channels);
    setRow(SplEbuSamples, 33);
}

void SimLoudnessImage::configure(const Blocks &blocks, int sampleRate)
{
    m_sampleRate = sampleRate;
    for (int i = 0; i < 4; ++i) {
        // Up to four scale tables are loaded. A missing block leaves that table as it was.
        auto it = blocks.find(SplScaleTableFirst + i);
        if (it != blocks.end())
            m_scales[size_t(i)].load(it->second.data(), int(it->second.size()));
    }
    for (int n = 0; n < 40; ++n)
        m_scaleIndex[size_t(n)] = bitField(blocks, SplParameters, SplScaleIndexes, n, 2);
    for (int n = 0; n < Channels; ++n) {
        const int32_t p1 = blockWord(blocks, SplParameters, SplChannelBallistics + 3 * n, 0x100000);
        const int32_t p2 = blockWord(blocks, SplParameters, SplChannelBallistics + 3 * n + 1, FullScale);
        // A non-positive word leaves the gain at 1.0. With the default second word the numeric
        // gain is FullScale / FullScale = 1.
        m_barGain[size_t(n)] = p1 > 0 ? p1 / Q20 : 1.0;
        // The second word is the numeric reference: the number shows the
        // level relative to it.
        m_numericGain[size_t(n)] = p2 > 0 ? double(FullScale) / p2 : 1.0;
    }
    // 400 ms in whole blocks, at least one; blocks per second are truncated first. Example: 10
    // blocks a second give 400 * 10 / 1000 = 4.
    const int defaultWindow = std::max(1, 400 * (sampleRate / LoudnessBlock) / 1000);
    for (int n = 0; n < Inputs; ++n) {
        Input &input = m_inputs[size_t(n)];
        // The input's 2-bit field in parameter word 0 picks which weighting block it uses.
        configureFilter(input, blocks, bitField(blocks, SplParameters, 0, n, 2));
        // The word holds the length minus one, so the default yields defaultWindow. The result is
        // kept within the history.
        const int length = blockWord(blocks, SplMomentaryWindows, 2 * n, defaultWindow - 1) + 1;
        input.window = std::clamp(length, 1, HistoryBlocks);
    }
    configureSums(blocks);
    configureLeqs(blocks);
    configureOvers(blocks);
}

void SimLoudnessImage::configureOvers(const Blocks &blocks)
{
    // The threshold is kept within 1..FullScale, and at least one sample must reach it.
    m_overThreshold = std::clamp(blockWord(blocks, SplOver, SplOverThreshold, FullScale), 1, FullScale);
    m_overSamples = std::max(1, blockWord(blocks, SplOver, SplOverSamples, 1));
    for (int n = 0; n < Inputs; ++n) {
        Input &input = m_inputs[size_t(n)];
        // A negative or missing true-peak threshold becomes 0, which turns true-peak detection off
        // for that input.
        input.truePeakThreshold = std::max(0, blockWord(blocks, SplOver, SplTruePeakOverThresholds + n));
        input.truePeak.setSampleRate(m_sampleRate);
    }
}

std::vector<SimLoudnessImage::Sum> SimLoudnessImage::readGroups(const Blocks &blocks, int command,
                                                              int maxGroups) const
{
    std::vector<Sum> sums;
    // Word 0 is the group count, at most maxGroups. Each group then takes three words (first
    // input, channel, weight count) plus one weight per input. Example: a group with two weights
    // spans words 1-5, and the next group starts at word 6.
    const int groups = std::clamp(blockWord(blocks, command, 0), 0, maxGroups);
    int word = 1;
    for (int g = 0; g < groups; ++g) {
        Sum sum;
        sum.first = blockWord(blocks, command, word);
        sum.channel = blockWord(blocks, command, word + 1);
        const int count = blockWord(blocks, command, word + 2);
        // A bad count leaves the next group's position unknown, so parsing stops there.
        if (count < 0 || count > Inputs)
            break;
        sum.window = 0;
        for (int k = 0; k < count; ++k)
            sum.weights.push_back(blockWord(blocks, command, word + 3 + k) / Q20);
        word += 3 + count;
        // A group whose inputs or channel are out of range is dropped, but its words have still
        // been skipped.
        if (sum.first >= 0 && sum.first + count <= Inputs && sum.channel >= 0 && sum.channel < Channels)
            sums.push_back(sum);
    }
    return sums;
}

// A group keeps what it integrated while its layout stays; a control word
// received with bit 8 restarts it (the program sends that bit once).
void SimLoudnessImage::configureLeqs(const Blocks &blocks)
{
    std::vector<Leq> leqs;
    for (const Sum &sum : readGroups(blocks, SplLeqGroups, 10)) {
        Leq leq;
        leq.sum = sum;
        for (const Leq &old : m_leqs) {
            // Matching channel, first input and weights make it the same group, so its integration
            // survives a reconfigure.
            if (old.sum.channel == sum.channel && old.sum.first == sum.first && old.sum.weights == sum.weights) {
                leq.energy = old.energy;
                leq.blocks = old.blocks;
            }
        }
        leqs.push_back(leq);
    }
    m_leqs = leqs;
    const auto control = blocks.find(SplLeqControl);
    // Only a control block that differs from the last one received is acted on, so resending the
    // same block does not restart again.
    if (control == blocks.end() || control->second == m_leqControl)
        return;
    m_leqControl = control->second;
    // Control word g belongs to group g. Groups beyond the end of the control block are not
    // restarted.
    for (size_t g = 0; g < m_leqs.size() && g < m_leqControl.size(); ++g) {
        if (m_leqControl[g] & 0x100) {
            m_leqs[g].energy = 0.0;
            m_leqs[g].blocks = 0;
        }
    }
}

double SimLoudnessImage::weightedFramePower(const Sum &sum) const
{
    double energy = 0.0;
    for (size_t k = 0; k < sum.weights.size(); ++k)
        energy += sum.weights[k] * m_inputs[size_t(sum.first) + k].frameEnergy;
    return energy;
}

void SimLoudnessImage::configureFilter(Input &input, const Blocks &blocks, int position)
{
    const int command = SplWeightingFirst + position;
    // The filter is used only when the block's first three words have the expected layout.
    // Otherwise the input is measured unfiltered.
    input.weighted = blockWord(blocks, command, 0) == KWeightingWords - 1 && blockWord(blocks, command, 1) == 2
                     && blockWord(blocks, command, 2) == KWeightingGainWord;
    if (!input.weighted)
        return;
    // Divides the word by its share of full scale. A b word of FullScale / 2 at half scale gives
    // 1.0; an a word is negated, so the same word gives -1.0.
    auto coefficient = [&](int word, double scale) { return blockWord(blocks, command, word) / (scale * FullScale); };
    Biquad &h = input.highpass;
    h.b0 = coefficient(KStageHighpass, 0.5);
    h.b1 = coefficient(KStageHighpass + 1, 0.5);
    h.a1 = coefficient(KStageHighpass + 2, -0.5);
    h.b2 = coefficient(KStageHighpass + 3, 0.5);
    h.a2 = coefficient(KStageHighpass + 4, -0.5);
    Biquad &s = input.shelf;
    s.b0 = coefficient(KStageShelf, 0.25);
    s.b1 = coefficient(KStageShelf + 1, 0.25);
    s.a1 = coefficient(KStageShelf + 2, -0.5);
    s.b2 = coefficient(KStageShelf + 3, 0.25);
    s.a2 = coefficient(KStageShelf + 4, -0.5);
}

// Mono sums (one per SPL sum and loudness sum) give their
// internal channel the weighted sum of the group's momentary powers; the
// loudness sums add a second channel over the short-term window (in 50 ms
// steps).
void SimLoudnessImage::configureSums(const Blocks &blocks)
{
    m_sums = readGroups(blocks, SplMonoSums, 20);
    const size_t monoSums = m_sums.size();
    for (int k = 0; k < 8; ++k) {
        // Each loudness sum takes five words: enabled, momentary channel, short-term channel and a
        // count of 50 ms steps.
        const int momentary = blockWord(blocks, SplLoudnessSums, 5 * k + 1);
        const int shortTerm = blockWord(blocks, SplLoudnessSums, 5 * k + 2);
        const int steps = blockWord(blocks, SplLoudnessSums, 5 * k + 3);
        if (blockWord(blocks, SplLoudnessSums, 5 * k) == 0 || shortTerm < 0 || shortTerm >= Channels)
            continue;
        // Only the mono sums read above are searched, and the first one writing the momentary
        // channel is copied.
        for (size_t s = 0; s < monoSums; ++s) {
            if (m_sums[s].channel != momentary)
                continue;
            Sum sum = m_sums[s];
            sum.channel = shortTerm;
            // Steps become blocks. Example: at 10 blocks a second, 30 steps are 1500 ms, which is
            // 15 blocks. The result is at least one block and at most the history.
            sum.window = std::clamp(int(int64_t(steps) * 50 * (m_sampleRate / LoudnessBlock) / 1000), 1,
                                    HistoryBlocks);
            m_sums.push_back(sum);
            break;
        }
    }
}

void SimLoudnessImage::process(const float *const *inputs, int samples)
{
    // The counter is kept to 24 bits.
    rowWords(SplKeepalive)[0] = int32_t(++m_keepalive & 0xFFFFFF);
    rowWords(SplProfile)[0] = 200;
    rowWords(SplProfile)[1] = 1000;
    // Every input finishes the same blocks: the block boundaries are shared.
    const int blocks = (m_blockFill + samples) / LoudnessBlock;
    // blocks is computed from m_blockFill before it moves, and measure() starts every input from
    // that same fill. Example: with a 480-sample block, fill 400 plus 256 new samples finish one
    // block and leave a fill of 176.
    for (int n = 0; n < Inputs; ++n) {
        if (inputs[n])
            measure(m_inputs[size_t(n)], inputs[n], samples);
        else
            measureSilence(m_inputs[size_t(n)], blocks);
        // Overs are checked for every input, with or without a source.
        measureOvers(n, inputs[n], samples);
    }
    // Advanced only after every input, so each measure() saw the old fill.
    m_blockFill = (m_blockFill + samples) % LoudnessBlock;
    std::vector<int32_t> &samplesRow = rowWords(SplEbuSamples);
    samplesRow[EbuSamplesCount] = blocks;
    const int64_t lowMask = (int64_t(1) << EbuSamplesLowBits) - 1;
    for (int n = 0; n < Inputs; ++n) {
        const Input &input = m_inputs[size_t(n)];
        // Frame energy as a fixed-point number, split into two words of EbuSamplesLowBits each,
        // high part first. Bits above twice that width are dropped.
        const int64_t sum = int64_t(input.frameEnergy * LoudnessUnit * EbuSampleScale);
        const size_t word = size_t(EbuSamplesFirstSum + 2 * n);
        samplesRow[word] = int32_t((sum >> EbuSamplesLowBits) & lowMask);
        samplesRow[word + 1] = int32_t(sum & lowMask);
        // Channel n first shows input n over its own window. The sums below may overwrite it.
        writeChannel(n, windowPower(input, input.window));
    }
    for (const Sum &sum : m_sums) {
        double power = 0.0;
        for (size_t k = 0; k < sum.weights.size(); ++k) {
            const Input &input = m_inputs[size_t(sum.first) + k];
            // A window of 0, as on mono sums, uses each input's own momentary window. Short-term
            // copies use their own window.
            power += sum.weights[k] * windowPower(input, sum.window > 0 ? sum.window : input.window);
        }
        writeChannel(sum.channel, power);
    }
    for (size_t g = 0; g < m_leqs.size(); ++g) {
        Leq &leq = m_leqs[g];
        // Bit 1 of the group's control word keeps it integrating. A group without a control word
        // stays paused but still writes its mean.
        const bool running = g < m_leqControl.size() && (m_leqControl[g] & 0x2);
        if (running) {
            leq.energy += weightedFramePower(leq.sum);
            leq.blocks += blocks;
        }
        // Writes the mean block power so far, or 0 before any block.
        writeChannel(leq.sum.channel, leq.blocks > 0 ? leq.energy / double(leq.blocks) : 0.0);
    }
}

void SimLoudnessImage::measure(Input &input, const float *signal, int samples)
{
    input.frameEnergy = 0.0;
    // Starts at the shared fill. The partial block sum carries over in blockSum between calls.
    int fill = m_blockFill;
    for (int i = 0; i < samples; ++i) {
        double x = signal[i];
        if (input.weighted)
            x = input.highpass.run(input.shelf.run(x));
        input.blockSum += x * x;
        if (++fill == LoudnessBlock) {
            pushBlock(input, input.blockSum / LoudnessBlock);
            input.blockSum = 0.0;
            fill = 0;
        }
    }
}

void SimLoudnessImage::measureOvers(int n, const float *signal, int samples)
{
    Input &input = m_inputs[size_t(n)];
    bool over = false;
    bool truePeakOver = false;
    // With no source, the run count and true-peak state start over and both flags read 0.
    if (!signal) {
        input.overRun = 0;
        input.truePeak.clear();
    }
    for (int i = 0; signal && i < samples; ++i) {
        const double magnitude = std::min(1.0, std::fabs(double(signal[i])));
        const bool full = int32_t(magnitude * FullScale) >= m_overThreshold;
        // Counts consecutive samples at or above the threshold, capped at m_overSamples. With 3,
        // three full samples in a row set the flag, and one sample below resets the run.
        input.overRun = full ? std::min(input.overRun + 1, m_overSamples) : 0;
        over = over || input.overRun >= m_overSamples;
        if (input.truePeakThreshold > 0) {
            // True-peak words are half scale: 0x3FFFFF is 0 dBTP.
            const double truePeak = 0.5 * input.truePeak.push(signal[i]);
            truePeakOver = truePeakOver || truePeak * FullScale >= double(input.truePeakThreshold);
        }
    }
    // The flags cover this call only.
    rowWords(SplOverFlag)[size_t(n)] = over ? 1 : 0;
    rowWords(SplTruePeakOverFlag)[size_t(n)] = truePeakOver ? 1 : 0;
}

// An input without a source measures zero blocks, without filtering.
void SimLoudnessImage::measureSilence(Input &input, int blocks)
{
    input.frameEnergy = 0.0;
    input.blockSum = 0.0;
    // Filter state is cleared so a later source starts from rest.
    input.shelf.z1 = input.shelf.z2 = input.highpass.z1 = input.highpass.z2 = 0.0;
    for (int b = 0; b < blocks; ++b)
        pushBlock(input, 0.0);
}

void SimLoudnessImage::pushBlock(Input &input, double meanSquare)
{
    input.history[size_t(input.written)] = meanSquare;
    // Ring buffer. seen stops at HistoryBlocks, and frameEnergy collects the blocks finished in
    // this call.
    input.written = (input.written + 1) % HistoryBlocks;
    input.seen = std::min(input.seen + 1, int(HistoryBlocks));
    input.frameEnergy += meanSquare;
}

double SimLoudnessImage::windowPower(const Input &input, int blocks) const
{
    // While there are too few blocks for the window, it reads as silence.
    if (input.seen < blocks)
        return 0.0;
    double sum = 0.0;
    int index = input.written;
    for (int k = 0; k < blocks; ++k) {
        // Walks back from the newest block. With written at 2 and a window of three blocks it
        // reads 1, 0 and HistoryBlocks - 1.
        index = index == 0 ? HistoryBlocks - 1 : index - 1;
        sum += input.history[size_t(index)];
    }
    return sum / blocks;
}

void SimLoudnessImage::writeChannel(int channel, double power)
{
    // Negative power is clamped to 0 before the root. The bar uses the channel's selected scale
    // and bar gain, the numeric word its reference gain, and the loudness word the plain level.
    const double level = std::sqrt(std::max(0.0, power) * LoudnessUnit);
    const size_t n = size_t(channel);
    rowWords(SplBar)[n] = m_scales[size_t(m_scaleIndex[n])].position(level * m_barGain[n]);
    rowWords(SplBarNumeric)[n] = levelWord(level * m_numericGain[n]);
    rowWords(SplLoudness)[n] = levelWord(level);
}
