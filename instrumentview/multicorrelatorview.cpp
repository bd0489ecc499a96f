/*
 * Draws a multicorrelator in one of three forms. A stereo group delegates its size test, update
 * and dynamic passes to an owned StereoCorrelatorBarView. LFE mode on a group with an LFE channel
 * shows one vertical bar per other channel. Any other case draws the square loudspeaker layout,
 * with correlation scales chosen from a table by channel-mode type, plus connector lines in the
 * static foreground. paintLfeLayout records the bar positions in m_lfeBars during the static
 * background pass, and drawLfe reads them on each dynamic pass, so the static background must be
 * painted first. repaint enlarges the base's radius before anything uses it.
 */
#include "instrumentview/multicorrelatorview.h"

#include "config/configmanager.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/multicorrelatorinstrument.h"
#include "instrumentview/colorroles.h"
#include "instrumentview/stereocorrelatorbarview.h"
#include "view/fastfont.h"
#include "view/linuxfbdev.h"
#include "view/sm502instructionemulation.h"

#include "config/channelmode/channelmode.h"

namespace {

const int layoutSquareRole = 3;
const int lfeFrameRole = 17;
const int lfeLabelRole = 21;
const uint16_t connectorColor = 0x001F;
// The channel-mode type whose extra scales are the table rows with minType 7 and which alone gets
// the extra connector lines.
const int sevenOneDdType = 7;

// One correlation scale of the loudspeaker layout, in drawing order.
struct CorrelatorPlace
{
    // Index passed to getSsaCorrDat for this scale's value.
    int correlator;
    int minType; // drawn for channel-mode types minType..maxType
    int maxType;
    // side, anchor, tickSide and the percentages of the radius go straight to drawCorrelator.
    // frameRole is the scheme role of the scale's frame.
    int side;
    int anchor;
    int tickSide;
    int lengthPercent;
    int offsetPercent;
    int frameRole;
};

using B = SsaMcBaseView;
// Rows are drawn in this order and filtered by the type range. Types 0 to 3 draw the five rows
// with minType 0, types 4 to 6 draw ten rows, type 7 draws all seventeen, and any other type draws
// none.
const CorrelatorPlace correlatorPlaces[] = {
    {11, 7, 7, B::SideLeft, B::AnchorUp, B::TicksLeft, 32, 1, 16},         // L - LSS
    {12, 7, 7, B::SideLeft, B::AnchorDown, B::TicksLeft, 32, 1, 16},       // LSS - LS
    {13, 7, 7, B::SideLeft, B::AnchorUp, B::TicksLeft, 22, -27, 16},       // C - LSS
    {14, 7, 7, B::SideRight, B::AnchorUp, B::TicksRight, 32, 1, 16},       // R - RSS
    {15, 7, 7, B::SideRight, B::AnchorDown, B::TicksRight, 32, 1, 16},     // RSS - RS
    {16, 7, 7, B::SideRight, B::AnchorUp, B::TicksRight, 22, -27, 16},     // C - RSS
    {17, 7, 7, B::SideBottom, B::AnchorCentre, B::TicksUp, 72, -22, 16},   // LSS - RSS
    {0, 0, 7, B::SideTop, B::AnchorCentre, B::TicksDown, 72, -7, 16},      // L - R
    {4, 0, 7, B::SideTop, B::AnchorLeft, B::TicksUp, 32, 7, 17},           // L - C
    {5, 0, 7, B::SideTop, B::AnchorRight, B::TicksUp, 32, 7, 17},          // C - R
    {1, 0, 7, B::SideLeft, B::AnchorCentre, B::TicksRight, 72, -7, 16},    // L - LS
    {2, 0, 7, B::SideRight, B::AnchorCentre, B::TicksLeft, 72, -7, 16},    // R - RS
    {3, 4, 7, B::SideBottom, B::AnchorCentre, B::TicksUp, 72, -7, 16},     // LS - RS
    {6, 4, 7, B::SideLeft, B::AnchorCentre, B::TicksRight, 32, -50, 16},   // L - RS
    {8, 4, 7, B::SideLeft, B::AnchorCentre, B::TicksLeft, 32, -85, 16},    // C - LS
    {9, 4, 7, B::SideRight, B::AnchorCentre, B::TicksRight, 32, -85, 16},  // C - RS
    {7, 4, 7, B::SideRight, B::AnchorCentre, B::TicksLeft, 32, -50, 16},   // R - LS
};

// The correlator radius of the layout is this much larger than the
// loudspeaker radius.
const float correlatorRadiusFactor = 1.15f;

} // namespace

