#include "platform/simboard/simvectorscopeimage.h"

#include <algorithm>
#include <cmath>

using namespace DspWords;

namespace {

// The radius word is pixels x 2^-11 as a fraction of 16777215.
const double radiusScale = 2048.0 / 16777215.0;

int offset(double pixels)
{
    return int(std::clamp(std::lround(pixels), long(-VscOffsetLimit), long(VscOffsetLimit)));
}

} // namespace

SimVectorscopeImage::SimVectorscopeImage()
{
    setRow(VscKeepalive, 4);
    setRow(VscProfile, 6);
    m_points.reserve(2 * MaxFrameSamples);
}

uint32_t SimVectorscopeImage::pointWord(int trace, int h, int v)
{
    return uint32_t(trace & 1) | (uint32_t(h) & 0x7FF) << 1 | (uint32_t(v) & 0x7FF) << 13;
}

// The first trace takes the channel pair of the downmix weights (inputs 0
// and 1 when none is set); the second, when the mode word asks for two,
// takes inputs 4 and 5 (the surround pair of a 5.x group in four-channel
// mode) when the downmix is empty, else the two inputs after the first
// trace's pair (the second group on a dual core).
void SimVectorscopeImage::configure(const Blocks &blocks, int)
{
    m_traces = {};
    int last = -1;
    for (int n = 0; n < Inputs / 2; ++n) {
        m_traces[0].x[size_t(n)] = double(blockWord(blocks, VscDownmix, 2 * n)) / VscUnityWeight;
        m_traces[0].y[size_t(n)] = double(blockWord(blocks, VscDownmix, 2 * n + 1)) / VscUnityWeight;
        if (m_traces[0].x[size_t(n)] != 0.0 || m_traces[0].y[size_t(n)] != 0.0)
            last = n;
    }
    if (last < 0) {
        m_traces[0].x[0] = 1.0;
        m_traces[0].y[1] = 1.0;
    }
    const int control = blockWord(blocks, VscControl, 0);
    m_traceCount = (control & VscTwoTraces) ? 2 : 1;
    const int second = last < 0 ? 4 : last + 1;
    if (second + 1 < Inputs) {
        m_traces[1].x[size_t(second)] = 1.0;
        m_traces[1].y[size_t(second + 1)] = 1.0;
    }
    m_radius = double(blockWord(blocks, VscControl, VscRadiusWord) & 0xFFFFFF) * radiusScale;
}

void SimVectorscopeImage::process(const float *const *inputs, int samples)
{
    samples = std::clamp(samples, 0, MaxFrameSamples);
    rowWords(VscKeepalive)[0] = int32_t(++m_keepalive & 0xFFFFFF);
    rowWords(VscProfile)[0] = 200;
    rowWords(VscProfile)[1] = 1000;
    m_points.clear();
    for (int i = 0; i < samples; ++i) {
        for (int t = 0; t < m_traceCount; ++t) {
            const Trace &trace = m_traces[size_t(t)];
            double x = 0.0, y = 0.0;
            for (int n = 0; n < Inputs; ++n) {
                if (!inputs[n])
                    continue;
                x += trace.x[size_t(n)] * inputs[n][i];
                y += trace.y[size_t(n)] * inputs[n][i];
            }
            m_points.push_back(pointWord(t, offset((y - x) * 0.5 * m_radius),
                                         offset(-(x + y) * 0.5 * m_radius)));
        }
    }
}
