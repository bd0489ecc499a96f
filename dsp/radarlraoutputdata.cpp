#include "dsp/radarlraoutputdata.h"

#include "dsp/dspradarinstrument.h"
#include "utility/dspvalueformat.h"

#include <cmath>

namespace {

const int loudnessRange = 3;

} // namespace

RadarLraOutputData::RadarLraOutputData(DspRadarInstrument *radar, DspLoudnessType *loudnessType)
    : LraOutputData(nullptr, loudnessType)
    , m_radar(radar)
{
}

float RadarLraOutputData::getValue()
{
    return m_radar->getDescriptorValue(loudnessRange);
}

const char *RadarLraOutputData::getValueText()
{
    return formatRange(getValue());
}

// The range as a level in reciprocal form; a negative range (NaN too)
// counts as 0.
int RadarLraOutputData::getDataNum()
{
    float range = getValue();
    if (!(range > 0.0f))
        range = 0.0f;
    return int(std::pow(10.0, -range / 20.0) * 8388607.0) | dspReciprocalBit;
}
