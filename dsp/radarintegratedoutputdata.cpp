/*
 * Turns the radar instrument's integrated-loudness descriptor into meter values: getIntegrated
 * reads it and subtracts the loudness type's numeric offset, and both data calls convert that one
 * figure, as a dB word or a scale position.
 */
#include "dsp/radarintegratedoutputdata.h"

#include "dsp/dsploudnesstype.h"
#include "dsp/dspmeterscales.h"
#include "dsp/dspradarinstrument.h"
#include "utility/dspvalueformat.h"

namespace {

// Index of the descriptor asked of the radar instrument for integrated loudness.
const int programmeLoudness = 1;

} // namespace

RadarIntegratedOutputData::RadarIntegratedOutputData(DspRadarInstrument *radar,
                                                     const DspMeterScale *scale,
                                                     DspLoudnessType *loudnessType)
    : IntegratedOutputData(nullptr, scale, loudnessType)
    , m_radar(radar)
{
}

float RadarIntegratedOutputData::getIntegrated()
{
    return m_radar->getDescriptorValue(programmeLoudness) - loudnessType()->numericOffset();
}

int RadarIntegratedOutputData::getDataNum()
{
    return dbToDspWord(getIntegrated());
}

int RadarIntegratedOutputData::getData()
{
    return dspScalePositionWord(scale(), getIntegrated());
}
