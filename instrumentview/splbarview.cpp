/*
 * Feeds a programme meter's loudness bar for one channel from the instrument's SPL values. It also
 * sets up its pictures from the loudness bar list. Each getter returns 0 or -1 when there is no
 * instrument. init has to be called after construction and uses the scale named by the group's
 * loudness type.
 */
#include "instrumentview/splbarview.h"

#include "config/loudnesstype/loudnesstype.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/loudnessbarconfig.h"
#include "instrument/meterscalelookup.h"
#include "instrument/programmeterinstrument.h"
#include "instrumentview/programmeterbarsetup.h"

SplBarView::SplBarView(int x, int y, int width, int height, int operationStart, int overStart,
                       int channelIndex, ProgramMeterInstrument *instrument)
    : BarView(x, y, width, height, operationStart, overStart, channelIndex)
    , m_index(channelIndex)
    , m_instrument(instrument)
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    AudioGroup *group = instrument ? instrument->getAudioGroup() : nullptr;
    // The bar is single-coloured only when the query object, the audio group and an SPL loudness
    // type are all present.
    m_singleColor = queries && group && queries->isSplLoudnessType(group);
}

int SplBarView::getDspData()
{
    return m_instrument ? m_instrument->getSpl(m_index) : 0;
}

int SplBarView::getDspDataNum()
{
    return m_instrument ? m_instrument->getSplNum(m_index) : 0;
}

int SplBarView::getDspNumber()
{
    // The DSP number is shared by all channels, while data, count and index are per channel.
    return m_instrument ? m_instrument->getSplDspNumber() : -1;
}

int SplBarView::getDspIndex()
{
    return m_instrument ? m_instrument->getSplDspIndex(m_index) : -1;
}

void SplBarView::init()
{
    const LoudnessType *type = loudnessTypeOf(m_instrument);
    if (!type)
        return;
    const BarConfig *config = m_instrument->getLoudnessBarConfig();
    const ::BarAttribute *attribute = barAttributeAt(config, m_index);
    if (!attribute)
        return;
    // The last argument is true only in the PPM-bar style.
    initProgramMeterBar(*this, *m_instrument, *config, *attribute, findMeterScale(type->ScaleName.getValue()),
             m_instrument->BarStyle.getValue() == BarStylePpmBar);
}
