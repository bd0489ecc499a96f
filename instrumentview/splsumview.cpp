/*
 * Builds an SPL sum view. The constructor places the "SPL" block, and only if that succeeds does
 * createBars fill it. createBars reads geometry from the block's placement cursor in a fixed
 * order: startPlacement, then the strip and bar rectangles, nextBarPlacement, and finally the
 * first scale's rectangle. The scale is created even when the bar is switched off.
 */
#include "instrumentview/splsumview.h"

#include "config/loudnesstype/loudnesstype.h"
#include "instrument/meterscalelookup.h"
#include "instrument/splsumbarconfig.h"
#include "instrument/splsuminstrument.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/scaleposition.h"
#include "instrumentview/scaleview.h"
#include "instrumentview/splsumbarview.h"
#include "instrumentview/splsumchannelbarview.h"

#include <cstdio>

SplSumView::SplSumView(int x, int y, int width, int height, SplSumInstrument *instrument)
    : StripBlockView(x, y, width, height, instrument),
      m_instrument(instrument)
{
    if (placeBlock(x, y, width, height, "SPL"))
        createBars();
}

void SplSumView::createBars()
{
    const LoudnessType *type = m_instrument->loudnessType();
    const std::shared_ptr<BarInstrumentDimension> block = dimension();
    if (!type || !block)
        return;
    const int labelOffset = type->getScaleLabelOffset();
    // Writes the label offset to standard output on every build.
    std::printf("SplSumView::createBars ----> labelOffset = %i\n", labelOffset);
    std::fflush(stdout);
    const MeterScale *scale = findMeterScale(type->ScaleName.getValue());
    block->startPlacement();
    const int orientation = m_instrument->BarOrientation.getValue();
    // The length runs along the bar's direction: its width when horizontal, its height when
    // vertical.
    const int length = orientation == BarOrientationHorizontal ? block->getPlacementBarW()
                                                                : block->getPlacementBarH();
    const SplSumBarConfig *config = m_instrument->getBarConfig();
    const ::BarAttribute *bar = config->barAttributeAt(0);
    if (bar && bar->BargraphEnabled.value) {
        // The strip's notch marks the loudness type's headroom level, in pixels along the bar.
        const int target = scalePosition(scale, float(type->getHeadroom()), length);
        auto *strip = new SplSumChannelBarView(block->getPlacementChannelBarX0(), block->getPlacementChannelBarY0(),
                                               block->getPlacementChannelBarW(), block->getPlacementChannelBarH(),
                                               0, block, m_instrument);
        strip->init(target);
        m_channelBars.push_back(strip);
        // Counted from the full-scale end. With length 400 and the indicator level at pixel 300,
        // operationStart is 100.
        const int operationStart =
            length - scalePosition(scale, float(config->OperationIndicatorArea.value), length);
        auto *barView = new SplSumBarView(block->getPlacementBarX0(), block->getPlacementBarY0(),
                                          block->getPlacementBarW(), block->getPlacementBarH(), operationStart, 0,
                                          0, m_instrument);
        barView->init();
        strip->addBar(barView);
        block->nextBarPlacement();
    }
    // The label offset is used as the scale's level adjustment. The highlight covers the pixels up
    // to 78 dB, counted from the full-scale end, with labels shown and long ticks.
    m_scaleView = std::make_shared<ScaleView>(
        block->getPlacementFirstScaleX0(), block->getPlacementFirstScaleY0(), block->getPlacementFirstScaleW(),
        block->getPlacementFirstScaleH(), getWidth(), getHeight(), block->m_font, scale, orientation, 0, labelOffset,
        0, scalePosition(scale, MarkedLevel, length), true, true, false);
}

