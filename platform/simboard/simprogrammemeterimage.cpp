#include "platform/simboard/simprogrammemeterimage.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace DspWords;

namespace {

// High-pass code of an input -> coefficient pair; other codes: no filter.
struct HighpassCode
{
    int code;
    int pair;
};
const HighpassCode highpassCodes[] = {{0, 0}, {2, 1}, {4, 2}, {6, 3}};

// The program's integration for the volume indicator (300 ms) charges with
// a time constant of 0.1 s or more at every sample rate, those of the peak
// meters (up to 20 ms, and 150 ms) within 60 ms: a charge slower than this
// is the volume indicator's.
const double volumeIndicatorChargeSeconds = 0.08;

bool chargesAsVolumeIndicator(double attack, int sampleRate)
{
    const double charge = 1.0 - attack; // per sample
    return charge > 0.0 && charge * sampleRate * volumeIndicatorChargeSeconds < 1.0;
}

// The processors deliver the volume indicator's reading of a steady sine
// this far below the sine's peak, by sample rate; the program's ballistics
// table adds it back.
struct VolumeIndicatorOutput
{
    int upToRate;
    double belowPeakDb;
};
const VolumeIndicatorOutput volumeIndicatorOutputs[] = {{66000, 4.8}, {std::numeric_limits<int>::max(), 7.6}};

// The movement reads a steady sine at its rectified mean, 2/pi of its peak.
double volumeIndicatorGain(int sampleRate)
{
    double below = volumeIndicatorOutputs[0].belowPeakDb;
    for (const VolumeIndicatorOutput &output : volumeIndicatorOutputs) {
        below = output.belowPeakDb;
        if (sampleRate <= output.upToRate)
            break;
    }
    return M_PI / 2.0 * std::pow(10.0, -below / 20.0);
}

} // namespace

SimProgrammeMeterImage::SimProgrammeMeterImage()
    : m_signals(size_t(Channels) * MaxFrameSamples)
{
    setRow(PpmKeepalive, 4);
    setRow(PpmProfile, 6);
    setRow(PpmSampleBar, Inputs);
    setRow(PpmBar, Channels);
    setRow(PpmBarNumeric, Channels);
    setRow(PpmSampleNumeric, Inputs);
    setRow(PpmCorrelation, 8);
    setRow(PpmTruePeak, Inputs);
    setRow(PpmTruePeakNumeric, Inputs);
    setRow(PpmTimecode, 7);
    setRow(PpmMovingBits, 2 * Inputs);
}

void SimProgrammeMeterImage::configure(const Blocks &blocks, int sampleRate)
{
    m_sampleRate = sampleRate;
    for (int i = 0; i < 4; ++i) {
        auto it = blocks.find(PpmScaleTableFirst + i);
        if (it != blocks.end())
            m_scales[size_t(i)].load(it->second.data(), int(it->second.size()), ScaleTableReferenceDb);
    }
    configureChannels(blocks);
    configureInputs(blocks);
    configureGroups(blocks);
    const bool reading = blockWord(blocks, PpmTimecodeReader, 0) == 1;
    const int input = blockWord(blocks, PpmTimecodeReader, 1);
    const int timecodeInput = reading && input >= 0 && input < Inputs ? input : -1;
    if (timecodeInput != m_timecodeInput || sampleRate != m_timecodeRate) {
        m_timecodeInput = timecodeInput;
        m_timecodeRate = sampleRate;
        m_timecode = SimLtcDecoder(sampleRate);
    }
}

