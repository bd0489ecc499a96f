/*
 * Lays out and paints the loudness-range instrument. The constructor sets up the bar dimension
 * and, when it is large enough, build() creates the scale, the range strip with its bar, and in
 * relative magic-eye modes an integrated strip. It also creates the round indicator sprite and, in
 * the numeric relative mode, a glyph font. Every paint step does nothing while the dimension is
 * unusable. paintDynamic updates strips and scale, then in relative modes draws the integrated
 * mark and the range box at the mark's stored position. The view deletes its strips, sprite and
 * font.
 */
#include "instrumentview/lraview.h"

#include "config/configmanager.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/meterscale.h"
#include "instrument/lrainstrument.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/colorroles.h"
#include "instrumentview/lrabarview.h"
#include "instrumentview/lrachannelbarview.h"
#include "instrumentview/lraintegratedchannelbarview.h"
#include "instrumentview/scaleview.h"
#include "view/sm502instructionemulation.h"
#include "view/vramglyphfont.h"
#include "view/vramsprite.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const int numberRole = 21;
const int boxIndex = 1;
const int indicatorSize = 13;
// The mark is left out this near either end of the scale.
const int markMargin = 13;
// Only these characters are rendered into the numeric font, so the range text it draws may hold
// only digits and a point.
const char *const rangeGlyphs = ".0123456789";

// The distance of a level from the scale's upper end; a level not measured
// yet (NaN) lies at the lower end, as minus infinity does.
int positionOf(const MeterScale *scale, float db, int length)
{
    return scale->dbToPosition(std::isnan(db) ? -INFINITY : db, length);
}

} // namespace

LraView::LraView(int x, int y, int width, int height, LraInstrument *instrument)
    : InstrumentView(x, y, width, height, instrument),
      m_instrument(instrument)
{
    instrument->initBarInstrumentDimension(x, y, width, height);
    // Parts are laid out only where they fit: a view too small for its
    // instrument draws none of them anyway.
    if (isUsable())
        build(*dimension());
}

LraView::~LraView()
{
    // Strips, sprite and font are raw pointers owned here; the scale view is shared and only
    // released.
    for (ChannelBarView *channel : m_channelBars)
        delete channel;
    delete m_integratedIndicator;
    delete m_numericFont;
    m_scaleView.reset();
}

std::shared_ptr<BarInstrumentDimension> LraView::dimension() const
{
    // A dimension of any other type casts to null, which isUsable treats as unusable.
    return std::dynamic_pointer_cast<BarInstrumentDimension>(m_instrument->m_barInstrumentDimension);
}

bool LraView::isUsable() const
{
    const std::shared_ptr<BarInstrumentDimension> dim = dimension();
    return dim && dim->isLargeEnough();
}

bool LraView::isHorizontal() const
{
    return m_instrument->BarOrientation.getValue() == BarOrientationHorizontal;
}

