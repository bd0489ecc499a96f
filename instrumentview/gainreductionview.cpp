/*
 * At construction, builds one channel strip per instrument bar, each holding one
 * GainReductionBarView, plus one scale, all placed by the instrument's bar dimension. The paint
 * passes reach the strips only while that dimension exists and is large enough. The view deletes
 * the strips it made.
 */
#include "instrumentview/gainreductionview.h"

#include "instrument/gainreductioninstrument.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/gainreductionbarview.h"
#include "instrumentview/gainreductionchannelbarview.h"
#include "instrumentview/scaleview.h"

namespace {

std::shared_ptr<BarInstrumentDimension> dimensionOf(const GainReductionInstrument *instrument)
{
    // This is null when the instrument's dimension is not a BarInstrumentDimension, and callers
    // treat that like a block that is too small.
    return std::dynamic_pointer_cast<BarInstrumentDimension>(instrument->m_barInstrumentDimension);
}

} // namespace

GainReductionView::GainReductionView(int x, int y, int width, int height,
                                     GainReductionInstrument *instrument)
    : InstrumentView(x, y, width, height, instrument),
      m_instrument(instrument)
{
    instrument->initBarInstrumentDimension(x, y, width, height);
    const int n = instrument->getBarCount();
    const std::shared_ptr<BarInstrumentDimension> dim = dimensionOf(instrument);
    // Returning here builds no strips and leaves m_scaleView null.
    if (!dim || !dim->isLargeEnough())
        return;
    // startPlacement resets a cursor and nextBarPlacement advances it, so each strip's and bar's
    // coordinates must be read before the advance.
    dim->startPlacement();
    for (int i = 0; i < n; ++i) {
        auto *channel = new GainReductionChannelBarView(
            dim->getPlacementChannelBarX0(), dim->getPlacementChannelBarY0(),
            dim->getPlacementChannelBarW(), dim->getPlacementChannelBarH(), i, dim, instrument);
        channel->init(0, 0);
        m_channelBars.push_back(channel);
        // Index i is both the strip's channel index and the bar's meter index.
        auto *bar = new GainReductionBarView(dim->getPlacementBarX0(), dim->getPlacementBarY0(),
                                             dim->getPlacementBarW(), dim->getPlacementBarH(), 0,
                                             0, i, instrument);
        bar->init();
        channel->addBar(bar);
        dim->nextBarPlacement();
    }
    // A vertical scale whatever the bars' orientation.
    m_scaleView = std::make_shared<ScaleView>(
        dim->getPlacementFirstScaleX0(), dim->getPlacementFirstScaleY0(),
        dim->getPlacementFirstScaleW(), dim->getPlacementFirstScaleH(), dim->m_width,
        dim->m_height, dim->m_font, instrument->getScale(), 0, 0, 0, 0, 0, true, true, false);
}

GainReductionView::~GainReductionView()
{
    // Only the strips are deleted here; the bars handed to them through addBar are not.
    for (ChannelBarView *channel : m_channelBars)
        delete channel;
}

bool GainReductionView::isLargeEnough() const
{
    const std::shared_ptr<BarInstrumentDimension> dim = dimensionOf(m_instrument);
    return dim && dim->isLargeEnough();
}

void GainReductionView::paintStaticBackground()
{
    if (!isLargeEnough())
        return;
    for (ChannelBarView *channel : m_channelBars)
        channel->paintStaticBackground();
    InstrumentView::paintStaticBackground();
}

void GainReductionView::paintStaticForeground()
{
    if (!isLargeEnough())
        return;
    for (ChannelBarView *channel : m_channelBars)
        channel->paintStaticForeground();
    InstrumentView::paintStaticForeground();
}

void GainReductionView::paintDynamic()
{
    if (!isLargeEnough())
        return;
    for (ChannelBarView *channel : m_channelBars)
        channel->paintDynamic();
}

void GainReductionView::paintFast()
{
    if (!isLargeEnough())
        return;
    for (ChannelBarView *channel : m_channelBars)
        channel->paintFast();
}

void GainReductionView::paintUpdate()
{
    // This pass skips the size test, because an empty strip list and the null check make it do
    // nothing beyond the base update.
    InstrumentView::paintUpdate();
    for (ChannelBarView *channel : m_channelBars)
        channel->paintUpdate();
    if (m_scaleView)
        m_scaleView->paintUpdate();
}
