#include "dsp/ppmdspsimulation.h"

#include "dsp/dspmeterscale.h"
#include "utility/dspvalueformat.h"

namespace {

// Reads of a numeric value held before it may fall.
const int holdReads = 60;

// Steps of up to a fifth of full scale up, a fixed step down to a lower
// bound in the upper half of the way.
const DemoLevelGenerator::Ranges walkRanges = {0.2f, 0.005f, 0.5f, 0.5f, 0.0f, 0.015f};

} // namespace

PpmDspSimulation::Generator::Generator() : walk(walkRanges) {}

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
    for (Generator &g : m_generators)
        g.walk.step();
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
    const float level = g.walk.level();
    switch (row) {
    case 3:
        return linearToDspWord(level);
    case 4:
        return holdNumeric(level, &g.heldPpm, &g.ppmCountdown);
    case 6:
        return linearToDspWord((level - 0.5f) + (level - 0.5f));
    case 7:
        return k == 1 ? 1 : 0;
    case 9:
        return linearToDspWord(level * 1.05f);
    case 10:
        return holdNumeric(level, &g.heldTruePeak, &g.truePeakCountdown);
    default:
        return 0;
    }
}
