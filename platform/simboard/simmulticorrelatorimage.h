#ifndef PLATFORM_SIMBOARD_SIMMULTICORRELATORIMAGE_H
#define PLATFORM_SIMBOARD_SIMMULTICORRELATORIMAGE_H

#include "platform/simboard/simdspimage.h"
#include "platform/boardinterface/dspwords.h"

#include <array>
#include <vector>

// The multicorrelator image: for each of its two group blocks the phase
// correlation between fixed pairs of the group's loudspeaker channels
// (which channel is which follows from the group's layout code), and the
// correlation of every channel with the LFE channel below 200 Hz with a
// flag for an LFE in anti-phase. A correlation is the normalised cross
// product E[xy] / sqrt(E[x^2] E[y^2]), each mean a first-order low-pass at
// the group's correlation frequency: +1 for identical, -1 for inverted and
// about 0 for independent signals.
class SimMulticorrelatorImage : public SimDspImage
{
public:
    SimMulticorrelatorImage();

    void configure(const Blocks &blocks, int sampleRate) override;
    void process(const float *const *inputs, int samples) override;
    int inputSelectionCommand() const override { return -1; }

private:
    struct Correlator
    {
        int row = 0, index = 0; // where the word goes
        int first = 0, second = 0; // processor inputs
        bool lowpassed = false;     // the LFE pairs compare the 200 Hz low-passed signals
        double xy = 0.0, xx = 0.0, yy = 0.0;
    };
    struct Group
    {
        double coefficient = 0.0; // correlation averaging per sample
        std::vector<Correlator> correlators;
        int lfeInput = -1;
    };

    void configureGroup(const Blocks &blocks, int group);
    void lowpass(const float *const *inputs, int samples);
    void correlate(Group &group, const float *const *inputs, int samples);

    std::array<Group, 2> m_groups;
    std::array<double, DspWords::Inputs> m_lowpassState{};
    std::vector<float> m_lowpassed; // per input, one frame
    double m_lowpassB = 0.0;
    uint32_t m_keepalive = 0;
};

#endif
