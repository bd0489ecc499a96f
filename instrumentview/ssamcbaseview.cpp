/*
 * Base of the surround views. It places loudspeaker sprites around a centre according to the
 * group's channel mode, and draws correlator gauges relative to the same centre and size. repaint
 * recomputes centre, size and speaker radius from the view rectangle, then discards the cached
 * sprites. getSpeaker then recreates a sprite at the new size on first use. One sprite is cached
 * per direction in eight slots, owned by the view.
 */
#include "instrumentview/ssamcbaseview.h"

#include "config/channelmode/channelmode.h"
#include "config/configmanager.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/ssamcinstrument.h"
#include "instrumentview/colorroles.h"
#include "instrumentview/speaker.h"
#include "view/sm502instructionemulation.h"

#include <algorithm>

namespace {


// The facing direction of each speaker type.
const int typeDirections[] = {0, 4, 1, 3, 5, 7, 4, 6, 2};

// Channel-mode types 6 and 7 get a smaller layout and a centre row placed further out.
bool isSevenOne(int type)
{
    return type == 6 || type == 7;
}

struct SpeakerPlace
{
    // A row is drawn only when this mask has the bit of the current channel-mode type.
    int channelModeMask; // bit per channel-mode type
    int xUnit;           // -1, 0, +1 times a (or w for the centre pair)
    // For example, with r = 70: a = 87 and k = 105, so C sits at (cx, cy - 105) and L at (cx - 87,
    // cy - 87).
    int yUnit;           // -1, 0, +1 times a, or 2 for -k
    bool centreWidth;    // x step w instead of a
    int type;
};

constexpr int bit(int type)
{
    return 1 << type;
}
// Bits 0 to 7, one per channel-mode type.
constexpr int allModes = 0xFF;

// For mode type 3, only L, R, C and S match; for types 0 to 2, only L and R.
const SpeakerPlace speakerPlaces[] = {
    {allModes, -1, -1, false, 5},                                     // L
    {allModes, 1, -1, false, 2},                                      // R
    {bit(3) | bit(4) | bit(5) | bit(6) | bit(7), 0, 2, false, 0},     // C
    {bit(6), -1, 2, true, 0},                                         // LC
    {bit(6), 1, 2, true, 0},                                          // RC
    {bit(4) | bit(5) | bit(6) | bit(7), -1, 1, false, 4},             // LS
    {bit(4) | bit(5) | bit(6) | bit(7), 1, 1, false, 3},              // RS
    {bit(3), 0, 1, false, 6},                                         // S
    {bit(7), -1, 0, false, 7},                                        // LSS
    {bit(7), 1, 0, false, 8},                                         // RSS
};

} // namespace

SsaMcBaseView::SsaMcBaseView(int x0, int y0, int width, int height, SsaMcInstrument *instrument)
    : InstrumentView(x0, y0, width, height, instrument),
      m_ssaMcInstrument(instrument)
{
}

SsaMcBaseView::~SsaMcBaseView()
{
    deleteSpeakers();
}

void SsaMcBaseView::deleteSpeakers()
{
    // Nulling each slot lets getSpeaker rebuild it and keeps the destructor from deleting it a
    // second time after a repaint.
    for (Speaker *&speaker : m_speakers) {
        delete speaker;
        speaker = nullptr;
    }
}

void SsaMcBaseView::repaint()
{
    InstrumentView::repaint();
    m_cx = m_x0 + m_width / 2;
    m_cy = m_y0 + m_height * 54 / 100;
    // In a 300 × 200 view with mode type 5, the size is 200 × 35 / 100 = 70.
    m_size = std::min(m_width, m_height) * (isSevenOne(getChannelModeType()) ? 33 : 35) / 100;
    m_sizeF = float(m_size);
    m_speakerRadius = m_size;
    // Sprite size depends on m_sizeF, so sprites built before the repaint would have the old size.
    deleteSpeakers();
}

int SsaMcBaseView::getChannelModeType() const
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    AudioGroup *group = m_ssaMcInstrument->getAudioGroup();
    const ChannelMode *mode = queries && group ? queries->getChannelMode(group) : nullptr;
    return mode ? mode->getType() : -1;
}

Speaker *SsaMcBaseView::getSpeaker(int direction)
{
    // Masking keeps the slot index within 0..7.
    Speaker *&speaker = m_speakers[size_t(direction & 7)];
    if (!speaker)
        speaker = new Speaker(direction & 7, int(m_sizeF / 3.5f),
                              ConfigManager::getSM502SchemeColor(backgroundRole));
    return speaker;
}

