/*
 * Draws one channel strip of a bar instrument and owns its BarView bars and three VramSprites: the
 * background with frame and label box, and the lit and unlit over lamps. init renders the sprites.
 * paintUpdate draws the whole background, then clears the bars' page spans and the remembered lamp
 * so everything is copied again. Each paintDynamic updates the held over state, restores and
 * rewrites the reading box, draws the lamp only when its state changed on that page, and forwards
 * to the bars. paintFast and the static paint calls only forward to the bars. init must run before
 * the background or lamps can appear.
 */
#include "instrumentview/channelbarview.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "instrumentview/barframe.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/barview.h"
#include "instrumentview/colorroles.h"
#include "view/fastfont.h"
#include "view/linuxfbdev.h"
#include "view/vramsprite.h"

#include <QPainter>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

const int labelBoxRole = 31;
const int overOnRole = 33;
const int overOffRole = 34;
const int frameRadius = 10;
const int innerRadius = 5;
// Marks at or below this distance produce no notch in the frame.
const int noNotchLimit = 9;
// In timed hold mode the over state drops once the timer's elapsed value passes this.
const int overHoldMicroseconds = 999999;
// Both readings joined by " / " keep at most this many characters.
const size_t maxJoinedReading = 19;

bool isManualOverHold()
{
    // In manual reset mode only resetMemory clears a held over state.
    return globalConfig.OverHoldTime.getValue() == OverHoldTimeTimeManualReset;
}

uint16_t *vramOf(const VramSprite *sprite)
{
    return sprite ? sprite->vram() : nullptr;
}

bool isDecimalNumber(const std::string &text)
{
    // Requires a dot and only digits, dots and signs: "12.5" passes, while "-3" and "1e3" do not,
    // so integers and other text are never rounded.
    return text.find('.') != std::string::npos
        && text.find_first_not_of("0123456789.-+") == std::string::npos;
}

QPen framePen(int role)
{
    return QPen(QBrush(ConfigManager::getQColorSchemeColor(role)), 1, Qt::SolidLine, Qt::SquareCap,
                Qt::BevelJoin);
}

} // namespace

// The sprites stay null until init. The empty lamp memory makes the first paintLamp on each page
// draw.
ChannelBarView::ChannelBarView(int x, int y, int width, int height, int channelIndex,
                               std::shared_ptr<BarInstrumentDimension> dimension,
                               bool overIndicatorEnabled)
    : Widget(x, y, width, height, nullptr)
    , m_channelIndex(channelIndex)
    , m_dimension(std::move(dimension))
    , m_orientation(0)
    , m_background(nullptr)
    , m_overOn(nullptr)
    , m_overOff(nullptr)
    , m_memory(false)
    , m_overIndicatorEnabled(overIndicatorEnabled)
    , m_overState(false)
    , m_lastOverSprite{}
    , m_noFrame(false)
{
}

// The strip owns its bars and sprites and deletes them here.
ChannelBarView::~ChannelBarView()
{
    for (BarView *bar : m_bars)
        delete bar;
    delete m_background;
    delete m_overOn;
    delete m_overOff;
}

bool ChannelBarView::mouseSlide(int, int)
{
    return false;
}

void ChannelBarView::resetMemory()
{
    for (BarView *bar : m_bars)
        bar->resetMemory();
    // In timed mode the timer clears the over state, so only manual mode needs it cleared here.
    if (isManualOverHold())
        m_overState = false;
}

int ChannelBarView::getOverOnColorRole()
{
    return overOnRole;
}

int ChannelBarView::getOverOffColorRole()
{
    return overOffRole;
}

void ChannelBarView::addBar(BarView *bar)
{
    if (bar)
        m_bars.push_back(bar);
}

void ChannelBarView::setMemory(bool memory)
{
    m_memory = memory;
    for (BarView *bar : m_bars)
        bar->setMemory(memory);
}

void ChannelBarView::peakholdReset()
{
    for (BarView *bar : m_bars)
        bar->m_peakHold.reset();
}

void ChannelBarView::setGain(bool gain)
{
    for (BarView *bar : m_bars)
        bar->m_useAltImage = gain;
}

void ChannelBarView::init(int orientation, int mark1, int mark2, int mark3)
{
    m_orientation = orientation;
    // The VRAM pointers are read before the deletes. Each is passed to the new sprite of the same
    // role.
    uint16_t *backgroundVram = vramOf(m_background);
    uint16_t *overOnVram = vramOf(m_overOn);
    uint16_t *overOffVram = vramOf(m_overOff);
    delete m_background;
    delete m_overOn;
    delete m_overOff;
    m_background = m_overOn = m_overOff = nullptr;
    // Forgets which lamp each page shows, so the new lamps are drawn.
    m_lastOverSprite = {};
    // Without dimensions no sprites exist. paintUpdate then draws no background, and paintDynamic
    // writes no readings.
    if (!m_dimension)
        return;

    const uint16_t key = ConfigManager::getSM502SchemeColor(backgroundRole);
    m_background = new VramSprite(m_width, m_height, key, backgroundVram);
    renderBackground(mark1, mark2, mark3);

    const int o = m_dimension->m_labelSize;
    // A horizontal lamp is the label width minus 2 pixels by the full height; a vertical one is
    // the full width by the label height.
    const int w = isHorizontal() ? o - 2 : m_width;
    const int h = isHorizontal() ? m_height : o;
    const QString label = getChannelLabel();
    m_overOn = createOverIndicator(ConfigManager::getQColorSchemeColor(getOverOnColorRole()), w, h,
                                   true, m_dimension->m_font, label, overOnVram);
    m_overOff = createOverIndicator(ConfigManager::getQColorSchemeColor(getOverOffColorRole()), w, h,
                                    false, m_dimension->m_font, label, overOffVram);
}

