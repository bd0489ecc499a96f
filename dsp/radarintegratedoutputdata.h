/*
 * Declares an integrated-loudness output that reads the radar instrument on every call instead of
 * accumulating, so update, updateInThread and reset do nothing.
 */
#ifndef DSP_RADARINTEGRATEDOUTPUTDATA_H
#define DSP_RADARINTEGRATEDOUTPUTDATA_H

#include "dsp/integratedoutputdata.h"

class DspRadarInstrument;

// The integrated loudness as the radar instrument measures it.
class RadarIntegratedOutputData : public IntegratedOutputData
{
public:
    RadarIntegratedOutputData(DspRadarInstrument *radar, const DspMeterScale *scale,
                              DspLoudnessType *loudnessType);

    int getData() override;
    int getDataNum() override;
    void update() override {}
    void updateInThread() override {}
    float getIntegrated() override;
    void reset() override {}

private:
    // Dereferenced on every read, so it must stay valid while this object lives.
    DspRadarInstrument *m_radar;
};

#endif
