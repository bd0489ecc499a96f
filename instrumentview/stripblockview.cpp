/*
 * Base for bar instruments drawn as one block of channel strips plus a scale. A derived view calls
 * placeBlock to have the instrument compute its dimension, then fills m_channelBars and
 * m_scaleView. Each paint pass except paintUpdate is skipped while the dimension is missing or too
 * small, and otherwise goes to every strip; the two static passes then also run the base view's
 * version.
 */
#include "instrumentview/stripblockview.h"

#include "instrument/barinstrument.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/channelbarview.h"
#include "instrumentview/scaleview.h"

#include <cstdio>

StripBlockView::StripBlockView(int x, int y, int width, int height, BarInstrument *instrument)
    : InstrumentView(x, y, width, height, instrument),
      m_barInstrument(instrument)
{
}

StripBlockView::~StripBlockView()
{
    // The strips are held as raw pointers and deleted here; the scale is shared, so reset only
    // drops this view's reference.
    for (ChannelBarView *strip : m_channelBars)
        delete strip;
    m_scaleView.reset();
}

std::shared_ptr<BarInstrumentDimension> StripBlockView::dimension() const
{
    // Null when the instrument has no dimension or its dimension is not a BarInstrumentDimension.
    return std::dynamic_pointer_cast<BarInstrumentDimension>(m_barInstrument->m_barInstrumentDimension);
}

bool StripBlockView::placeBlock(int x, int y, int width, int height, const char *viewName)
{
    m_barInstrument->initBarInstrumentDimension(x, y, width, height);
    const std::shared_ptr<BarInstrumentDimension> block = dimension();
    // A missing dimension fails without printing a message.
    if (!block)
        return false;
    if (!block->isLargeEnough()) {
        std::printf("%s: barInstrumentDimension not possible\n", viewName);
        std::fflush(stdout);
        return false;
    }
    return true;
}

bool StripBlockView::isUsable() const
{
    const std::shared_ptr<BarInstrumentDimension> block = dimension();
    return block && block->isLargeEnough();
}

void StripBlockView::paintStaticBackground()
{
    if (!isUsable())
        return;
    for (ChannelBarView *strip : m_channelBars)
        strip->paintStaticBackground();
    InstrumentView::paintStaticBackground();
}

void StripBlockView::paintStaticForeground()
{
    if (!isUsable())
        return;
    for (ChannelBarView *strip : m_channelBars)
        strip->paintStaticForeground();
    InstrumentView::paintStaticForeground();
}

void StripBlockView::paintDynamic()
{
    if (!isUsable())
        return;
    for (ChannelBarView *strip : m_channelBars)
        strip->paintDynamic();
}

void StripBlockView::paintFast()
{
    if (!isUsable())
        return;
    for (ChannelBarView *strip : m_channelBars)
        strip->paintFast();
}

void StripBlockView::paintUpdate()
{
    // Runs even when the block is unusable, unlike the other passes.
    InstrumentView::paintUpdate();
    for (ChannelBarView *strip : m_channelBars)
        strip->paintUpdate();
    if (m_scaleView)
        m_scaleView->paintUpdate();
}

bool StripBlockView::isTooSmall()
{
    const std::shared_ptr<BarInstrumentDimension> block = dimension();
    // Without a dimension, the decision falls back to the base view.
    return block ? !block->isLargeEnough() : InstrumentView::isTooSmall();
}
