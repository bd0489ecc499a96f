/*
 * Builds and resets a loudness-sum block. The constructor places the block and, only when
 * placement succeeds, createBars walks the bar attributes. For each enabled bar it creates a
 * channel strip and a bar view at the dimension's current placement slot, then one scale marked at
 * the target level. The reset-peak-hold key is bound whether or not bars were built. A reset
 * clears the strips' held peaks before the instrument's own output holds.
 */
#include "instrumentview/loudnesssumview.h"

#include "config/loudnesstype/loudnesstype.h"
#include "config/meterscale.h"
#include "config/meterscalemanager.h"
#include "instrument/itubarconfig.h"
#include "instrument/loudnesssuminstrument.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/loudnesssumbarview.h"
#include "instrumentview/loudnesssumchannelbarview.h"
#include "instrumentview/scaleposition.h"
#include "instrumentview/scaleview.h"
#include "menubase/action.h"
#include "view/fastfont.h"

LoudnessSumView::LoudnessSumView(int x, int y, int width, int height, LoudnessSumInstrument *instrument)
    : StripBlockView(x, y, width, height, instrument),
      m_instrument(instrument)
{
    // When the block does not fit, no strips are created here.
    if (placeBlock(x, y, width, height, "LoudnessSumView"))
        createBars();
    instrument->resetPeakholdAction()->addPressedEvent(
        LoudnessSumViewEvent::createEvent(this, &LoudnessSumView::onResetPeakhold));
}

const MeterScale *LoudnessSumView::getScale() const
{
    const LoudnessType *type = m_instrument->loudnessType();
    return meterScaleManagerInstance.getScale(type ? type->ScaleName.getValue() : QString());
}

void LoudnessSumView::createBars()
{
    const MeterScale *scale = getScale();
    const std::shared_ptr<BarInstrumentDimension> block = dimension();
    if (!block)
        return;
    // Placement must be started before the first getPlacement call and advanced after each bar, so
    // every enabled bar gets its own slot while disabled bars take none.
    block->startPlacement();
    const bool horizontal = m_instrument->BarOrientation.getValue() == BarOrientationHorizontal;
    const LoudnessType *type = m_instrument->loudnessType();
    int target = 0;
    const std::vector<::BarAttribute *> &bars = m_instrument->getBarConfig()->getBarAttributes();
    for (int i = 0; i < int(bars.size()); ++i) {
        const ::BarAttribute *bar = bars[size_t(i)];
        if (!bar->BargraphEnabled.value)
            continue;
        // Without a loudness type the loop leaves at the first enabled bar, so neither strips nor
        // the scale view are created.
        if (!type)
            return;
        const int bw = block->getPlacementBarW();
        const int bh = block->getPlacementBarH();
        const float targetDb = float(type->getHeadroom());
        const float tolerance = float(bar->ToleranceRange.value);
        const int length = horizontal ? bw : bh;
        // target keeps the last enabled bar's position and later marks the scale; it stays 0 when
        // no bar is enabled.
        target = scalePosition(scale, targetDb, length);
        // Both tolerance ends are the length minus a scale position: with length 200 and positions
        // 120 for target minus tolerance and 80 for target plus tolerance, toleranceStart is 80
        // and toleranceEnd 120.
        const int toleranceStart = length - scalePosition(scale, targetDb - tolerance, length);
        const int toleranceEnd = length - scalePosition(scale, targetDb + tolerance, length);
        auto *strip = new LoudnessSumChannelBarView(
            block->getPlacementChannelBarX0(), block->getPlacementChannelBarY0(),
            block->getPlacementChannelBarW(), block->getPlacementChannelBarH(), i, block, m_instrument);
        // The strip's notches go at the target, and the bar is added to the strip after its own
        // init so it joins fully set up.
        strip->init(target);
        m_channelBars.push_back(strip);
        auto *barView = new LoudnessSumBarView(block->getPlacementBarX0(), block->getPlacementBarY0(),
                                               block->getPlacementBarW(), block->getPlacementBarH(),
                                               toleranceStart, toleranceEnd, i, m_instrument);
        barView->init();
        strip->addBar(barView);
        block->nextBarPlacement();
    }
    // The scale uses the first scale slot and the last target; its label offset falls back to 0
    // without a loudness type.
    m_scaleView = std::make_shared<ScaleView>(
        block->getPlacementFirstScaleX0(), block->getPlacementFirstScaleY0(),
        block->getPlacementFirstScaleW(), block->getPlacementFirstScaleH(), getWidth(), getHeight(),
        fastFont10, scale, m_instrument->BarOrientation.getValue(), 0, type ? type->getScaleLabelOffset() : 0,
        0, target, true, true, false);
}

void LoudnessSumView::onResetPeakhold()
{
    for (ChannelBarView *strip : m_channelBars)
        strip->peakholdReset();
    m_instrument->resetOutputPeakHolds();
}