void SsaMcBaseView::drawSpeaker(int x, int y, int type)
{
    if (type < 0 || type >= int(std::size(typeDirections)))
        return;
    Speaker *speaker = getSpeaker(typeDirections[type]);
    const int d = speaker->width();
    // A centre within one and a half sprites of the bottom edge is moved to half a sprite above
    // the bottom. A centre above the top is pulled down to half a sprite below it.
    if (y + d > m_y0 + m_height - d / 2)
        y = m_y0 + m_height - d / 2;
    y = std::max(y, m_y0 + d / 2);
    speaker->drawKeyedCentered(x, y);
}

void SsaMcBaseView::drawAllSpeaker()
{
    const int type = getChannelModeType();
    if (type < 0)
        return;
    const int r = m_speakerRadius;
    const int a = r * 125 / 100;
    const int k = r * (isSevenOne(type) ? 155 : 150) / 100;
    // w is 0.4 r and sets the horizontal spacing of the LC and RC pair.
    const int w = 2 * r / 5;
    for (const SpeakerPlace &place : speakerPlaces) {
        if (!(place.channelModeMask & bit(type)))
            continue;
        const int x = m_cx + place.xUnit * (place.centreWidth ? w : a);
        const int y = place.yUnit == 2 ? m_cy - k : m_cy + place.yUnit * a;
        drawSpeaker(x, y, place.type);
    }
}

void SsaMcBaseView::drawCorrelator(int side, int anchor, int direction, int lengthPercent,
                                   int thicknessPercent, int distancePercent, int value,
                                   int frameRole)
{
    const uint16_t frame = ConfigManager::getSM502SchemeColor(frameRole);
    const int h = lengthPercent * m_size / 100;
    // The full int range maps to ±h. With h = 50, a value of 2^30 gives v = 25.
    int v = int(float(value) * (1.0f / 2147483648.0f) * float(h));
    // Dead band of h / 32: values with |v| ≤ b count as neutral.
    const int b = int(float(h) * 0.03125f);
    int u = m_cx;
    int t = m_cy;
    switch (anchor) {
    case AnchorLeft: u = m_cx - m_size / 2; break;
    case AnchorRight: u = m_cx + m_size / 2; break;
    case AnchorUp: t = m_cy - m_size / 2; break;
    case AnchorDown: t = m_cy + m_size / 2; break;
    case AnchorCentre: break;
    // An unknown anchor draws nothing.
    default: return;
    }
    int role = neutralRole;
    if (v > b) {
        role = positiveRole;
    } else if (v < -b) {
        role = negativeRole;
        // Making v positive lets it serve as the bar's extent on the negative side.
        v = -v;
    }
    const uint16_t color = ConfigManager::getSM502SchemeColor(role);
    // Distance from the centre is size × (1 + distancePercent / 100), capped at half the view
    // height.
    const int distance = std::min(int(double(m_sizeF) * (distancePercent + 100) / 100.0), m_height / 2);
    const int thickness = int(double(float(thicknessPercent) * m_sizeF) / 100.0);

    if (side == SideTop || side == SideBottom) {
        const int p = side == SideTop ? m_cy - distance : m_cy + distance;
        // The end and middle ticks extend by the thickness in the tick direction, or not at all
        // for other directions.
        const int e = direction == TicksUp ? -thickness : direction == TicksDown ? thickness : 0;
        drawLine(u - h, p, u + h, p, frame);
        for (int x : {u, u - h, u + h})
            drawLine(x, p, x, p + e, frame);
        const int f = direction == TicksUp ? -thickness : 0;
        // Below a top line the bar starts one pixel under it. With upward ticks it is shifted up
        // by the thickness.
        const int top = side == SideTop ? p + 1 + f : p + f;
        if (role == positiveRole)
            fillRect(u, top, v, thickness, color);
        else if (role == negativeRole)
            fillRect(u - v, top, v, thickness, color);
        else
            fillRect(u - 1, top, 2, thickness, color);
        return;
    }
    const int p = side == SideLeft ? m_cx - distance : m_cx + distance;
    const int e = direction == TicksLeft ? -thickness : direction == TicksRight ? thickness : 0;
    drawLine(p, t - h, p, t + h, frame);
    for (int y : {t - h, t, t + h})
        drawLine(p, y, p + e, y, frame);
    // Vertical gauges draw a bar only when the ticks point left or right.
    if (direction != TicksLeft && direction != TicksRight)
        return;
    // The bar lies on the side the ticks point to, starting one pixel right of the line when it
    // lies to the right.
    const int left = direction == TicksLeft ? p - thickness : p + 1;
    if (role == positiveRole)
        fillRect(left, t - v, thickness, v, color);
    else if (role == negativeRole)
        fillRect(left, t, thickness, v, color);
    else
        fillRect(left, t - 1, thickness, 2, color);
}
