#ifndef PLATFORM_SIMBOARD_SIMSPECTRUMIMAGE_H
#define PLATFORM_SIMBOARD_SIMSPECTRUMIMAGE_H

#include "platform/simboard/simdspimage.h"
#include "platform/boardinterface/dspwords.h"
#include "platform/simboard/simscaletable.h"

#include <array>
#include <vector>

// The spectrum image: the inputs mixed with the downmix gains, split into
// five analysis stages (each a quarter of the rate of the one before, after
// an anti-alias low-pass), every band of the band-filter table filtered at
// its stage with its sections, its mean square averaged with the stage's
// averaging low-pass, the level falling by at most the decay factor a
// frame, weighted (A or C at the band's centre frequency), raised by the
// reference level and placed on the scale the program wrote.
class SimSpectrumImage : public SimDspImage
{
public:
    SimSpectrumImage();

    void configure(const Blocks &blocks, int sampleRate) override;
    void process(const float *const *inputs, int samples) override;
    int inputSelectionCommand() const override { return -1; }

    // The nominal mid-band frequency of band `band` (0 the lowest) of a
    // bank of 1/3 or 1/6-octave bands.
    static double centreFrequency(int band, bool sixthOctave);
    // The gain of the A (or C) weighting at a frequency, 1 at 1 kHz.
    static double weighting(double frequency, bool aWeighting);

private:
    struct Section
    {
        double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        double run(double x);
    };
    struct Band
    {
        int stage = 0;
        std::vector<Section> sections;
        double meanSquare = 0.0, previous = 0.0;
        double level = 0.0;
        double weight = 1.0;
    };
    struct Stage
    {
        std::array<Section, 4> antiAlias; // before this stage's decimation
        int phase = 0;
        double b = 0.0, a = 0.0; // averaging low-pass y = b (x + x1) - a y1
        std::vector<float> samples;
    };

    void configureBands(const Blocks &blocks, bool sixthOctave, int weightingBits);
    void configureStages(const Blocks &blocks, double rate);
    void mix(const float *const *inputs, int samples);
    void decimate(int stage);

    std::vector<Band> m_bands;
    std::array<Stage, DspWords::RtaStages> m_stages;
    std::array<double, DspWords::Inputs> m_gains{};
    SimScaleTable m_scale;
    double m_reference = 1.0;
    double m_decay = 0.0;
    bool m_halfRate = false;
    int m_halfPhase = 0;
    int m_firstWord = 31; // row word of the lowest band
    uint32_t m_keepalive = 0;
};

#endif