// Whether the view is stereo is decided once, here. The bar covers the whole view rectangle.
MulticorrelatorView::MulticorrelatorView(int x0, int y0, int width, int height,
                                         MulticorrelatorInstrument *instrument)
    : SsaMcBaseView(x0, y0, width, height, instrument),
      m_instrument(instrument)
{
    if (instrument->isStereo())
        m_stereoBar = new StereoCorrelatorBarView(x0, y0, width, height, instrument);
}

// The view owns the stereo bar.
MulticorrelatorView::~MulticorrelatorView()
{
    delete m_stereoBar;
}

// After the base computes the loudspeaker radius, both the integer and float radius are scaled by
// the correlator factor; the integer one is truncated toward zero.
void MulticorrelatorView::repaint()
{
    SsaMcBaseView::repaint();
    m_size = int(float(m_size) * correlatorRadiusFactor);
    m_sizeF = m_sizeF * correlatorRadiusFactor;
}

bool MulticorrelatorView::isTooSmall()
{
    return m_stereoBar ? m_stereoBar->isTooSmall() : InstrumentView::isTooSmall();
}

// Any mode other than Normal counts as LFE mode.
bool MulticorrelatorView::isLfeMode() const
{
    return m_instrument->Mode.getValue() != MulticorrelatorModeNormal;
}

// LFE mode on a group without an LFE channel falls through to the normal layout. The stereo form
// paints no frame or speakers here.
void MulticorrelatorView::paintStaticBackground()
{
    if (isLfeMode() && m_instrument->hasLfe())
        paintLfeLayout();
    else if (!m_stereoBar) {
        paintStaticBackgroundFrame();
        drawAllSpeaker();
    }
    InstrumentView::paintStaticBackground();
}

// Fills the top strip, the left strip, the layout square of side 2r centred on (m_cx, m_cy) in its
// own colour, then the right and bottom strips.
void MulticorrelatorView::paintStaticBackgroundFrame()
{
    const uint16_t background = ConfigManager::getSM502SchemeColor(backgroundRole);
    const int r = m_size;
    fillRect(m_x0, m_y0, m_width, m_cy - r - m_y0, background);
    fillRect(m_x0, m_cy - r, m_cx - r - m_x0, 2 * r, background);
    fillRect(m_cx - r, m_cy - r, 2 * r, 2 * r, ConfigManager::getSM502SchemeColor(layoutSquareRole));
    fillRect(m_cx + r, m_cy - r, m_x0 + m_width - m_cx - r, m_y0 + m_height - m_cy + r, background);
    fillRect(m_x0, m_cy + r, m_width, m_y0 + m_height - m_cy - r, background);
}

