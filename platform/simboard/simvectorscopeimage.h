#ifndef PLATFORM_SIMBOARD_SIMVECTORSCOPEIMAGE_H
#define PLATFORM_SIMBOARD_SIMVECTORSCOPEIMAGE_H

#include "platform/simboard/simdspimage.h"
#include "platform/boardinterface/dspwords.h"

#include <array>
#include <vector>

// The vectorscope images (one or two traces): every sample of a trace's
// channel pair (X, Y) becomes one point word for the FPGA's sample memory,
// the classic vectorscope picture turned by 45 degrees: X + Y upwards,
// Y - X to the right, a full-scale mono signal reaching the radius the
// program wrote, so a mono signal draws a vertical line, one channel alone a
// diagonal and two independent signals a cloud. Two traces alternate, the
// first in the even words and the second in the odd ones.
class SimVectorscopeImage : public SimDspImage
{
public:
    SimVectorscopeImage();

    void configure(const Blocks &blocks, int sampleRate) override;
    void process(const float *const *inputs, int samples) override;
    int inputSelectionCommand() const override { return -1; }
    const std::vector<uint32_t> *sampleMemoryWords() const override { return &m_points; }

    // The point word of trace `trace` at offsets (h, v) in pixels.
    static uint32_t pointWord(int trace, int h, int v);

private:
    struct Trace
    {
        std::array<double, DspWords::Inputs> x{}, y{}; // input weights
    };

    std::array<Trace, 2> m_traces;
    int m_traceCount = 1;
    double m_radius = 0.0; // pixels
    std::vector<uint32_t> m_points;
    uint32_t m_keepalive = 0;
};

#endif
