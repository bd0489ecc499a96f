#include "platform/simboard/simaudiosignal.h"

#include "platform/simboard/boardconfig.h"
#include "platform/simboard/simi2cbus.h"
#include "platform/simboard/simltcencoder.h"
#include "platform/simboard/simwavefile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>

namespace {

const double Pi = 3.14159265358979323846;
// Pink noise from white through Paul Kellett's filter has about this RMS
// for white noise of RMS 1/sqrt(3) (uniform in -1..1); the generator scales
// it to the asked level.
const double PinkRms = 0.0968;
// Levels in dBFS that the generators take.
const double MinLevel = -200.0;
const double MaxLevel = 12.0;
// The built-in programme repeats after this many seconds.
const double ProgrammeLoop = 24.0;
// Its level: a stereo pair of digital inputs reads about -23 LUFS over a
// loop, its peaks below -1 dBTP.
const double ProgrammeTrim = -12.4;
// The standard mainboard's converter inputs (routing sources 6 and 7) take
// the programme as a plant aligned to +15 dBu delivers it: 9 dB further
// below the converter's full scale of +24 dBu, so that a group at the
// default alignment reads it as the digital inputs do.
const int FirstConverterSource = 6;
const int ConverterSources = 2;
const double ConverterAlignment = -9.0;
// A step that names no time holds this long.
const double DefaultStepTime = 20.0;

struct KindName
{
    const char *name;
    SimAudioSignal::Kind kind;
};

const KindName kindNames[] = {
    {"programme", SimAudioSignal::Programme},
    {"sine", SimAudioSignal::Sine},
    {"pink", SimAudioSignal::Pink},
    {"silence", SimAudioSignal::Silence},
    {"wav", SimAudioSignal::Wave},
    {"steps", SimAudioSignal::Steps},
    {"ltc", SimAudioSignal::Ltc},
};

// The knob of one source, else the one for all sources.
std::string knob(const BoardConfig &config, const std::string &key, int source)
{
    const std::string own = key + "." + std::to_string(source);
    return config.contains(own) ? config.value(own) : config.value(key);
}

// Wave files are read once per path and shared by the inputs that play them.
std::shared_ptr<const SimWaveFile> loadWave(const std::string &path)
{
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<const SimWaveFile>> files;
    std::lock_guard<std::mutex> lock(mutex);
    std::shared_ptr<const SimWaveFile> file = files[path].lock();
    if (!file) {
        file = std::make_shared<SimWaveFile>(path);
        files[path] = file;
    }
    return file;
}

// A level in dBFS as a peak amplitude; a level beyond what a meter shows (or
// no number) is limited: the measurements must stay finite.
double amplitudeOf(const std::string &text)
{
    double level = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(level))
        level = level > 0.0 ? MaxLevel : MinLevel;
    return std::pow(10.0, std::clamp(level, MinLevel, MaxLevel) / 20.0);
}

// The comma-separated levels of audio.steps as amplitudes; none: one step
// of silence.
std::vector<double> stepAmplitudes(const std::string &list)
{
    std::vector<double> amplitudes;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t comma = std::min(list.find(',', start), list.size());
        const std::string item = list.substr(start, comma - start);
        if (item.find_first_not_of(" \t") != std::string::npos)
            amplitudes.push_back(amplitudeOf(item));
        start = comma + 1;
    }
    if (amplitudes.empty())
        amplitudes.push_back(0.0);
    return amplitudes;
}

} // namespace

SimAudioSignal::Kind SimAudioSignal::kindOf(const std::string &name)
{
    for (const KindName &entry : kindNames) {
        if (name == entry.name)
            return entry.kind;
    }
    return Programme;
}

SimAudioSignal::SimAudioSignal(const BoardConfig &config, int source, int sampleRate)
    : m_kind(kindOf(knob(config, "audio.signal", source)))
    , m_source(source)
    , m_sampleRate(sampleRate > 0 ? sampleRate : 48000)
    , m_seed(uint32_t(source) * 2654435761u + 12345u)
{
    m_amplitude = amplitudeOf(knob(config, "audio.level", source));
    const bool converter = isSimStandardMainboard(config) && source >= FirstConverterSource
                           && source < FirstConverterSource + ConverterSources;
    m_programmeTrim = ProgrammeTrim + (converter ? ConverterAlignment : 0.0);
    double frequency = std::strtod(knob(config, "audio.frequency", source).c_str(), nullptr);
    if (!(frequency > 0.0) || frequency >= m_sampleRate / 2.0)
        frequency = 1000.0;
    m_sine.setStep(2.0 * Pi * frequency / m_sampleRate);
    m_tone.setStep(2.0 * Pi * 220.0 * (1.0 + 0.25 * (source % 4)) / m_sampleRate);
    if (m_kind == Steps) {
        m_stepAmplitudes = stepAmplitudes(knob(config, "audio.steps", source));
        double seconds = std::strtod(knob(config, "audio.steptime", source).c_str(), nullptr);
        if (!(seconds > 0.0) || !std::isfinite(seconds))
            seconds = DefaultStepTime;
        m_stepLength = std::max<int64_t>(1, int64_t(std::llround(std::min(seconds, 86400.0) * m_sampleRate)));
    }
    if (m_kind == Ltc) {
        const std::string start = knob(config, "audio.ltc", source);
        m_ltc = std::make_unique<SimLtcEncoder>(
            m_sampleRate, SimLtcFrame::parse(start.empty() ? "10:00:00:00" : start), m_amplitude);
    }
    if (m_kind == Wave) {
        m_wave = loadWave(knob(config, "audio.wav", source));
        if (m_wave->length() == 0) {
            m_kind = Silence;
        } else {
            m_waveChannel = source % m_wave->channels();
            m_waveStep = double(m_wave->sampleRate()) / m_sampleRate;
        }
    }
}

