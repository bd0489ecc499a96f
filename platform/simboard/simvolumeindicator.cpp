#include "platform/simboard/simvolumeindicator.h"

#include <algorithm>
#include <cmath>

namespace {

// Damping of a second-order movement that overshoots a step by 1.25 %:
// -ln(0.0125) / sqrt(pi^2 + ln(0.0125)^2).
const double damping = 0.8127169864286775;
// Its step response first reaches 99 % at this many radians of its natural
// frequency; 300 ms after the step that sets the frequency.
const double risePhase = 4.053573768759813;
const double riseSeconds = 0.3;
// Below this the movement is at rest: no denormal values in its state.
const double rest = 1e-15;

} // namespace

// The movement's poles mapped to the sample rate (matched z-transform), the
// gain set for a reading of 1 at a steady 1.
void SimVolumeIndicator::setSampleRate(int sampleRate)
{
    const double naturalFrequency = risePhase / riseSeconds;
    const double period = 1.0 / std::max(sampleRate, 1);
    const double radius = std::exp(-damping * naturalFrequency * period);
    const double angle = naturalFrequency * std::sqrt(1.0 - damping * damping) * period;
    m_a1 = 2.0 * radius * std::cos(angle);
    m_a2 = -radius * radius;
    m_b0 = 1.0 - m_a1 - m_a2;
}

double SimVolumeIndicator::push(double sample)
{
    const double y = m_b0 * std::fabs(sample) + m_a1 * m_y1 + m_a2 * m_y2;
    m_y2 = m_y1;
    m_y1 = y;
    if (std::fabs(m_y1) < rest && std::fabs(m_y2) < rest)
        m_y1 = m_y2 = 0.0;
    return std::max(y, 0.0);
}

void SimVolumeIndicator::clear()
{
    m_y1 = m_y2 = 0.0;
}
