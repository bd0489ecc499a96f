#ifndef DSP_SPLDSPSIMULATION_H
#define DSP_SPLDSPSIMULATION_H

#include "dsp/demolevelgenerator.h"
#include "dsp/idspsimulation.h"

#include <cstddef>
#include <vector>

// The demo data of the loudness and SPL processor: six level generators that
// wander between moving bounds, one step per fetch. One instance lives for
// the whole run (instance()).
class SplDspSimulation : public IDspSimulation
{
public:
    enum { Generators = 6 };

    SplDspSimulation();

    // One step of every generator.
    void update() override;
    // The word the processor would deliver in a row at an index.
    int getData(int row, int index) const;

    float level(int generator) const { return m_generators[size_t(generator)].level(); }
    void setLevel(int generator, float level) { m_generators[size_t(generator)].setLevel(level); }

    static SplDspSimulation &instance();

private:
    float levelFor(int index) const;

    std::vector<DemoLevelGenerator> m_generators;
};

#endif