void ChannelBarView::renderBackground(int mark1, int mark2, int mark3)
{
    QPainter *painter = m_background->getPainter();
    // Painting is finished even without a painter, so the sprite is always closed.
    if (!painter) {
        m_background->finishPainting();
        return;
    }
    painter->fillRect(0, 0, m_width, m_height, ConfigManager::getQColorSchemeColor(backgroundRole));
    painter->setRenderHint(QPainter::Antialiasing, true);
    const int step = isHorizontal() ? 3 : 4;
    // Example: mark 40 gives notch 43 horizontally and 44 vertically; mark 9 gives 0 (no notch).
    auto notch = [step](int mark) { return mark <= noNotchLimit ? 0 : mark + step; };
    const int n1 = notch(mark1);
    const int n2 = notch(mark2);
    const int n3 = notch(mark3);
    const int o = m_dimension->m_labelSize;
    const int b = m_dimension->m_numericSize;
    const int header = m_dimension->getBarHeaderHeight();
    const int level = m_dimension->m_levelLength;
    // The frame around the bars: below the header of a vertical strip,
    // right of the label box of a horizontal one.
    const QRect frame = isHorizontal() ? QRect(b, 0, level, m_height)
                                       : QRect(0, header, m_width, level);
    // Puts the three notch depths into the first or the last three slots by orientation, in the
    // order first, third, second.
    auto path = [this](const QRect &r, int radius, int a, int bb, int c) {
        return isHorizontal()
            ? createBarFramePathPath(r.x(), r.y(), r.width(), r.height(), radius, a, c, bb, 0, 0, 0)
            : createBarFramePathPath(r.x(), r.y(), r.width(), r.height(), radius, 0, 0, 0, a, c, bb);
    };
    if (!m_noFrame) {
        painter->setPen(framePen(outerFrameRole));
        painter->setBrush(Qt::NoBrush);
        // The outer outline is inset 1 pixel with radius 10. The filled inner frame is inset 3
        // pixels with radius 5, and its notches are 2 pixels shallower, so 43 becomes 41 and 0
        // stays 0.
        painter->drawPath(path(frame.adjusted(1, 1, -1, -1), frameRadius, n1, n2, n3));
        auto inner = [](int n) { return n != 0 ? n - 2 : 0; };
        painter->setPen(framePen(innerFrameRole));
        painter->setBrush(ConfigManager::getQColorSchemeColor(innerFrameRole));
        painter->drawPath(path(frame.adjusted(3, 3, -3, -3), innerRadius, inner(n1), inner(n2),
                               inner(n3)));
    }
    if (b != 0) {
        // The label box is drawn only when the numeric size is nonzero. It sits left of the frame
        // on a horizontal strip and below the label area on a vertical one.
        const QRect box = isHorizontal() ? QRect(0, 0, b, m_height) : QRect(0, o, m_width, b);
        painter->setPen(framePen(labelBoxRole));
        painter->setBrush(ConfigManager::getQColorSchemeColor(labelBoxRole));
        painter->drawPath(createBarFramePathPath(box.x(), box.y(), box.width(), box.height(),
                                                 frameRadius, 0, 0, 0, 0, 0, 0));
    }
    m_background->finishPainting();
}

void ChannelBarView::paintStaticBackground()
{
    for (BarView *bar : m_bars)
        bar->paintStaticBackground();
}

void ChannelBarView::paintStaticForeground()
{
    for (BarView *bar : m_bars)
        bar->paintStaticForeground();
}

void ChannelBarView::paintFast()
{
    for (BarView *bar : m_bars)
        bar->paintFast();
}

void ChannelBarView::paintUpdate()
{
    if (m_background)
        m_background->draw(m_x0, m_y0);
    // Once the background is redrawn, the recorded spans and lamps of this page no longer show, so
    // they are reset.
    for (BarView *bar : m_bars)
        bar->resetPageSpans();
    m_lastOverSprite = {};
}

void ChannelBarView::updateOverState()
{
    const bool over = isOver();
    // Without hold, the state follows isOver each frame. With hold, every over frame restarts the
    // timer.
    if (!isOverHold()) {
        m_overState = over;
        return;
    }
    if (over) {
        m_overState = true;
        m_overTimer.start();
    }
    if (m_overState && !isManualOverHold() && m_overTimer.getElapsed() > overHoldMicroseconds)
        m_overState = false;
}

