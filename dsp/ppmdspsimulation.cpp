#include "dsp/ppmdspsimulation.h"

#include "dsp/dspmeterscale.h"
#include "utility/dspvalueformat.h"

#include <cstdlib>

namespace {

// Reads of a numeric value held before it may fall.
const int holdReads = 60;

// A fresh draw in [0, 1).
float draw()
{
    return float(std::rand()) * (1.0f / 2147483648.0f);
}

} // namespace

PpmDspSimulation &PpmDspSimulation::instance()
{
    static PpmDspSimulation simulation;
    return simulation;
}

void PpmDspSimulation::restart()
{
    for (Generator &generator : m_generators)
        generator = Generator();
    m_scale = nullptr;
}

void PpmDspSimulation::update()
{
    for (Generator &g : m_generators) {
        g.level += g.step * g.direction;
        if (g.level < g.lower) {
            g.level = g.lower;
            g.direction = -g.direction;
            g.upper = g.lower + draw() * (1.0f - g.lower);
            g.step = draw() * 0.2f + 0.005f;
        }
        if (g.level > g.upper) {
            g.level = g.upper;
            g.direction = -g.direction;
            g.lower = float(double(draw() * 0.5f * (1.0f - g.upper)) + double(0.5f * g.upper));
            g.step = 0.015f;
        }
    }
}

int PpmDspSimulation::holdNumeric(float level, int *held, int *countdown) const
{
    int value = int(double(level) * 1.05 * 1000.0);
    if (m_scale)
        value = dbToDspWord(m_scale->positionToDb(value));
    --*countdown;
    if (*countdown <= 0 || *held < value) {
        *held = value;
        *countdown = holdReads;
        return value;
    }
    return *held;
}

int PpmDspSimulation::getData(int row, int index)
{
    // Any index, also a negative one, selects one of the generators.
    const int k = ((index % GeneratorCount) + GeneratorCount) % GeneratorCount;
    Generator &g = m_generators[k];
    switch (row) {
    case 3:
        return linearToDspWord(g.level);
    case 4:
        return holdNumeric(g.level, &g.heldPpm, &g.ppmCountdown);
    case 6:
        return linearToDspWord((g.level - 0.5f) + (g.level - 0.5f));
    case 7:
        return k == 1 ? 1 : 0;
    case 9:
        return linearToDspWord(g.level * 1.05f);
    case 10:
        return holdNumeric(g.level, &g.heldTruePeak, &g.truePeakCountdown);
    default:
        return 0;
    }
}
