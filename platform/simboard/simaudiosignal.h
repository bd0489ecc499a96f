#ifndef PLATFORM_SIMBOARD_SIMAUDIOSIGNAL_H
#define PLATFORM_SIMBOARD_SIMAUDIOSIGNAL_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BoardConfig;
class SimLtcEncoder;
class SimWaveFile;

// The audio of one input of the simulated board (one FPGA routing source),
// as the knobs audio.signal, audio.level, audio.frequency, audio.steps,
// audio.steptime, audio.wav and audio.ltc choose it: the built-in programme
// (looped, with moving levels), a sine, a sine whose level steps through a
// list (a programme of known loudness range), pink noise, silence, a wave
// file or a running longitudinal timecode.
// Samples are fractions of full scale.
class SimAudioSignal
{
public:
    enum Kind { Programme, Sine, Pink, Silence, Wave, Steps, Ltc };

    // The signal of routing source `source` at `sampleRate`.
    SimAudioSignal(const BoardConfig &config, int source, int sampleRate);
    ~SimAudioSignal();

    Kind kind() const { return m_kind; }
    void render(float *out, int count);

    static Kind kindOf(const std::string &name);

private:
    float sine();
    float steps();
    float pink();
    float programme();
    float wave();
    float white();

    Kind m_kind = Programme;
    int m_source = 0;
    int m_sampleRate = 48000;
    double m_amplitude = 0.0;
    // Sines come from phasors turned by a fixed step each sample: a
    // rotation instead of a sine call.
    struct Phasor
    {
        double re = 1.0, im = 0.0, stepRe = 1.0, stepIm = 0.0;
        void setStep(double radians);
        double next();
    };
    Phasor m_sine;
    // The peak amplitudes of the steps, each held for m_stepLength samples.
    std::vector<double> m_stepAmplitudes;
    int64_t m_stepLength = 1;
    Phasor m_tone; // of the programme
    double m_gain = 0.0; // of the programme
    double m_programmeTrim = 0.0; // dB
    uint32_t m_seed = 1;
    float m_pinkState[7] = {};
    int64_t m_position = 0; // samples since the start
    std::shared_ptr<const SimWaveFile> m_wave;
    int m_waveChannel = 0;
    double m_wavePosition = 0.0;
    double m_waveStep = 1.0;
    std::unique_ptr<SimLtcEncoder> m_ltc;
};

#endif
