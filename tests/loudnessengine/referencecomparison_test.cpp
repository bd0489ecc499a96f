// The engine against an independent implementation of the loudness
// measurement: libebur128 measures the same audio whose per-frame momentary
// and short-term powers the engine is fed.
#include "loudnessengine/radarloudnessengine.h"

#include <ebur128.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int SampleRate = 48000;
constexpr int Channels = 2;
constexpr int MomentarySamples = SampleRate * 4 / 10;
constexpr int ShortTermSamples = SampleRate * 3;

enum class Signal { Sine, Noise, Silence };

struct Segment
{
    double seconds;
    double gainDb; // sine: peak amplitude re full scale; noise: rms re full scale
    Signal signal;
};

// The K-weighting of the loudness measurement (pre-filter shelf and RLB
// high-pass), coefficients from their analogue prototypes for any rate.
class KWeighting
{
public:
    KWeighting()
    {
        const double pi = 3.14159265358979323846;
        double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
        double k = std::tan(pi * f0 / SampleRate);
        const double vh = std::pow(10.0, gain / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + k / q + k * k;
        m_shelfB[0] = (vh + vb * k / q + k * k) / a0;
        m_shelfB[1] = 2.0 * (k * k - vh) / a0;
        m_shelfB[2] = (vh - vb * k / q + k * k) / a0;
        m_shelfA[1] = 2.0 * (k * k - 1.0) / a0;
        m_shelfA[2] = (1.0 - k / q + k * k) / a0;
        f0 = 38.13547087602444;
        q = 0.5003270373238773;
        k = std::tan(pi * f0 / SampleRate);
        const double b0 = 1.0 + k / q + k * k;
        m_highA[1] = 2.0 * (k * k - 1.0) / b0;
        m_highA[2] = (1.0 - k / q + k * k) / b0;
    }

    double filter(double x)
    {
        const double w = x - m_shelfA[1] * m_s1 - m_shelfA[2] * m_s2;
        const double y = m_shelfB[0] * w + m_shelfB[1] * m_s1 + m_shelfB[2] * m_s2;
        m_s2 = m_s1;
        m_s1 = w;
        const double v = y - m_highA[1] * m_h1 - m_highA[2] * m_h2;
        const double z = v - 2.0 * m_h1 + m_h2;
        m_h2 = m_h1;
        m_h1 = v;
        return z;
    }

private:
    double m_shelfB[3] = {};
    double m_shelfA[3] = { 1.0, 0.0, 0.0 };
    double m_highA[3] = { 1.0, 0.0, 0.0 };
    double m_s1 = 0, m_s2 = 0, m_h1 = 0, m_h2 = 0;
};

// Sums of the weighted channel powers over the last n samples, for windows
// ending anywhere (frame ends need not fall on 100 ms boundaries).
class WindowSums
{
public:
    WindowSums() : m_prefix(ShortTermSamples + 1, 0.0L) {}

    void add(double power)
    {
        const long double next = m_prefix[m_count % m_prefix.size()] + power;
        ++m_count;
        m_prefix[m_count % m_prefix.size()] = next;
    }

    double mean(int64_t window) const
    {
        const int64_t start = m_count - window;
        const long double before = start > 0 ? m_prefix[start % m_prefix.size()] : 0.0L;
        return static_cast<double>((m_prefix[m_count % m_prefix.size()] - before) / window);
    }

private:
    std::vector<long double> m_prefix; // prefix sums of the last samples, ring
    int64_t m_count = 0;
};

struct Measurement
{
    double referenceIntegrated; // libebur128: 400 ms blocks every 100 ms
    double referenceRange;      // libebur128: 3 s blocks every second
    double frameIntegrated;     // the same gating, exact, on the engine's per-frame powers
    double frameRange;
    RadarEngineResults engine;
};

double levelOf(double power)
{
    return power > 0 ? 10.0 * std::log10(power) - 0.691 : -HUGE_VAL;
}

double energyMean(const std::vector<double> &levels)
{
    double sum = 0.0;
    for (double l : levels)
        sum += std::pow(10.0, l / 10.0);
    return 10.0 * std::log10(sum / levels.size());
}

std::vector<double> gatedLevels(const std::vector<float> &powers, double relativeGate)
{
    std::vector<double> absolute;
    for (float p : powers) {
        if (levelOf(p) >= -70.0)
            absolute.push_back(levelOf(p));
    }
    if (absolute.empty())
        return absolute;
    const double threshold = energyMean(absolute) + relativeGate;
    std::vector<double> gated;
    for (double l : absolute) {
        if (l >= threshold)
            gated.push_back(l);
    }
    return gated;
}

// Integrated loudness of BS.1770 over the given block powers.
double exactIntegrated(const std::vector<float> &momentary)
{
    const std::vector<double> gated = gatedLevels(momentary, -10.0);
    return gated.empty() ? -HUGE_VAL : energyMean(gated);
}

// Programme loudness of engine mode 0: the energy mean of the short-term
// levels above the absolute gate (the relative gate at -100 LU passes all).
double exactShortTermMean(const std::vector<float> &shortTerm)
{
    const std::vector<double> gated = gatedLevels(shortTerm, -100.0);
    return gated.empty() ? -HUGE_VAL : energyMean(gated);
}

// Loudness range of EBU Tech 3342 over the given short-term powers, with
// nearest-rank percentiles as libebur128 takes them.
double exactRange(const std::vector<float> &shortTerm)
{
    std::vector<double> gated = gatedLevels(shortTerm, -20.0);
    if (gated.empty())
        return 0.0;
    std::sort(gated.begin(), gated.end());
    const size_t n = gated.size();
    const double low = gated[static_cast<size_t>((n - 1) * 0.10 + 0.5)];
    const double high = gated[static_cast<size_t>((n - 1) * 0.95 + 0.5)];
    return high - low;
}

class Programme
{
public:
    Programme(std::vector<Segment> segments, int mode, float frameRate)
        : m_segments(std::move(segments)), m_mode(mode), m_frameRate(frameRate)
    {
    }

