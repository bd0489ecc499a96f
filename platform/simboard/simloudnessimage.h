#ifndef PLATFORM_SIMBOARD_SIMLOUDNESSIMAGE_H
#define PLATFORM_SIMBOARD_SIMLOUDNESSIMAGE_H

#include "platform/simboard/simdspimage.h"
#include "platform/boardinterface/dspwords.h"
#include "platform/simboard/simscaletable.h"
#include "platform/simboard/simtruepeak.h"

#include <array>

// The loudness and SPL image: per input the weighting filter the program
// sent (the K-weighting of ITU-R BS.1770 decoded from its block; the linear
// table passes the signal), mean squares over blocks of 128 samples, the
// sliding momentary window of each input; per channel (inputs, the mono sums
// and the loudness sums of the groups) the level of that window, its scale
// position with the channel's gains, and the block sums the program's
// short-term loudness is made of. The Leq/dialnorm groups integrate the
// weighted power of their inputs while their control word says so. Per
// input it flags overs at the thresholds of the over block: a run of
// samples at or above the sample threshold (the converter clips at full
// scale), and a true peak at or above the input's true-peak threshold.
class SimLoudnessImage : public SimDspImage
{
public:
    static constexpr int HistoryBlocks = 4096; // about 10 s at 48 kHz

    SimLoudnessImage();

    void configure(const Blocks &blocks, int sampleRate) override;
    void process(const float *const *inputs, int samples) override;
    int inputSelectionCommand() const override { return DspWords::SplInputSelection; }

private:
    struct Biquad
    {
        double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
        double z1 = 0.0, z2 = 0.0;
        double run(double x)
        {
            const double y = b0 * x + z1;
            z1 = b1 * x - a1 * y + z2;
            z2 = b2 * x - a2 * y;
            return y;
        }
    };
    struct Input
    {
        bool weighted = false;
        Biquad shelf, highpass;
        int window = 150;     // momentary window in blocks
        double blockSum = 0.0;
        std::array<double, HistoryBlocks> history{}; // block mean squares
        int written = 0;      // next history entry
        int seen = 0;         // blocks measured since the start, up to HistoryBlocks
        double frameEnergy = 0.0; // block mean squares of this frame
        int32_t truePeakThreshold = 0; // half-scale level word; 0: none
        SimTruePeak truePeak;
        int overRun = 0;      // samples at or above the threshold so far
    };
    struct Sum
    {
        int channel;
        int first;
        int window; // blocks; 0: each input's momentary window
        std::vector<double> weights;
    };

    // The power a Leq group has integrated since its last restart.
    struct Leq
    {
        Sum sum;
        double energy = 0.0;
        int64_t blocks = 0;
    };

    void configureFilter(Input &input, const Blocks &blocks, int position);
    void configureSums(const Blocks &blocks);
    void configureLeqs(const Blocks &blocks);
    // The groups {first input, channel, count, count weights} of a block.
    std::vector<Sum> readGroups(const Blocks &blocks, int command, int maxGroups) const;
    double weightedFramePower(const Sum &sum) const;
    void configureOvers(const Blocks &blocks);
    void measure(Input &input, const float *signal, int samples);
    // The over and true-peak over flags of one input's frame.
    void measureOvers(int n, const float *signal, int samples);
    void measureSilence(Input &input, int blocks);
    static void pushBlock(Input &input, double meanSquare);
    double windowPower(const Input &input, int blocks) const;
    void writeChannel(int channel, double power);

    std::array<Input, DspWords::Inputs> m_inputs;
    std::array<SimScaleTable, 4> m_scales;
    std::array<int, 40> m_scaleIndex{};
    std::array<double, DspWords::Channels> m_barGain{};
    std::array<double, DspWords::Channels> m_numericGain{};
    std::vector<Sum> m_sums;
    std::vector<Leq> m_leqs;
    std::vector<uint32_t> m_leqControl; // the control words last received
    int m_sampleRate = 48000;
    int32_t m_overThreshold = DspWords::FullScale;
    int m_overSamples = 1;
    int m_blockFill = 0;
    uint32_t m_keepalive = 0;
};

#endif