// The bars are rebuilt on every static background pass. With n channels, one of which is LFE, n -
// 1 bars are spaced d = width / (n - 1) apart. For example, width 300 and n = 6 give d = 60 and
// bars at x0 + 30, 90, 150, 210 and 270.
void MulticorrelatorView::paintLfeLayout()
{
    m_lfeBars.clear();
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    AudioGroup *group = m_instrument->getAudioGroup();
    const int n = queries && group ? queries->getChannelCount(group) : 0;
    // With fewer than two channels there are no bars, and m_lfeBars stays empty.
    if (n < 2)
        return;
    const ChannelMode *mode = queries->getChannelMode(group);
    const uint16_t color = ConfigManager::getSM502SchemeColor(lfeLabelRole);
    const int d = m_width / (n - 1);
    int x = m_x0 + d / 2;
    QByteArray lfeLabel;
    for (int i = 0; i < n; ++i) {
        const QByteArray label = queries->getUserChannelLabel(group, i).toLatin1();
        // The LFE channel gets no bar; its user label is kept for the centred text at the bottom.
        if (mode && QLatin1String(mode->getLogicalChannelLabel(i)) == QLatin1String("LFE")) {
            lfeLabel = label;
            continue;
        }
        // Labels need both the font and the draw buffer, but each bar is recorded even without
        // them.
        if (fastFont10 && drawBuffer) {
            const int w = fastFont10->getTextWidth(label.constData());
            fastFont10->drawMultiLineText(x - w / 2, m_y0 + 8, w + 1, 15, color, label.constData(),
                                          FastFont::AlignCenter, drawBuffer, framebufferDims);
        }
        m_lfeBars.push_back({x, m_y0 + 30, m_height - 60, i});
        x += d;
    }
    if (fastFont10 && drawBuffer)
        fastFont10->drawMultiLineText(m_x0 + m_width / 2 - 30, m_y0 + m_height - 20, 60, 15, color,
                                      lfeLabel.constData(), FastFont::AlignCenter, drawBuffer,
                                      framebufferDims);
}

void MulticorrelatorView::paintDynamic()
{
    if (isLfeMode())
        drawLfe();
    else if (m_stereoBar)
        drawAllStereoCorrelators();
    else
        drawAllMultiCorrelators();
}

void MulticorrelatorView::paintUpdate()
{
    InstrumentView::paintUpdate();
    if (m_stereoBar)
        m_stereoBar->paintUpdate();
}

void MulticorrelatorView::drawAllStereoCorrelators()
{
    m_stereoBar->paintDynamic();
}

// The raw value is shifted left by 8 through an unsigned type, so the shift is defined for
// negative values; the top 8 bits are dropped.
void MulticorrelatorView::drawAllMultiCorrelators()
{
    const int type = getChannelModeType();
    for (const CorrelatorPlace &place : correlatorPlaces) {
        if (type < place.minType || type > place.maxType)
            continue;
        const int value = int(uint32_t(m_instrument->getSsaCorrDat(place.correlator)) << 8);
        drawCorrelator(place.side, place.anchor, place.tickSide, place.lengthPercent, 7,
                       place.offsetPercent, value, place.frameRole);
    }
}

// Each bar is redrawn whole: background, then top, middle and bottom lines and the left edge. The
// bottom uses 2 * (height / 2), so an odd height of 101 puts it at y + 100.
void MulticorrelatorView::drawLfe()
{
    const uint16_t background = ConfigManager::getSM502SchemeColor(backgroundRole);
    const uint16_t frame = ConfigManager::getSM502SchemeColor(lfeFrameRole);
    for (const LfeBar &bar : m_lfeBars) {
        const int v = m_instrument->getLfeCorrDat(bar.channel);
        const int w = 14 * m_size / 100;
        const int l = bar.x - w / 2;
        const int m = bar.y + bar.height / 2;
        const int b = bar.y + 2 * (bar.height / 2);
        fillRect(l, bar.y, w, bar.height, background);
        drawLine(l, bar.y, l + w, bar.y, frame);
        drawLine(l, m, l + w, m, frame);
        drawLine(l, b, l + w, b, frame);
        drawLine(l, bar.y, l, b, frame);
        // The value is shifted into the top of a 32-bit word and scaled by 2^-31 into [-1, 1),
        // times half the height. For example, a shifted value of 2^30 with height 100 gives 25
        // pixels up from the middle.
        const int length = int(float(int32_t(uint32_t(v) << 8)) * (1.0f / 2147483648.0f)
                               * float(bar.height) * 0.5f);
        // Dead zone of w / 32 pixels. With m_size 200, w = 28 and z = 0, so any non-zero length
        // shows as a bar.
        const int z = int(float(w) * 0.03125f);
        if (length > z)
            fillRect(l, m - length, w, length, ConfigManager::getSM502SchemeColor(positiveRole));
        else if (length < -z)
            fillRect(l, m, w, -length, ConfigManager::getSM502SchemeColor(negativeRole));
        else
            fillRect(l, m - 1, w, 2, ConfigManager::getSM502SchemeColor(neutralRole));
    }
}