void SimProgrammeMeterImage::configureChannels(const Blocks &blocks)
{
    for (int n = 0; n < Channels; ++n) {
        Channel &channel = m_channels[size_t(n)];
        const int time = bitField(blocks, PpmParameters, PpmIntegrationIndexes, n, 3, 0xFFFFFF);
        channel.attack = signedFraction(uint32_t(blockWord(blocks, PpmParameters, PpmBallisticsPairs + 2 * time + 1)));
        channel.release = signedFraction(uint32_t(blockWord(blocks, PpmParameters, PpmBallisticsPairs + 2 * time)));
        channel.volumeIndicator = chargesAsVolumeIndicator(channel.attack, m_sampleRate);
        channel.needle.setSampleRate(m_sampleRate);
        channel.needleGain = volumeIndicatorGain(m_sampleRate);
        channel.scale = bitField(blocks, PpmParameters, PpmScaleIndexes, n, 2);
        // A slot the program left empty reads as unity gains.
        const int slot = PpmChannelSlots + 4 * n;
        const double gain = blockWord(blocks, PpmParameters, slot, 0x100000) / Q20;
        const double reference = blockWord(blocks, PpmParameters, slot + 1, 0x100000) / Q20;
        const int32_t numeric = blockWord(blocks, PpmParameters, slot + 2, FullScale);
        channel.barGain = (gain > 0.0 ? gain : 1.0) * (reference > 0.0 ? reference : 1.0);
        // The third word is the numeric reference: the number shows the
        // level relative to it.
        channel.numericGain = (gain > 0.0 ? gain : 1.0) * (numeric > 0 ? double(FullScale) / numeric : 1.0);
    }
}

void SimProgrammeMeterImage::configureInputs(const Blocks &blocks)
{
    for (int n = 0; n < Inputs; ++n) {
        Input &input = m_inputs[size_t(n)];
        input.gain = blockWord(blocks, PpmGains, n, 0x10000) / Q16;
        input.tpCorrection = blockWord(blocks, PpmTruePeakCorrection, n, 0x200000) / Q21;
        const int code = bitField(blocks, PpmParameters, PpmHighpassCodes, n, 3, 0x249249);
        input.highpass = false;
        for (const HighpassCode &entry : highpassCodes) {
            if (entry.code != code)
                continue;
            input.highpass = true;
            input.b = signedFraction(uint32_t(blockWord(blocks, PpmParameters, PpmHighpassPairs + 2 * entry.pair)));
            input.a = signedFraction(uint32_t(blockWord(blocks, PpmParameters, PpmHighpassPairs + 2 * entry.pair + 1)));
        }
        input.truePeak.setSampleRate(m_sampleRate);
    }
}

void SimProgrammeMeterImage::configureGroups(const Blocks &blocks)
{
    m_sumDifference.clear();
    const int groups = std::clamp(blockWord(blocks, PpmSumDifference, 0), 0, 4);
    for (int k = 0; k < groups; ++k) {
        const int w = 1 + 4 * k;
        SumDifference group{blockWord(blocks, PpmSumDifference, w), blockWord(blocks, PpmSumDifference, w + 1),
                            blockWord(blocks, PpmSumDifference, w + 2) / Q20,
                            blockWord(blocks, PpmSumDifference, w + 3) / Q20};
        if (group.first >= 0 && group.first + 1 < Inputs && group.channel >= Inputs
            && group.channel + 1 < Channels)
            m_sumDifference.push_back(group);
    }
    m_correlators.clear();
    if (blockWord(blocks, PpmCorrelators, 0) != 0) {
        const int count = std::clamp(blockWord(blocks, PpmCorrelators, 1), 0, 8);
        for (int k = 0; k < count; ++k) {
            Correlator correlator;
            correlator.first = blockWord(blocks, PpmCorrelators, 2 + 2 * k);
            correlator.second = blockWord(blocks, PpmCorrelators, 3 + 2 * k);
            if (correlator.first >= 0 && correlator.first < Inputs && correlator.second >= 0
                && correlator.second < Inputs)
                m_correlators.push_back(correlator);
        }
    }
    // The correlators average over a first-order low-pass of 0.5 Hz.
    m_correlatorCoefficient = 1.0 - std::exp(-2.0 * 3.14159265358979 * 0.5 / m_sampleRate);
}

