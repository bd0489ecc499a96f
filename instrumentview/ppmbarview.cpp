/*
 * Connects a BarView to one channel of a ProgramMeterInstrument. Each DSP accessor forwards the
 * stored channel index and returns 0 or -1 when there is no instrument, and init sets up pictures
 * and peak hold from the PPM bar configuration.
 */
#include "instrumentview/ppmbarview.h"

#include "instrument/meterscalelookup.h"
#include "instrument/programmeterinstrument.h"
#include "instrumentview/programmeterbarsetup.h"

PpmBarView::PpmBarView(int x, int y, int width, int height, int operationStart, int overStart,
                       int channelIndex, ProgramMeterInstrument *instrument)
    : BarView(x, y, width, height, operationStart, overStart, channelIndex)
    , m_index(channelIndex)
    , m_instrument(instrument)
{
}

int PpmBarView::getDspData()
{
    return m_instrument ? m_instrument->getPpmBal(m_index) : 0;
}

int PpmBarView::getDspDataNum()
{
    return m_instrument ? m_instrument->getPpmBalNum(m_index) : 0;
}

int PpmBarView::getDspNumber()
{
    return m_instrument ? m_instrument->getPpmDspNumber() : -1;
}

int PpmBarView::getDspIndex()
{
    return m_instrument ? m_instrument->getPpmDspIndex(m_index) : -1;
}

void PpmBarView::init()
{
    // A missing instrument or configuration gives no attribute, so init returns early and the bar
    // stays blank.
    const BarConfig *config = m_instrument ? m_instrument->getPpmBarConfig() : nullptr;
    const ::BarAttribute *attribute = barAttributeAt(config, m_index);
    if (!attribute)
        return;
    // The scale comes from the configuration's Scale value; false builds the bar without overlay.
    initProgramMeterBar(*this, *m_instrument, *config, *attribute, findMeterScale(config->Scale.getValue()),
             false);
}

