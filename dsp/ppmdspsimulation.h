#ifndef DSP_PPMDSPSIMULATION_H
#define DSP_PPMDSPSIMULATION_H

#include "dsp/demolevelgenerator.h"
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
    float level(int generator) const { return m_generators[generator].walk.level(); }
    // Back to the state at program start.
    void restart();

private:
    // A walking level with the numeric values held from it.
    struct Generator
    {
        Generator();

        DemoLevelGenerator walk;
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
