#include "dsp/spldspsimulation.h"

#include "utility/dspvalueformat.h"

namespace {

// Steps of up to a tenth of full scale up and a hundredth down, to a lower
// bound anywhere below the upper one.
const DemoLevelGenerator::Ranges walkRanges = {0.1f, 0.0025f, 1.0f, 0.0f, 0.01f, 0.0025};

// A channel shows the next generator while its own is this quiet, so that
// every demo bar moves visibly.
const float quietLevel = 0.2f;

} // namespace

SplDspSimulation::SplDspSimulation() : m_generators(Generators, DemoLevelGenerator(walkRanges)) {}

SplDspSimulation &SplDspSimulation::instance()
{
    static SplDspSimulation simulation;
    return simulation;
}

void SplDspSimulation::update()
{
    for (DemoLevelGenerator &g : m_generators)
        g.step();
}

float SplDspSimulation::levelFor(int index) const
{
    const int k = int(unsigned(index) % Generators);
    const float x = m_generators[size_t(k)].level();
    // The last generator has no next one: it borrows the first.
    return x < quietLevel ? m_generators[size_t((k + 1) % Generators)].level() : x;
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