void ChannelBarView::paintLamp(int x, int y)
{
    // The lit lamp shows only while the indicator is enabled. The page index must fit the three
    // lamp slots.
    VramSprite *lamp = m_overState && m_overIndicatorEnabled ? m_overOn : m_overOff;
    if (!lamp || drawPageIndex < 0 || drawPageIndex > 2)
        return;
    if (lamp == m_lastOverSprite[size_t(drawPageIndex)])
        return;
    lamp->draw(x, y);
    m_lastOverSprite[size_t(drawPageIndex)] = lamp;
}

void ChannelBarView::paintDynamic()
{
    const std::string first = getFirstNumLabel();
    const std::string second = getSecondNumLabel();
    // The readings are fetched and the over state updated even when nothing can be drawn.
    updateOverState();
    if (m_dimension && m_background) {
        if (isHorizontal())
            paintHorizontalReadings(first, second);
        else
            paintVerticalReadings(first, second);
    }
    for (BarView *bar : m_bars)
        bar->paintDynamic();
}

void ChannelBarView::paintVerticalReadings(const std::string &first, const std::string &second)
{
    const int o = m_dimension->m_labelSize;
    const int b = m_dimension->m_numericSize;
    // Copies the label box back from the background at offset o, so old digits vanish before new
    // text is drawn.
    if (b > 0)
        m_background->drawPart(m_x0, m_y0 + o, m_width, b, 0, o);
    paintLamp(m_x0, m_y0);
    std::string text = first.empty() ? second : first;
    if (!first.empty() && !second.empty())
        text = (first + " / " + second).substr(0, maxJoinedReading);
    const uint16_t color = ConfigManager::getSM502SchemeColor(textRole);
    drawNumLabel(m_dimension->m_font, m_x0, m_y0 + o, m_width, b, color, text);
}

void ChannelBarView::paintHorizontalReadings(const std::string &first, const std::string &second)
{
    const int b = m_dimension->m_numericSize;
    const int hc = m_height;
    const int fh = m_dimension->m_font ? m_dimension->m_font->pixelSize() : 0;
    const int bars = int(m_bars.size());
    const int w = b - 2;
    if (b > 0)
        m_background->drawPart(m_x0, m_y0, b, hc, 0, 0);
    const uint16_t color = ConfigManager::getSM502SchemeColor(textRole);
    const FastFont *font = m_dimension->m_font;
    const int x = m_x0;
    const int y = m_y0;
    if (!first.empty() && !second.empty()) {
        if (bars == 3) {
            // Three bars: the first reading goes in a font-high top row, the second below it.
            // Example: height 60 and font 20 give a second box 20 high; height 50 gives 10, which
            // is under 20, so the box becomes 30.
            int h2 = hc - 2 * fh;
            if (h2 < fh)
                h2 = hc - fh;
            drawNumLabel(font, x, y, w, fh, color, first);
            drawNumLabel(font, x, y + fh, w, h2, color, second);
        } else {
            drawNumLabel(font, x, y, w, hc / 2, color, first);
            drawNumLabel(font, x, y + hc / 2, w, hc / 2, color, second);
        }
    } else if (bars == 2) {
        // One empty reading still takes half the height; drawNumLabel skips empty text.
        drawNumLabel(font, x, y, w, hc / 2, color, first);
        drawNumLabel(font, x, y + hc / 2, w, hc / 2, color, second);
    } else if (bars == 3) {
        drawNumLabel(font, x, y, w, fh, color, first);
        // The second reading is centred in the full height, below the first's top row.
        drawNumLabel(font, x, y, w, hc, color, second);
    } else {
        drawNumLabel(font, x, y, w, hc, color, first.empty() ? second : first);
    }
    // The lamp's x is the strip's right edge plus 2 minus the header height.
    paintLamp(m_x0 + m_width + 2 - m_dimension->getBarHeaderHeight(), m_y0);
}

std::string ChannelBarView::numLabelText(const FastFont *font, int w, const std::string &text)
{
    // Text longer than 4 characters or wider than w counts as too long.
    const bool tooLong = text.size() > 4 || (font && font->getTextWidth(text.c_str()) > w);
    if (!tooLong || !isDecimalNumber(text))
        return text;
    // Rounded half away from zero.
    const double rounded = std::round(std::strtod(text.c_str(), nullptr));
    const int whole = rounded >= INT_MAX ? INT_MAX : (rounded <= INT_MIN ? INT_MIN : int(rounded));
    return std::to_string(whole);
}

void ChannelBarView::drawNumLabel(const FastFont *font, int x, int y, int w, int h, uint16_t color,
                                  const std::string &text)
{
    // Nothing is drawn without a font, text or a draw buffer.
    if (!font || text.empty() || !drawBuffer)
        return;
    font->drawTextInBox(x, y, w, h, color, numLabelText(font, w, text).c_str(),
                        FastFont::AlignCenter, drawBuffer, framebufferDims);
}
