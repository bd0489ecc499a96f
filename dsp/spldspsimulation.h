#ifndef DSP_SPLDSPSIMULATION_H
#define DSP_SPLDSPSIMULATION_H

#include "dsp/idspsimulation.h"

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

    float level(int generator) const { return m_generators[generator].level; }
    void setLevel(int generator, float level) { m_generators[generator].level = level; }

    static SplDspSimulation &instance();

private:
    struct Generator
    {
        float level = 1.0f;
        float upper = 1.0f;
        float lower = 0.0f;
        float step = 0.01f;
        float direction = 1.0f;
    };

    float levelFor(int index) const;

    Generator m_generators[Generators];
};

#endif
