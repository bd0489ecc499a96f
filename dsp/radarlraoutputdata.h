/*
 * Declares a loudness-range output read live from a radar instrument, so update and reset are
 * empty and getIntegrated returns the current range.
 */
#ifndef DSP_RADARLRAOUTPUTDATA_H
#define DSP_RADARLRAOUTPUTDATA_H

#include "dsp/lraoutputdata.h"

class DspRadarInstrument;

// The loudness range as the radar instrument measures it.
class RadarLraOutputData : public LraOutputData
{
public:
    RadarLraOutputData(DspRadarInstrument *radar, DspLoudnessType *loudnessType);

    int getDataNum() override;
    void update() override {}
    float getIntegrated() override { return getValue(); }
    void reset() override {}
    const char *getValueText() override;
    float getValue() override;

private:
    DspRadarInstrument *m_radar;
};

#endif
