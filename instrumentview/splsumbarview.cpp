/*
 * Bar of an SPL sum. The getters read the summed level at this bar's index, returning 0 without an
 * instrument. init then builds the pictures on the loudness type's scale.
 */
#include "instrumentview/splsumbarview.h"

#include "config/loudnesstype/loudnesstype.h"
#include "instrument/meterscalelookup.h"
#include "instrument/splsumbarconfig.h"
#include "instrument/splsuminstrument.h"
#include "instrumentview/programmeterbarsetup.h"

SplSumBarView::SplSumBarView(int x, int y, int width, int height, int operationStart, int overStart,
                             int index, SplSumInstrument *instrument)
    : BarView(x, y, width, height, operationStart, overStart, index),
      m_index(index),
      m_instrument(instrument)
{
    // The bar always uses one colour, whatever the group's loudness type.
    m_singleColor = true;
}

int SplSumBarView::getDspData()
{
    return m_instrument ? m_instrument->getDspData(m_index) : 0;
}

int SplSumBarView::getDspDataNum()
{
    return m_instrument ? m_instrument->getDspDataNum(m_index) : 0;
}

void SplSumBarView::init()
{
    // init needs a loudness type, which in turn needs an instrument, so the later dereferences of
    // m_instrument are guarded by this check.
    const LoudnessType *type = m_instrument ? m_instrument->loudnessType() : nullptr;
    if (!type)
        return;
    const SplSumBarConfig *config = m_instrument->getBarConfig();
    const ::BarAttribute *attribute = config->barAttributeAt(m_index);
    if (!attribute)
        return;
    // The design is always solid and the orientation follows the instrument's setting.
    initConfiguredBar(*this, m_instrument->BarOrientation.getValue(), BarDesignSolid, *config, *attribute,
                      findMeterScale(type->ScaleName.getValue()), false);
}
