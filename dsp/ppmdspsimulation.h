#ifndef DSP_PPMDSPSIMULATION_H
#define DSP_PPMDSPSIMULATION_H

#include "dsp/idspsimulation.h"

class DspMeterScale;

// The programme-meter processor's demo data: six channel generators whose
// levels wander between bounds that move at random, repeated over the
// channels. One instance for the whole run, so the levels go on across
// configurations.
class PpmDspSimulation : public IDspSimulation
{
public:
    static constexpr int GeneratorCount = 6;

    static PpmDspSimulation &instance();

    void update() override;
    int getData(int row, int index);
    void setSimulationScale(const DspMeterScale *scale) { m_scale = scale; }
    // Level of generator k as a fraction of full scale.
    float level(int generator) const { return m_generators[generator].level; }
    // Back to the state at program start.
    void restart();

private:
    struct Generator
    {
        float level = 1.0f;
        float upper = 1.0f;
        float lower = 0.0f;
        float step = 0.01f;
        float direction = 1.0f;
        int heldPpm = 0;
        int ppmCountdown = 0;
        int heldTruePeak = 0;
        int truePeakCountdown = 0;
    };

    int holdNumeric(float level, int *held, int *countdown) const;

    Generator m_generators[GeneratorCount];
    const DspMeterScale *m_scale = nullptr;
};

#endif