// p(k) is k percent of the float radius, truncated. With m_sizeF 200, p(40) = 80, so top = cy -
// 80; b = 7 % of m_size = 14, and d = top - 28.
std::vector<MulticorrelatorView::Line> MulticorrelatorView::connectorLines() const
{
    if (isLfeMode() || m_stereoBar)
        return {};
    const float rf = m_sizeF;
    const auto p = [rf](int k) { return int(double(rf * float(k)) / 100.0); };
    const int cx = m_cx;
    const int cy = m_cy;
    const int b = 7 * m_size / 100;
    const int b2 = b / 2;
    const int top = cy - p(40);
    const int bot = cy + p(40);
    const int d = top - 2 * b;
    std::vector<Line> lines = {
        {cx - p(50), top, cx - p(50), d},
        {cx - p(50), d, cx - p(50) - b, d - b},
        {cx - p(14), top, cx - p(14), d},
        {cx + p(14), top, cx + p(14), d},
        {cx, d, cx, d - 2 * b},
        {cx - p(14), d, cx + p(14), d},
        {cx + p(50), top, cx + p(50), d},
        {cx + p(50), d, cx + p(50) + b, d - b},
        {cx - p(50), bot, cx - p(50), bot + 2 * b + b2},
        {cx - p(50), bot + 2 * b + b2, cx - p(50) + b, bot + 2 * b + 2 * b2},
        {cx - p(14), bot, cx - p(14), bot + b},
        {cx - p(14), bot + b, cx - p(14) - b, bot + b + b2},
        {cx + p(14), bot, cx + p(14), bot + b},
        {cx + p(14), bot + b, cx + p(14) + b, bot + b + b2},
        {cx + p(50), bot, cx + p(50), bot + 2 * b + b2},
        {cx + p(50), bot + 2 * b + b2, cx + p(50) - b, bot + 2 * b + 2 * b2},
    };
    // Other types get the 16 lines above; the matching type adds 14 more, for 30.
    if (getChannelModeType() != sevenOneDdType)
        return lines;
    const int i = p(5);
    const int upY = cy - p(74);
    const int sideY = cy - p(23);
    const int lowY = cy + p(44);
    const std::vector<Line> sevenOneDd = {
        {cx - p(70), upY, cx - p(70) + i, upY - i},
        {cx - p(70) + i, upY - i, cx - p(70) + i + p(25), upY - i},
        {cx - p(70) + i + p(25), upY - i, cx - p(70) + 2 * i + p(25), upY - 2 * i},
        {cx - p(73), sideY, cx - p(73), sideY + p(10)},
        {cx - p(73), sideY + p(10), cx - p(73) - i, sideY + p(10) + i},
        {cx + p(70), upY, cx + p(70) - i, upY - i},
        {cx + p(70) - i, upY - i, cx + p(70) - i - p(25), upY - i},
        {cx + p(70) - i - p(25), upY - i, cx + p(70) - 2 * i - p(25), upY - 2 * i},
        {cx + p(73), sideY, cx + p(73), sideY + p(10)},
        {cx + p(73), sideY + p(10), cx + p(73) + i, sideY + p(10) + i},
        {cx - p(72), lowY, cx - p(72), lowY + p(25)},
        {cx - p(72), lowY, cx - p(72) - i, lowY - i},
        {cx + p(72), lowY, cx + p(72), lowY + p(25)},
        {cx + p(72), lowY, cx + p(72) + i, lowY - i},
    };
    lines.insert(lines.end(), sevenOneDd.begin(), sevenOneDd.end());
    return lines;
}

// Builds the whole list only to count it, which gives 0 in LFE mode or on a stereo group.
int MulticorrelatorView::connectorLineCount() const
{
    return int(connectorLines().size());
}

// The base foreground is painted first, so the connector lines lie on top of it.
void MulticorrelatorView::paintStaticForeground()
{
    InstrumentView::paintStaticForeground();
    for (const Line &line : connectorLines())
        drawLine(line.x1, line.y1, line.x2, line.y2, connectorColor);
}