    Measurement measure()
    {
        std::unique_ptr<ebur128_state, void (*)(ebur128_state *)> reference(
            ebur128_init(Channels, SampleRate, EBUR128_MODE_I | EBUR128_MODE_LRA),
            [](ebur128_state *s) { ebur128_destroy(&s); });
        RadarLoudnessEngine engine;
        EXPECT_EQ(0, engine.init(m_mode, m_frameRate));

        KWeighting weighting[Channels];
        WindowSums sums;
        uint32_t noise = 12345;
        std::vector<float> audio;
        std::vector<float> momentary, shortTerm;
        std::vector<float> allMomentary, allShortTerm;
        int64_t sample = 0;
        int64_t frame = 0;
        double phase = 0.0;
        for (const Segment &segment : m_segments) {
            const int64_t end = sample + static_cast<int64_t>(segment.seconds * SampleRate + 0.5);
            const double amplitude = std::pow(10.0, segment.gainDb / 20.0);
            for (; sample < end; ++sample) {
                double power = 0.0;
                for (int c = 0; c < Channels; ++c) {
                    double x = 0.0;
                    if (segment.signal == Signal::Sine) {
                        x = amplitude * std::sin(phase);
                    } else if (segment.signal == Signal::Noise) {
                        noise = noise * 1664525u + 1013904223u;
                        // Uniform noise: rms of a uniform value in [-1, 1) is 1/sqrt(3).
                        x = amplitude * std::sqrt(3.0) * (static_cast<double>(noise) / 2147483648.0 - 1.0);
                    }
                    audio.push_back(static_cast<float>(x));
                    const double y = weighting[c].filter(static_cast<float>(x));
                    power += y * y;
                }
                phase += 2.0 * 3.14159265358979323846 * 997.0 / SampleRate;
                sums.add(power);
                const int64_t frameEnd = static_cast<int64_t>(std::llround((frame + 1) * SampleRate / m_frameRate));
                if (sample + 1 == frameEnd) {
                    momentary.push_back(static_cast<float>(sums.mean(MomentarySamples)));
                    shortTerm.push_back(static_cast<float>(sums.mean(ShortTermSamples)));
                    allMomentary.push_back(momentary.back());
                    allShortTerm.push_back(shortTerm.back());
                    ++frame;
                    // The instrument hands over what queued since its last pass.
                    if (momentary.size() == 3)
                        flush(engine, momentary, shortTerm);
                }
            }
            ebur128_add_frames_float(reference.get(), audio.data(), audio.size() / Channels);
            audio.clear();
        }
        flush(engine, momentary, shortTerm);

        Measurement m{};
        ebur128_loudness_global(reference.get(), &m.referenceIntegrated);
        ebur128_loudness_range(reference.get(), &m.referenceRange);
        m.frameIntegrated = m_mode == 0 ? exactShortTermMean(allShortTerm) : exactIntegrated(allMomentary);
        m.frameRange = exactRange(allShortTerm);
        EXPECT_EQ(0, engine.getResults(m.engine));
        return m;
    }

private:
    static void flush(RadarLoudnessEngine &engine, std::vector<float> &a, std::vector<float> &b)
    {
        if (a.empty())
            return;
        EXPECT_EQ(0, engine.process(a.data(), b.data(), static_cast<int>(a.size())));
        a.clear();
        b.clear();
    }

