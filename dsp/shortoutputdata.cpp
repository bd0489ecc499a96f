#include "dsp/shortoutputdata.h"

#include "config/globalconfig.h"
#include "dsp/dsp.h"
#include "dsp/dspaudiogroup.h"
#include "dsp/dsploudnesstype.h"
#include "dsp/dspmeterscales.h"
#include "dsp/spldsp.h"
#include "dsp/sploutputdata.h"
#include "utility/dspvalueformat.h"

#include <algorithm>
#include <cmath>

namespace {

// The loudness-samples row of the processor's frame.
const int samplesRow = SplDsp::SplRxEbuSamples;

// The processor frames of a window of `seconds`: one a vertical blank.
int windowFrames(int seconds)
{
    return std::max(int(std::lround(seconds * double(globalConfig.getFrameRate()))), 0);
}

} // namespace

ShortOutputData::ShortOutputData(const QList<SplOutputData *> &channels,
                                 const DspMeterScale *scale, DspLoudnessType *loudnessType)
    : m_channels(channels)
    , m_scale(scale)
    , m_loudnessType(loudnessType)
    , m_levelOffset(loudnessType->levelOffset())
    , m_ringSize(windowFrames(loudnessType->shortWeightingTime()))
{
    if (m_ringSize > 0)
        m_countRing.reset(new uint8_t[m_ringSize]());
    for (SplOutputData *channel : m_channels)
        channel->setWindowSize(m_ringSize);
}

void ShortOutputData::reset()
{
    m_positionWord = 0;
    m_levelWord = 0;
    for (SplOutputData *channel : m_channels)
        channel->resetWindow();
    m_ringWriteIndex = 0;
    m_ringFill = 0;
    m_countSum = 0;
}

// The count window covers the same frames as the channel windows; a count
// is kept as a byte, so per-frame counts must stay below 256.
void ShortOutputData::pushCount(int count)
{
    if (m_countRing) {
        m_countRing[m_ringWriteIndex] = uint8_t(count);
        if (++m_ringWriteIndex == m_ringSize)
            m_ringWriteIndex = 0;
        if (m_ringFill < m_ringSize)
            ++m_ringFill;
    }
    m_countSum += count;
    if (m_countRing && m_ringFill >= m_ringSize && m_ringFill > 0) {
        int leaving = m_ringWriteIndex - m_ringFill;
        if (leaving < 0)
            leaving += m_ringSize;
        --m_ringFill;
        m_countSum -= m_countRing[leaving];
    }
}

// The sample count and the channels' energies of the frame getData reads.
void ShortOutputData::pushFrame(Dsp *spl)
{
    using namespace DspWords;
    pushCount(spl->getData(samplesRow, EbuSamplesCount));
    const int64_t lowMask = (int64_t(1) << EbuSamplesLowBits) - 1;
    for (SplOutputData *channel : m_channels) {
        const int sum = EbuSamplesFirstSum + 2 * channel->index();
        const int64_t high = spl->getData(samplesRow, sum);
        const int64_t low = spl->getData(samplesRow, sum + 1) & lowMask;
        channel->pushWindowValue(high * (int64_t(1) << EbuSamplesLowBits) + low);
    }
}

void ShortOutputData::update()
{
    DspAudioGroup *group = m_loudnessType->dspAudioGroup();
    Dsp *spl = group ? group->splDsp() : nullptr;
    if (!m_running || !spl)
        return;
    // Demo data change once a fetch; the processor's every frame.
    if (dspDemoDataMode) {
        pushFrame(spl);
    } else {
        const int latest = Dsp::latestFrame();
        for (int frame = 0; frame < Dsp::fetchedFrames(); ++frame) {
            Dsp::setLatestFrame(frame);
            pushFrame(spl);
        }
        Dsp::setLatestFrame(latest);
    }

    const QList<float> weightings = m_loudnessType->channelWeightings();
    const float weightingOffset = m_loudnessType->channelWeightingOffset();
    float sum = 0.0f;
    for (int k = 0; k < m_channels.size(); ++k) {
        const int64_t mean = m_countSum != 0 ? m_channels.at(k)->windowSum() / m_countSum : 0;
        // A channel without a weighting counts as switched off.
        if (k >= weightings.size())
            continue;
        const float weight = float(std::pow(10.0, (weightings.at(k) + weightingOffset) / 10.0));
        sum += weight * float(mean);
    }
    const float x = m_channels.isEmpty() ? 0.0f : sum * float(1.0 / DspWords::EbuSampleScale);
    m_levelDb = 10.0f * std::log10(x);
    const float level = dspDemoDataMode ? m_levelDb : m_levelDb + m_levelOffset;
    m_levelWord = dbToDspWord(level);
    m_positionWord = dspScalePositionWord(m_scale, level);
}
