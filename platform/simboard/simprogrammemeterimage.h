#ifndef PLATFORM_SIMBOARD_SIMPROGRAMMEMETERIMAGE_H
#define PLATFORM_SIMBOARD_SIMPROGRAMMEMETERIMAGE_H

#include "platform/simboard/simdspimage.h"
#include "platform/boardinterface/dspwords.h"
#include "platform/simboard/simltcdecoder.h"
#include "platform/simboard/simscaletable.h"
#include "platform/simboard/simtruepeak.h"
#include "platform/simboard/simvolumeindicator.h"

#include <array>

// The programme-meter image: per input the gain and high-pass filter the
// program chose, sample peak and true peak; per channel (inputs and the
// sum and difference channels) a quasi-peak detector with the attack and
// return coefficients of the channel's integration time (a programme peak
// meter after IEC 60268-10: the rectified signal charges the detector with
// the first coefficient and it decays with the second), or, for the slow
// integration of the volume indicator, the movement of IEC 60268-17; the
// channel's gains, its scale and the scale's fall-back, which the bar and
// the number return with; the stereo correlators; the longitudinal
// timecode of one input while the program asks for it; the audio bits of
// each input as it arrives (the frame's last sample, and the bits that
// changed from one sample to the next).
class SimProgrammeMeterImage : public SimDspImage
{
public:
    SimProgrammeMeterImage();

    void configure(const Blocks &blocks, int sampleRate) override;
    void process(const float *const *inputs, int samples) override;
    int inputSelectionCommand() const override { return DspWords::PpmInputSelection; }

private:
    struct Channel
    {
        double attack = 0.0;  // detector keeps this much of itself while charging
        double release = 0.0; // per sample while the signal is below it
        bool volumeIndicator = false;
        SimVolumeIndicator needle;
        double needleGain = 1.0; // the movement's reading to the processor's
        double barGain = 1.0;
        double numericGain = 1.0;
        int scale = 0;
        double level = 0.0;   // detector state
        int32_t bar = 0;      // last bar position, for the fall-back
    };
    struct Input
    {
        double gain = 1.0;
        double tpCorrection = 1.0;
        bool highpass = false;
        double b = 0.0, a = 0.0, x1 = 0.0, y1 = 0.0;
        SimTruePeak truePeak;
        int32_t lastSample = 0; // as the converter delivered it
    };
    struct SumDifference
    {
        int first, channel;
        double sumGain, differenceGain;
    };
    struct Correlator
    {
        int first, second;
        double xy = 0.0, xx = 0.0, yy = 0.0;
    };

    void configureChannels(const Blocks &blocks);
    void configureInputs(const Blocks &blocks);
    void configureGroups(const Blocks &blocks);
    void measureInputs(const float *const *inputs, int samples);
    void measureChannel(int index, const float *signal, int samples);
    static double detectPeak(Channel &channel, const float *signal, int samples);
    static double moveNeedle(Channel &channel, const float *signal, int samples);
    void clearChannel(int index);
    void correlate(int samples);
    void readTimecode(const float *const *inputs, int samples);
    void watchBits(const float *const *inputs, int samples);

    std::array<Channel, DspWords::Channels> m_channels;
    std::array<Input, DspWords::Inputs> m_inputs;
    std::array<SimScaleTable, 4> m_scales;
    std::vector<SumDifference> m_sumDifference;
    std::vector<Correlator> m_correlators;
    double m_correlatorCoefficient = 0.0;
    std::vector<float> m_signals; // the frame of each channel after gain and filter
    int m_samples = 0;
    int m_sampleRate = 48000;
    uint32_t m_keepalive = 0;
    int m_timecodeInput = -1; // -1: the reader is off
    int m_timecodeRate = 48000;
    SimLtcDecoder m_timecode{48000};
};

#endif