void SimProgrammeMeterImage::process(const float *const *inputs, int samples)
{
    m_samples = std::clamp(samples, 0, MaxFrameSamples);
    std::vector<int32_t> &keepalive = rowWords(PpmKeepalive);
    keepalive[0] = int32_t(++m_keepalive & 0xFFFFFF);
    std::vector<int32_t> &profile = rowWords(PpmProfile);
    profile[0] = 200;
    profile[1] = 1000;
    measureInputs(inputs, m_samples);
    for (const SumDifference &group : m_sumDifference) {
        const float *left = &m_signals[size_t(group.first) * MaxFrameSamples];
        const float *right = left + MaxFrameSamples;
        float *sum = &m_signals[size_t(group.channel) * MaxFrameSamples];
        float *difference = sum + MaxFrameSamples;
        for (int i = 0; i < m_samples; ++i) {
            sum[i] = float(group.sumGain * (left[i] + right[i]));
            difference[i] = float(group.differenceGain * (left[i] - right[i]));
        }
    }
    for (int n = 0; n < Channels; ++n) {
        const bool fed = (n < Inputs && inputs[n]) || std::any_of(m_sumDifference.begin(), m_sumDifference.end(),
                                                   [n](const SumDifference &g) {
                                                       return n == g.channel || n == g.channel + 1;
                                                   });
        if (fed)
            measureChannel(n, &m_signals[size_t(n) * MaxFrameSamples], m_samples);
        else
            clearChannel(n);
    }
    correlate(m_samples);
    readTimecode(inputs, m_samples);
    watchBits(inputs, m_samples);
}

// The digits of the last frame read, as the program takes them: hours (tens
// at bit 8); minutes (tens at 16, units at 8) and tens of seconds; units of
// seconds at 16 and the frames (tens at 8).
void SimProgrammeMeterImage::readTimecode(const float *const *inputs, int samples)
{
    std::vector<int32_t> &row = rowWords(PpmTimecode);
    std::fill(row.begin(), row.end(), 0);
    if (m_timecodeInput >= 0 && inputs[m_timecodeInput])
        m_timecode.push(inputs[m_timecodeInput], samples);
    if (m_timecodeInput < 0 || !m_timecode.isValid()) {
        row[0] = PpmInvalidTimecode;
        return;
    }
    const SimLtcFrame &f = m_timecode.frame();
    const auto digits = [](int value, int shift) { return (value / 10) << (shift + 8) | (value % 10) << shift; };
    row[0] = digits(f.hours(), 0);
    row[1] = digits(f.minutes(), 8) | (f.seconds() / 10);
    row[2] = (f.seconds() % 10) << 16 | digits(f.frame(), 0);
}

// The moving-bits row: per input, at word n the bits that changed between
// any two samples of the frame (its first sample against the last of the
// frame before), at word 16 + n the frame's last sample; 24-bit words as
// the converter delivers them, before gain and filter.
void SimProgrammeMeterImage::watchBits(const float *const *inputs, int samples)
{
    std::vector<int32_t> &row = rowWords(PpmMovingBits);
    for (int n = 0; n < Inputs; ++n) {
        Input &input = m_inputs[size_t(n)];
        int32_t changed = 0;
        for (int i = 0; inputs[n] && i < samples; ++i) {
            const int32_t sample = sampleWord(inputs[n][i]);
            changed |= sample ^ input.lastSample;
            input.lastSample = sample;
        }
        if (!inputs[n])
            input.lastSample = 0;
        row[size_t(n)] = changed & 0xFFFFFF;
        row[size_t(Inputs + n)] = input.lastSample & 0xFFFFFF;
    }
}

void SimProgrammeMeterImage::measureInputs(const float *const *inputs, int samples)
{
    std::vector<int32_t> &sampleBar = rowWords(PpmSampleBar);
    std::vector<int32_t> &sampleNumeric = rowWords(PpmSampleNumeric);
    std::vector<int32_t> &truePeakBar = rowWords(PpmTruePeak);
    std::vector<int32_t> &truePeakNumeric = rowWords(PpmTruePeakNumeric);
    for (int n = 0; n < Inputs; ++n) {
        Input &input = m_inputs[size_t(n)];
        float *out = &m_signals[size_t(n) * MaxFrameSamples];
        if (!inputs[n]) {
            // Nothing routed: silence, without the cost of filtering it.
            std::fill(out, out + samples, 0.0f);
            input.truePeak.clear();
            input.x1 = input.y1 = 0.0;
            sampleBar[size_t(n)] = sampleNumeric[size_t(n)] = 0;
            truePeakBar[size_t(n)] = truePeakNumeric[size_t(n)] = 0;
            continue;
        }
        float peak = 0.0f;
        float truePeak = 0.0f;
        for (int i = 0; i < samples; ++i) {
            const float raw = inputs[n][i];
            // True peak is measured on the input as it arrives.
            truePeak = std::max(truePeak, input.truePeak.push(raw));
            double x = raw * input.gain;
            if (input.highpass) {
                const double y = input.b * (x - input.x1) - input.a * input.y1;
                input.x1 = x;
                input.y1 = y;
                x = y;
            }
            out[i] = float(x);
            peak = std::max(peak, std::fabs(out[i]));
        }
        const Channel &channel = m_channels[size_t(n)];
        sampleBar[size_t(n)] = m_scales[size_t(channel.scale)].position(peak * channel.barGain);
        sampleNumeric[size_t(n)] = levelWord(peak);
        // True-peak words are half scale, so that levels up to +6 dBTP fit.
        const int32_t word = levelWord(truePeak * input.tpCorrection * 0.5);
        truePeakBar[size_t(n)] = word;
        truePeakNumeric[size_t(n)] = word;
    }
}

