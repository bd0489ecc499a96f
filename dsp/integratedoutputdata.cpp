/*
 * Wraps an EBU loudness calculator for one group. The constructor builds it from the loudness
 * type's gates and offsets. While running, update feeds it the source channel's momentary word,
 * read from the group's SPL processor on the GUI thread. updateInThread then sums it on the
 * instruments-update thread.
 */
#include "dsp/integratedoutputdata.h"

#include "dsp/dsp.h"
#include "dsp/dspaudiogroup.h"
#include "dsp/dsploudnesstype.h"
#include "dsp/ebuloudnesscalculator.h"
#include "dsp/sploutputdata.h"

#include <cmath>

namespace {

// "SplRxItuSplBinRadar": the momentary loudness word per channel.
const int momentaryRow = 10;

} // namespace

IntegratedOutputData::IntegratedOutputData(SplOutputData *source, const DspMeterScale *scale,
                                           DspLoudnessType *loudnessType)
    : m_source(source)
    , m_scale(scale)
    , m_loudnessType(loudnessType)
{
    // An infinite gate means that gate is off, so the calculator gets an on flag for each gate
    // alongside its value.
    const float silenceGate = loudnessType->silenceGate();
    const float relativeGate = loudnessType->relativeGate();
    m_calculator = std::make_unique<EbuLoudnessCalculator>(
        scale, !std::isinf(silenceGate), silenceGate, !std::isinf(relativeGate), relativeGate,
        loudnessType->levelOffset(), loudnessType->alignmentOffset(), loudnessType->integrationFrameStep());
}

IntegratedOutputData::~IntegratedOutputData() = default;

int IntegratedOutputData::getData()
{
    return m_source ? m_calculator->positionWord() : 0;
}

int IntegratedOutputData::getDataNum()
{
    return m_source ? m_calculator->levelWord() : 0;
}

void IntegratedOutputData::update()
{
    DspAudioGroup *group = m_loudnessType->dspAudioGroup();
    Dsp *spl = group ? group->splDsp() : nullptr;
    // Nothing enters the calculator while stopped, without a source, or when the group has no SPL
    // processor. The loudness type's group is looked up on every fetch.
    if (!m_running || !m_source || !spl)
        return;
    m_calculator->update(spl->getData(momentaryRow, m_source->index()));
}

void IntegratedOutputData::updateInThread()
{
    if (m_source)
        m_calculator->updateSum();
}

float IntegratedOutputData::getIntegrated()
{
    return m_source ? m_calculator->result() : 0.0f;
}

void IntegratedOutputData::reset()
{
    if (m_source)
        m_calculator->reset();
}