void LraView::build(BarInstrumentDimension &dim)
{
    const std::shared_ptr<BarInstrumentDimension> shared = dimension();
    dim.startPlacement();
    const LoudnessType *type = m_instrument->loudnessType();
    const int labelOffset = type ? type->getScaleLabelOffset() : 0;
    const bool horizontal = isHorizontal();
    const bool relative = m_instrument->isMagicEyeRelative();
    const MeterScale *scale = m_instrument->meterScale();
    const int sx = dim.getPlacementFirstScaleX0();
    const int sy = dim.getPlacementFirstScaleY0();
    const int sw = dim.getPlacementFirstScaleW();
    const int sh = dim.getPlacementFirstScaleH();
    int target = 0;
    // The target is marked only in relative modes with both a scale and a loudness type; otherwise
    // it stays 0 and all notches go there.
    if (relative && scale && type)
        target = positionOf(scale, float(type->getHeadroom()), horizontal ? sw : sh);
    m_scaleView = std::make_shared<ScaleView>(sx, sy, sw, sh, getWidth(), getHeight(), dim.m_font, scale,
                                              horizontal ? 1 : 0, 0, labelOffset, 0, target, true, true,
                                              true);

    const int cx = dim.getPlacementChannelBarX0();
    const int cy = dim.getPlacementChannelBarY0();
    const int cw = dim.getPlacementChannelBarW();
    const int ch = dim.getPlacementChannelBarH();
    auto *range = new LraChannelBarView(cx, cy, cw, ch, 0, shared, m_instrument);
    range->init(target);
    m_channelBars.push_back(range);
    // The integrated strip covers the scale's area, inset one pixel across it, and is pushed
    // second, so the range strip stays front() for the mark and the box.
    if (relative) {
        const ScaleView &s = *m_scaleView;
        auto *integrated = horizontal
            ? new LraIntegratedChannelBarView(cx, s.m_y0 + 1, cw, s.m_height - 2,
                                              LoudnessInstrument::IntegratedOutput, shared, m_instrument)
            : new LraIntegratedChannelBarView(s.m_x0 + 1, cy, s.m_width - 2, ch,
                                              LoudnessInstrument::IntegratedOutput, shared, m_instrument);
        integrated->init(target);
        m_channelBars.push_back(integrated);
    }

    const int bw = dim.getPlacementBarW();
    const int bh = dim.getPlacementBarH();
    // The bar is one pixel narrower than its placement slot.
    range->addBar(new LraBarView(dim.getPlacementBarX0(), dim.getPlacementBarY0(), bw - 1, bh, m_instrument));
    m_integratedIndicator = createIntegratedIndicator(
        ConfigManager::getSM502InstrumentColor(m_instrument->CenterRangeColorIndex.value));
    // The size is 40% of the smaller bar side, at least 12 pixels: a 60 by 300 bar gives 24, a
    // 20-pixel-wide bar gives 12.
    if (m_instrument->Mode.getValue() == LraModeMagicEyeRelativeNumeric)
        m_numericFont = createVramGlyphFont(ConfigManager::getQColorSchemeColor(numberRole),
                                            fromRgb565(ConfigManager::getSM502InstrumentColor(boxIndex)),
                                            std::max(12, std::min(bh, bw) * 8 / 20), rangeGlyphs);
}

VramSprite *LraView::createIntegratedIndicator(uint16_t color)
{
    // The square is filled with the scheme's background colour, the same colour handed to the
    // sprite, and the circle is 12 pixels across so it fits the 13-pixel square with antialiasing.
    auto *sprite = new VramSprite(indicatorSize, indicatorSize, ConfigManager::getSM502SchemeColor(backgroundRole));
    if (QPainter *painter = sprite->getPainter()) {
        painter->fillRect(0, 0, indicatorSize, indicatorSize, ConfigManager::getQColorSchemeColor(backgroundRole));
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(fromRgb565(color)));
        painter->drawEllipse(QRectF(0, 0, indicatorSize - 1, indicatorSize - 1));
    }
    // finishPainting runs even when no painter was available.
    sprite->finishPainting();
    return sprite;
}

void LraView::paintStaticBackground()
{
    InstrumentView::paintStaticBackground();
    if (!isUsable())
        return;
    for (ChannelBarView *channel : m_channelBars)
        channel->paintStaticBackground();
}

void LraView::paintStaticForeground()
{
    InstrumentView::paintStaticForeground();
    if (!isUsable())
        return;
    for (ChannelBarView *channel : m_channelBars)
        channel->paintStaticForeground();
}

void LraView::paintFast()
{
    if (!isUsable())
        return;
    for (ChannelBarView *channel : m_channelBars)
        channel->paintFast();
}

void LraView::paintUpdate()
{
    InstrumentView::paintUpdate();
}

void LraView::paintDynamic()
{
    if (!isUsable() || m_channelBars.empty() || !m_scaleView)
        return;
    // Strips are updated before the scale, and the mark and box are drawn last so they lie over
    // both.
    for (ChannelBarView *channel : m_channelBars) {
        channel->paintUpdate();
        channel->paintDynamic();
    }
    m_scaleView->paintUpdate();
    if (!m_instrument->isMagicEyeRelative() || !m_instrument->meterScale())
        return;
    paintIntegratedMark();
    if (m_numericFont)
        paintRangeBox();
}

