/*
 * Once a fetch, while running, feeds the short-term level of the group's source to a
 * loudness-range calculator. Its range is handed out as a float, as text and as a level word.
 */
#include "dsp/lraoutputdata.h"

#include "dsp/dsploudnesstype.h"
#include "dsp/lracalculator.h"
#include "dsp/shortoutputdata.h"

#include <cstdio>

namespace {

const float relativeGate = -20.0f;

} // namespace

// A missing loudness type gives an alignment of 0 dB. The relative gate is always -20 LU.
LraOutputData::LraOutputData(ShortOutputData *shortSource, DspLoudnessType *loudnessType)
    : m_shortSource(shortSource)
    , m_loudnessType(loudnessType)
    , m_calculator(
          std::make_unique<LraCalculator>(relativeGate, loudnessType ? loudnessType->alignmentOffset() : 0.0f))
{
}

LraOutputData::~LraOutputData() = default;

int LraOutputData::getDataNum()
{
    return m_shortSource ? m_calculator->resultWord() : 0;
}

void LraOutputData::update()
{
    if (m_running && m_shortSource)
        m_calculator->update(m_shortSource->levelDb());
}

float LraOutputData::getIntegrated()
{
    // The integrated reading of a range meter is its current range.
    return getValue();
}

float LraOutputData::getValue()
{
    return m_shortSource ? m_calculator->range() : 0.0f;
}

void LraOutputData::reset()
{
    if (m_shortSource)
        m_calculator->reset();
}

const char *LraOutputData::getValueText()
{
    if (!m_shortSource)
        return "";
    // Each call overwrites the same buffer, so a caller must copy the text before the next call.
    return formatRange(getValue());
}

const char *LraOutputData::formatRange(float range)
{
    static char text[32];
    std::snprintf(text, sizeof(text), "%.1f", range);
    return text;
}
