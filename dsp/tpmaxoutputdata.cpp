/*
 * Holds the largest true peak over a group's channels and reports it with the domain correction
 * added. The constructor fixes the correction once. After that, each update reads one word per
 * channel from the programme-meter processor, keeps the loudest, passes it to the inherited
 * maximum hold, and stores the held value converted back to a word.
 */
#include "dsp/tpmaxoutputdata.h"

#include "dsp/dspaudiogroup.h"
#include "dsp/dsploudnesstype.h"
#include "dsp/ppmdsp.h"
#include "utility/dspvalueformat.h"

#include <cmath>

namespace {

// "PpmRxTruePeakNum"
const int truePeakRow = 10;

} // namespace

// loudnessType must not be null, since it is dereferenced here. The correction is
// 20·log10(2·factor): a factor of 0.5 gives 0 dB and a factor of 1 gives about 6.02 dB. Analog
// groups replace this with a flat 6 dB.
TpMaxOutputData::TpMaxOutputData(DspLoudnessType *loudnessType)
    : MaxOutputData(nullptr)
    , m_loudnessType(loudnessType)
    , m_correction(20.0f * std::log10(2.0f * loudnessType->analogCorrectionFactor()))
{
    DspAudioGroup *group = loudnessType->dspAudioGroup();
    if (group && !group->isDigital())
        m_correction = 6.0f;
}

void TpMaxOutputData::reset()
{
    MaxOutputData::reset();
    m_resultWord = 0;
}

void TpMaxOutputData::update()
{
    DspAudioGroup *group = m_loudnessType->dspAudioGroup();
    PpmDsp *ppm = group ? group->ppmDsp() : nullptr;
    if (!isRunning() || !ppm)
        return;
    const int first = group->getLastPpmStartOffset();
    // The comparison goes through comparableDspWord, but the raw word is what gets kept. Starting
    // from 0, any word that compares no higher than 0 is never taken.
    int loudest = 0;
    for (int i = 0; i < group->channelCount(); ++i) {
        const int word = ppm->getData(truePeakRow, first + i);
        if (comparableDspWord(word) > comparableDspWord(loudest))
            loudest = word;
    }
    hold(loudest);
    m_resultWord = dbToDspWord(dspWordToDbExact(heldMaximum()) + m_correction);
}