void LraView::paintIntegratedMark()
{
    const float integrated = m_instrument->getIntegratedDb();
    const MeterScale *scale = m_instrument->meterScale();
    const ScaleView &s = *m_scaleView;
    const int offset = s.baseLineOffset();
    const ChannelBarView &range = *m_channelBars.front();
    const uint16_t color = ConfigManager::getSM502InstrumentColor(m_instrument->CenterRangeColorIndex.value);
    if (isHorizontal()) {
        // Horizontally the upper end is at the right, so q turns the distance from that end into
        // an offset from the scale's left edge: scale width 200 and distance 50 give q 150. It is
        // then clamped to 0 and to the view width minus 1.
        int q = std::max(s.m_width - positionOf(scale, integrated, s.m_width), 0);
        if (q >= m_width)
            q = m_width - 1;
        // The mark position is stored before the margin check, so paintRangeBox still follows it
        // in a frame where the mark itself is left out.
        m_markX = s.m_x0 + q;
        m_markY = s.m_y0 + offset;
        if (m_markX <= s.m_x0 + markMargin || m_markX >= s.m_x0 + s.m_width - markMargin)
            return;
        // The sprite sits one pixel below the base line, and a two-pixel line runs from the base
        // line to the range strip's far edge.
        m_integratedIndicator->drawKeyedCentered(m_markX, m_markY + 1);
        const int bottom = range.m_y0 + range.m_height - 1;
        drawLine(m_markX, m_markY, m_markX, bottom, color);
        drawLine(m_markX + 1, m_markY, m_markX + 1, bottom, color);
        return;
    }
    // Vertically the distance from the upper end is directly the offset from the scale's top.
    int p = std::max(positionOf(scale, integrated, s.m_height), 0);
    if (p >= m_height)
        p = m_height - 1;
    m_markX = s.m_x0 + offset + 1;
    m_markY = s.m_y0 + p;
    if (m_markY <= s.m_y0 + markMargin || m_markY >= s.m_y0 + s.m_height - markMargin)
        return;
    m_integratedIndicator->drawKeyedCentered(m_markX, m_markY + 1);
    const int right = range.m_x0 + range.m_width - 1;
    drawLine(m_markX, m_markY, right, m_markY, color);
    drawLine(m_markX, m_markY + 1, right, m_markY + 1, color);
}

void LraView::paintRangeBox()
{
    const char *text = m_instrument->getLraText();
    const ChannelBarView &range = *m_channelBars.front();
    // Nothing is drawn for an empty range text or a strip without a bar.
    if (!text[0] || range.m_bars.empty())
        return;
    const int tw = m_numericFont->getTextWidth(text);
    const int fh = m_numericFont->pixelSize();
    // The box is three pixels wider than the text, which is drawn two pixels in and one up.
    const int boxWidth = tw + 3;
    const uint16_t box = ConfigManager::getSM502InstrumentColor(boxIndex);
    const BarView &bar = *range.m_bars.front();
    if (isHorizontal()) {
        // The box centres on the mark across the bar: mark x 100 and text width 20 give a box from
        // 88 to 110 with text from 90. It is skipped when it would touch or cross either bar end.
        const int bx = m_markX - 2 - tw / 2;
        const int by = range.m_y0 - fh / 2 + range.m_height / 2;
        if (bx <= bar.m_x0 || bx + boxWidth >= bar.m_x0 + bar.m_width)
            return;
        fillRect(bx, by, boxWidth, fh, box);
        m_numericFont->drawText(bx + 2, by - 1, text);
        return;
    }
    // Vertically the box centres on the mark's height and the text centres across the range strip.
    const int by = m_markY - fh / 2;
    const int tx = range.m_x0 - tw / 2 + range.m_width / 2;
    if (by <= bar.m_y0 || by + fh >= bar.m_y0 + bar.m_height)
        return;
    fillRect(tx - 2, by, boxWidth, fh, box);
    m_numericFont->drawText(tx, by - 1, text);
}