    std::vector<Segment> m_segments;
    int m_mode;
    float m_frameRate;
};

void report(const char *name, int mode, const Measurement &m)
{
    std::printf("[reference] %-30s mode %d | I ebur128 %8.3f frame %8.3f engine %8.3f (%+.3f / %+.3f)"
                " | LRA ebur128 %6.3f frame %6.3f engine %6.3f (%+.3f / %+.3f)\n",
                name, mode, m.referenceIntegrated, m.frameIntegrated, m.engine.programLoudness,
                m.engine.programLoudness - m.referenceIntegrated, m.engine.programLoudness - m.frameIntegrated,
                m.referenceRange, m.frameRange, m.engine.loudnessRange, m.engine.loudnessRange - m.referenceRange,
                m.engine.loudnessRange - m.frameRange);
}

struct ReferenceCase
{
    const char *name;
    std::vector<Segment> segments;
    int mode;
    float frameRate;
    double integratedTolerance; // engine against libebur128 (mode 1) or the exact frame value (mode 0)
    double rangeTolerance;      // engine against libebur128
    double frameRangeTolerance; // engine against the exact range of the same per-frame powers
};

std::vector<Segment> wideDynamicProgramme()
{
    // Three minutes of noise in steps of 1 to 4 s between -45 and -15 dB
    // rms, with pauses of silence: a drama-like programme.
    std::vector<Segment> segments = { { 2.0, 0.0, Signal::Silence } };
    uint32_t seed = 7;
    double total = 0.0;
    for (int i = 0; total < 180.0; ++i) {
        seed = seed * 1103515245u + 12345u;
        const double level = -45.0 + 30.0 * ((seed >> 8) % 1000) / 999.0;
        const double seconds = 1.0 + 3.0 * ((seed >> 4) % 997) / 996.0;
        segments.push_back({ seconds, level, (i % 17 == 16) ? Signal::Silence : Signal::Noise });
        total += seconds;
    }
    segments.push_back({ 2.0, 0.0, Signal::Silence });
    return segments;
}

} // namespace

TEST(ReferenceComparison, AgreesWithLibebur128)
{
    const std::vector<Segment> steady = { { 1.0, 0.0, Signal::Silence }, { 30.0, -20.0, Signal::Sine },
                                          { 1.0, 0.0, Signal::Silence } };
    const std::vector<Segment> steps = { { 1.0, 0.0, Signal::Silence }, { 15.0, -30.0, Signal::Sine },
                                         { 15.0, -20.0, Signal::Sine }, { 15.0, -25.0, Signal::Sine },
                                         { 1.0, 0.0, Signal::Silence } };
    const std::vector<Segment> quiet = { { 1.0, 0.0, Signal::Silence }, { 15.0, -20.0, Signal::Noise },
                                         { 15.0, -80.0, Signal::Noise }, { 15.0, -38.0, Signal::Noise },
                                         { 15.0, -22.0, Signal::Noise }, { 1.0, 0.0, Signal::Silence } };
    // Tolerances: the level offset -0.6881 instead of -0.691 (+0.003 dB),
    // the cubic logarithm (within +-0.0022 dB), energy means over bin
    // centres of 0.05 dB bins and gates rounded to the nearest bin edge
    // (up to 0.025 dB each), and the programme's onset and end, where the
    // engine collects only windows at least half filled while libebur128
    // takes every block above the gates (up to 0.03 dB on 30 s). The
    // range adds 0.1 dB bins with interpolated percentiles; libebur128
    // forms its short-term blocks only once a second, so its range of a
    // programme with fast level changes differs by tenths of an LU from
    // the range of every frame's short-term level. In a steady tone the
    // exact frame range is set by the 3 s window filling at the onset,
    // which the engine collects only from half filled on: no frame check.
    // Mode 0 averages 3 s windows, so over a 47 s programme the half-filled
    // onset and end windows that the exact mean takes and the engine leaves
    // out move it by 0.2 dB; over 3 minutes by 0.05 dB.
    const ReferenceCase cases[] = {
        { "steady sine -20 dBFS", steady, 1, 60.0f, 0.07, 0.15, 1.0 },
        { "steady sine, 59.95 fps", steady, 1, 59.95f, 0.07, 0.15, 1.0 },
        { "level steps -30/-20/-25", steps, 1, 60.0f, 0.07, 0.15, 0.1 },
        { "noise with quiet passages", quiet, 1, 60.0f, 0.07, 0.15, 0.1 },
        { "wide dynamic range, 3 min", wideDynamicProgramme(), 1, 60.0f, 0.07, 0.5, 0.1 },
        { "level steps, mode 0", steps, 0, 60.0f, 0.25, 0.15, 0.1 },
        { "wide dynamic range, mode 0", wideDynamicProgramme(), 0, 59.95f, 0.07, 0.5, 0.1 },
    };
    for (const ReferenceCase &c : cases) {
        const Measurement m = Programme(c.segments, c.mode, c.frameRate).measure();
        report(c.name, c.mode, m);
        const double integratedReference = c.mode == 1 ? m.referenceIntegrated : m.frameIntegrated;
        EXPECT_NEAR(integratedReference, m.engine.programLoudness, c.integratedTolerance) << c.name;
        EXPECT_NEAR(m.referenceRange, m.engine.loudnessRange, c.rangeTolerance) << c.name;
        EXPECT_NEAR(m.frameRange, m.engine.loudnessRange, c.frameRangeTolerance) << c.name;
    }
}