SimAudioSignal::~SimAudioSignal() = default;

void SimAudioSignal::render(float *out, int count)
{
    for (int i = 0; i < count; ++i) {
        switch (m_kind) {
        case Sine:
            out[i] = sine();
            break;
        case Steps:
            out[i] = steps();
            break;
        case Pink:
            out[i] = float(pink() * m_amplitude / PinkRms);
            break;
        case Programme:
            out[i] = programme();
            break;
        case Wave:
            out[i] = wave();
            break;
        case Ltc:
            out[i] = m_ltc->next();
            break;
        case Silence:
            out[i] = 0.0f;
            break;
        }
        ++m_position;
    }
}

void SimAudioSignal::Phasor::setStep(double radians)
{
    stepRe = std::cos(radians);
    stepIm = std::sin(radians);
    re = 1.0;
    im = 0.0;
}

// The sine of the current phase, then one step on; the length is pulled
// back to 1 every sample so that rounding never lets the level drift.
double SimAudioSignal::Phasor::next()
{
    const double value = im;
    const double r = re * stepRe - im * stepIm;
    const double i = re * stepIm + im * stepRe;
    const double correction = 1.5 - 0.5 * (r * r + i * i);
    re = r * correction;
    im = i * correction;
    return value;
}

float SimAudioSignal::sine()
{
    return float(m_amplitude * m_sine.next());
}

// The sine at the level of the current step; the list loops.
float SimAudioSignal::steps()
{
    const size_t step = size_t((m_position / m_stepLength) % int64_t(m_stepAmplitudes.size()));
    return float(m_stepAmplitudes[step] * m_sine.next());
}

float SimAudioSignal::white()
{
    m_seed = m_seed * 1664525u + 1013904223u;
    return float(int32_t(m_seed)) / 2147483648.0f;
}

float SimAudioSignal::pink()
{
    const float w = white();
    float *b = m_pinkState;
    b[0] = 0.99886f * b[0] + w * 0.0555179f;
    b[1] = 0.99332f * b[1] + w * 0.0750759f;
    b[2] = 0.96900f * b[2] + w * 0.1538520f;
    b[3] = 0.86650f * b[3] + w * 0.3104856f;
    b[4] = 0.55000f * b[4] + w * 0.5329522f;
    b[5] = -0.7616f * b[5] - w * 0.0168980f;
    const float value = (b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + w * 0.5362f) * 0.11f;
    b[6] = w * 0.115926f;
    return value;
}

// Pink noise and a tone whose levels drift by about 30 dB on slow,
// per-source paths, with a pause and a loud passage in each loop, so that
// bars, peaks and loudness all move.
float SimAudioSignal::programme()
{
    // The level moves slowly: a new gain every 32 samples is smooth enough.
    if (m_position % 32 == 0) {
        const double t = std::fmod(double(m_position) / m_sampleRate, ProgrammeLoop);
        const double offset = m_source * 0.7;
        double level = -20.0 + 8.0 * std::sin(2.0 * Pi * t / 8.0 + offset)
                       + 4.0 * std::sin(2.0 * Pi * t / 1.3 + 2.0 * offset);
        if (t >= 16.0 && t < 17.5)
            level = -60.0; // a pause
        else if (t >= 20.0 && t < 22.0)
            level = -8.0 + 2.0 * std::sin(2.0 * Pi * t * 3.0); // a loud passage
        m_gain = std::pow(10.0, (level + m_programmeTrim) / 20.0);
    }
    const double gain = m_gain;
    const double tone = 0.35 * m_tone.next();
    return float(gain * (pink() / PinkRms * 0.5 + tone));
}

float SimAudioSignal::wave()
{
    const size_t length = m_wave->length();
    const size_t index = size_t(m_wavePosition);
    const double fraction = m_wavePosition - double(index);
    const float a = m_wave->sample(index % length, m_waveChannel);
    const float b = m_wave->sample((index + 1) % length, m_waveChannel);
    m_wavePosition += m_waveStep;
    if (m_wavePosition >= double(length))
        m_wavePosition -= double(length);
    return float(a + (b - a) * fraction);
}