void SimProgrammeMeterImage::measureChannel(int index, const float *signal, int samples)
{
    Channel &channel = m_channels[size_t(index)];
    const double highest =
        channel.volumeIndicator ? moveNeedle(channel, signal, samples) : detectPeak(channel, signal, samples);
    const SimScaleTable &scale = m_scales[size_t(channel.scale)];
    int32_t bar = scale.position(highest * channel.barGain);
    double shown = highest;
    const int32_t returning = channel.bar - scale.fallbackStep();
    if (scale.fallbackStep() > 0 && returning > bar) {
        // The meter returns at its scale's fall-back: the bar by the step,
        // and the number with it, at the level the bar stands at.
        bar = returning;
        shown = std::max(shown, scale.level(bar) / channel.barGain);
    }
    channel.bar = bar;
    rowWords(PpmBar)[size_t(index)] = bar;
    rowWords(PpmBarNumeric)[size_t(index)] = levelWord(shown * channel.numericGain);
}

// The quasi-peak detector; the highest level of the frame.
double SimProgrammeMeterImage::detectPeak(Channel &channel, const float *signal, int samples)
{
    double level = channel.level;
    double highest = 0.0;
    const double charge = 1.0 - channel.attack;
    for (int i = 0; i < samples; ++i) {
        const double x = std::fabs(double(signal[i]));
        level = x > level ? level + charge * (x - level) : level * channel.release;
        highest = std::max(highest, level);
    }
    channel.level = level < 1e-12 ? 0.0 : level;
    return highest;
}

// The volume indicator's movement; its highest reading of the frame.
double SimProgrammeMeterImage::moveNeedle(Channel &channel, const float *signal, int samples)
{
    double highest = 0.0;
    for (int i = 0; i < samples; ++i)
        highest = std::max(highest, channel.needle.push(double(signal[i])));
    return highest * channel.needleGain;
}

// A channel without a signal: its detector and bar fall to nothing.
void SimProgrammeMeterImage::clearChannel(int index)
{
    Channel &channel = m_channels[size_t(index)];
    channel.level = 0.0;
    channel.needle.clear();
    channel.bar = 0;
    rowWords(PpmBar)[size_t(index)] = 0;
    rowWords(PpmBarNumeric)[size_t(index)] = 0;
}

void SimProgrammeMeterImage::correlate(int samples)
{
    std::vector<int32_t> &row = rowWords(PpmCorrelation);
    const double c = m_correlatorCoefficient;
    for (size_t k = 0; k < m_correlators.size() && k < row.size(); ++k) {
        Correlator &correlator = m_correlators[k];
        const float *x = &m_signals[size_t(correlator.first) * MaxFrameSamples];
        const float *y = &m_signals[size_t(correlator.second) * MaxFrameSamples];
        for (int i = 0; i < samples; ++i) {
            correlator.xy += c * (double(x[i]) * y[i] - correlator.xy);
            correlator.xx += c * (double(x[i]) * x[i] - correlator.xx);
            correlator.yy += c * (double(y[i]) * y[i] - correlator.yy);
        }
        const double energy = std::sqrt(correlator.xx * correlator.yy);
        const double r = energy > 1e-12 ? std::clamp(correlator.xy / energy, -1.0, 1.0) : 0.0;
        // -1..+1 as a 24-bit two's-complement fraction.
        row[k] = int32_t(r * FullScale) & 0xFFFFFF;
    }
}
