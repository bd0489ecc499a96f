#include "dsp/spldspsimulation.h"

#include "utility/dspvalueformat.h"

#include <cstdlib>

namespace {

// A fresh draw in [0, 1): the C library's generator (31 bits on the device's
// and the PC's C library) scaled by 2^-31.
float draw()
{
    return float(std::rand()) * (1.0f / 2147483648.0f);
}

// A channel shows the next generator while its own is this quiet, so that
// every demo bar moves visibly.
const float quietLevel = 0.2f;

} // namespace

SplDspSimulation::SplDspSimulation() = default;

SplDspSimulation &SplDspSimulation::instance()
{
    static SplDspSimulation simulation;
    return simulation;
}

void SplDspSimulation::update()
{
    for (Generator &g : m_generators) {
        g.level += g.step * g.direction;
        if (g.level < g.lower) {
            g.level = g.lower;
            g.direction = -g.direction;
            g.upper = g.lower + draw() * (1.0f - g.lower);
            g.step = draw() * 0.1f + 0.0025f;
        }
        if (g.level > g.upper) {
            g.level = g.upper;
            g.direction = -g.direction;
            g.lower = draw() * (1.0f - g.upper);
            g.step = float(double(draw() * 0.01f) + 0.0025);
        }
    }
}

float SplDspSimulation::levelFor(int index) const
{
    const int k = int(unsigned(index) % Generators);
    const float x = m_generators[k].level;
    // The last generator has no next one: it borrows the first.
    return x < quietLevel ? m_generators[(k + 1) % Generators].level : x;
}

int SplDspSimulation::getData(int row, int index) const
{
    const int k = int(unsigned(index) % Generators);
    const float x = levelFor(index);
    switch (row) {
    case 3: // SPL bar
    case 4: // SPL numeric
    case 10: // integrated, true peak and radar
        return linearToDspWord(x);
    case 5: // over
        return k == 1 ? 1 : 0;
    case 6: // true-peak over
        return linearToDspWord(x * 1.05f);
    case 11: // loudness samples
        return k == 0 ? 1 : int(linearToDspWord(x) * 0.001);
    default:
        return 0;
    }
}
