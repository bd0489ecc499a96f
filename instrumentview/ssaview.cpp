/*
 * Draws the surround sound analyser on the base view's ring of loudspeakers. repaint rebuilds the
 * sizes, presence flags, background sprite and spot sprite from the current size and channel mode,
 * and paintStaticBackground lays that background down. Each paintDynamic call reads the instrument
 * afresh and always draws the total vector image. The phantom-source segments and spots, the
 * dominance cross, the correlator bars and the LFE warning each follow behind their own instrument
 * switch. State carries across frames only in the first-order low-pass filters of the spots and
 * the cross, whose coefficients are recomputed from the host's frame rate before each use.
 */
#include "instrumentview/ssaview.h"

#include "config/configmanager.h"
#include "instrument/ssainstrument.h"
#include "instrumentview/instrumentviewhost.h"
#include "utility/dspvalueformat.h"
#include "view/fastfont.h"
#include "view/fb.h"
#include "view/linuxfbdev.h"
#include "view/sm502instructionemulation.h"
#include "view/vramsprite.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Pixels reserved for the spot sprite; repaint keeps the spot diameter at 10 or less, so a 10 by
// 10 sprite fits.
const int spotArea = 100;
// A phantom-source segment is drawn only when one of its two psiLevel values exceeds this.
const int psiThreshold = 1500;
const int dominanceThreshold = 100;
// Lower bound of the divisor in drawPsi's position input.
const float psiFloor = 11776.0f;
const uint16_t lfeWarningColor = 0xF800;
// Total-vector words are sign and magnitude in 24 bits: bit 23 is the sign flag and the low 23
// bits are the magnitude.
const int sign23 = 0x800000;
const int low23 = 0x7FFFFF;
const int all24 = 0xFFFFFF;

// The channel of each role by channel-mode type (3 to 7); -1: the mode has
// no such role. Types 0 to 2 have L and R only.
const int roleChannels[5][SsaView::RoleCount] = {
    {0, 1, 2, 3, 3, -1, -1}, // 3
    {0, 1, 2, 3, 4, -1, -1}, // 4
    {0, 1, 2, 4, 5, -1, -1}, // 5
    {0, 1, 2, 4, 5, -1, -1}, // 6
    {0, 1, 2, 4, 5, 6, 7},   // 7
};

// The lowest channel-mode type that has each presence flag.
const int presenceFromType[SsaView::PresenceCount] = {
    3, 3, 3, 6, 6, // directions: centre, left rear, right rear, left side, right side
    3, 3, 4, 3,    // pairs: left, right, rear, centre
    7, 7, 7, 7, 7, // the four side pairs, side to side
};

// One correlator bar of the analyser, in drawing order.
struct CorrelatorRow
{
    int flag; // a presence flag, or -1 for always
    // side and anchor take the values of SsaMcBaseView's Side and Anchor enums. length, thickness
    // and the distances are percentages, as drawCorrelator's parameters are named.
    int side;
    int anchor;
    int direction;
    int length;
    int thickness;
    int distanceUndrawn; // while no phantom source is drawn
    int distanceDrawn;
    // Index passed to getSsaCorrDat for this bar's value.
    int correlation;
    int frameRole;
};

// Bars for channel-mode type 7. drawAllSsaCorrelators uses otherCorrelators for every other type.
const CorrelatorRow sevenOneCorrelators[] = {
    {-1, 0, 0, 0, 80, 5, 13, 28, 0, 17},
    {SsaView::CentrePair, 0, 2, 0, 32, 5, 26, 40, 4, 17},
    {SsaView::CentrePair, 0, 3, 0, 32, 5, 26, 40, 5, 17},
    {SsaView::LeftPair, 1, 0, 3, 82, 5, 45, 45, 1, 17},
    {SsaView::SidePair1, 1, 4, 3, 32, 7, 30, 30, 11, 16},
    {SsaView::SidePair2, 1, 5, 3, 32, 7, 30, 30, 12, 16},
    {SsaView::RightPair, 2, 0, 2, 82, 5, 45, 45, 2, 17},
    {SsaView::SidePair3, 2, 4, 2, 32, 7, 30, 30, 14, 16},
    {SsaView::SidePair4, 2, 5, 2, 32, 7, 30, 30, 15, 16},
    {SsaView::RearPair, 3, 0, 1, 80, 5, 40, 38, 3, 17},
    {SsaView::SideToSidePair, 3, 0, 0, 80, 5, 20, 8, 17, 17},
};

const CorrelatorRow otherCorrelators[] = {
    {-1, 0, 0, 0, 80, 5, 13, 28, 0, 17},
    {SsaView::LeftPair, 1, 0, 2, 80, 5, 13, 21, 1, 17},
    {SsaView::RightPair, 2, 0, 3, 80, 5, 13, 21, 2, 17},
    {SsaView::CentrePair, 0, 2, 0, 32, 5, 26, 40, 4, 17},
    {SsaView::CentrePair, 0, 3, 0, 32, 5, 26, 40, 5, 17},
    {SsaView::RearPair, 3, 0, 1, 80, 5, 13, 21, 3, 17},
};

// The dB levels of the background's scale marks.
const int scaleLevels[] = {-40, -30, -20, -10, 0, 10};

uint16_t scheme(int role)
{
    return ConfigManager::getSM502SchemeColor(role);
}

// Shifts the 24-bit word so bit 23 becomes the int32 sign bit, then scales to -1 .. just under 1.
// For example, 0x400000 becomes 0x40000000, which is 0.5.
float fraction(int word)
{
    return float(int32_t(uint32_t(word) << 8)) * (1.0f / 2147483648.0f);
}

} // namespace

// Both VRAM areas are taken once here. createPsiSpot and createBackground rebuild their sprites
// inside them on every repaint.
SsaView::SsaView(int x0, int y0, int width, int height, SsaInstrument *instrument)
    : SsaMcBaseView(x0, y0, width, height, instrument),
      m_ssa(instrument),
      m_spotArea(vramAllocator.allocate(spotArea)),
      m_backgroundArea(vramAllocator.allocate(width * height))
{
}

SsaView::~SsaView()
{
    delete m_spotSprite;
    delete m_backgroundSprite;
}

// The role check comes before the table lookup, so an out-of-range role never indexes
// roleChannels. Types 0 to 2 map RoleL and RoleR to channels 0 and 1, which are the role numbers.
// Any negative or other type yields -1.
int SsaView::roleChannel(int role) const
{
    const int type = getChannelModeType();
    if (role < 0 || role >= RoleCount)
        return -1;
    if (type >= 3 && type <= 7)
        return roleChannels[type - 3][role];
    if (type >= 0 && (role == RoleL || role == RoleR))
        return role;
    return -1;
}

// A straight line in dB. At size 130 the factor is 2 and the offset is 91, so 0 dB gives 91, -40
// dB gives 11 and +10 dB gives 111 pixels.
int SsaView::radiusOfDb(float db) const
{
    return int(m_dbScaleFactor * db + m_dbScaleOffset);
}

int SsaView::radiusOfWord(int word) const
{
    // The sign bit set gives the positive magnitude in dB; clear gives its negative. The radius is
    // then held between 0 and m_maxVectorLength, which is 110 at size 130.
    const float magnitude = dspValueFormat.getDb(word & low23);
    const float db = (word & sign23) ? magnitude : -magnitude;
    return std::clamp(radiusOfDb(db), 0, m_maxVectorLength);
}

int SsaView::combinedCentreWord(int c, int six, int seven)
{
    // Turns each sign-and-magnitude word into a 24-bit complement form. The sum then goes back to
    // sign and magnitude, or becomes sign23 alone when the sum carries beyond 24 bits. For
    // example, 0 plus sign23|2 sums to 0xFFFFFD, which converts back to sign23|2.
    auto twos = [](int word) { return (word & sign23) ? (word & low23) ^ all24 : word; };
    int sum = twos(c) + twos(six) + twos(seven);
    if (sum > all24)
        return sign23;
    if (sum >= sign23)
        sum = (sum & low23) ^ all24;
    return sum;
}

void SsaView::lowPassCoefficients(int framesPerSecond, float &c, float &d)
{
    // A rate of 0, which is given when no host exists, or a rate outside 2..120 gets one fixed
    // coefficient pair.
    if (framesPerSecond <= 1 || framesPerSecond > 120) {
        d = -0.97927237f;
        c = 0.010363825f;
        return;
    }
    // Bilinear form. At 25 frames per second k is about 39.8, d about -0.951 and c about 0.0245.
    // Because 2c equals 1 + d, a steady input settles at its own value.
    const float k = float(1.0 / std::tan(0.6283185400806344 / framesPerSecond));
    d = (1.0f - k) / (1.0f + k);
    c = 1.0f / (1.0f + k);
}

void SsaView::repaint()
{
    // The base recomputes the centre and size first; everything below derives from them.
    SsaMcBaseView::repaint();
    if (!m_ssa->CorrelatorEnabled.value) {
        // Without correlator bars the ring is drawn 5% larger.
        m_size = int(float(m_size) * 1.05f);
        m_sizeF = m_sizeF * 1.05f;
    }
    m_speakerRadius = m_size;
    m_tviWords.fill(0);
    // The spot filters restart from zero after each geometry change. The cross filters
    // m_dominanceX and m_dominanceY are not reset here.
    m_psiFilters.fill(FilterState());
    m_psiDrawn = false;
    const int type = getChannelModeType();
    // The flags must be set before createBackground, which reads isPresent to choose its ticks.
    for (int flag = 0; flag < PresenceCount; ++flag)
        m_presence[size_t(flag)] = type >= presenceFromType[flag] && type <= 7;
    const int s = m_size;
    m_tickHalfLength = int(s / 30.0);
    m_maxVectorLength = int(s * 0.85);
    m_dbScaleFactor = float(s / 65.0);
    m_dbScaleOffset = float(s * 0.7);
    m_psiLineWidth = s / 40;
    // Sizes below 40 give a line width of 0; they get width 1 and the smallest spot instead.
    // Otherwise the spot grows with size but stays at 10 or less, so it fits the spot area.
    if (m_psiLineWidth <= 0) {
        m_psiLineWidth = 1;
        m_spotDiameter = 5;
    } else {
        m_spotDiameter = std::min(s / 40 + 4, 10);
    }
    createPsiSpot();
    createBackground();
}

void SsaView::createPsiSpot()
{
    delete m_spotSprite;
    const int d = m_spotDiameter;
    m_spotSprite = new VramSprite(d, d, scheme(1), m_spotArea);
    if (QPainter *painter = m_spotSprite->getPainter()) {
        // The square is filled with scheme colour 1, the same colour passed to the sprite, before
        // the antialiased disc in colour 14 is drawn over it.
        painter->fillRect(0, 0, d, d, ConfigManager::getQColorSchemeColor(1));
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(ConfigManager::getQColorSchemeColor(14));
        painter->drawEllipse(0, 0, d, d);
    }
    m_spotSprite->finishPainting();
}

void SsaView::createBackground()
{
    delete m_backgroundSprite;
    const int s = m_size;
    // A 2s square whose centre is the ring centre, since paintStaticBackground draws it centred
    // there.
    m_backgroundSprite = new VramSprite(2 * s, 2 * s, scheme(3), m_backgroundArea);
    QPainter *painter = m_backgroundSprite->getPainter();
    if (painter) {
        painter->fillRect(0, 0, 2 * s, 2 * s, ConfigManager::getQColorSchemeColor(3));
        painter->setRenderHint(QPainter::Antialiasing);
        const int t = m_tickHalfLength;
        for (int level : scaleLevels) {
            // The 0 dB mark uses colour 5; every other level uses colour 4.
            QPen pen(ConfigManager::getQColorSchemeColor(level == 0 ? 5 : 4), s / 60.0, Qt::SolidLine,
                     Qt::SquareCap, Qt::BevelJoin);
            painter->setPen(pen);
            const int c = radiusOfDb(float(level));
            // Each tick crosses a diagonal at distance c along both axes from the centre. The
            // front diagonals are always drawn; the rear ones only when those directions exist.
            painter->drawLine(s - c - t, s - c + t, s - c + t, s - c - t);
            painter->drawLine(s + c + t + 1, s - c + t, s + c - t + 1, s - c - t);
            if (isPresent(LeftRearDirection))
                painter->drawLine(s - c - t + 1, s + c - t, s - c + t + 1, s + c + t);
            if (isPresent(RightRearDirection))
                painter->drawLine(s + c + t, s + c - t, s + c - t, s + c + t);
            // The -40 level gets no ticks on the straight centre and side axes.
            if (level == -40)
                continue;
            if (isPresent(CentreDirection))
                painter->drawLine(s + t + 1, s - c, s - t + 1, s - c);
            if (isPresent(LeftSideDirection))
                painter->drawLine(s - c, s + t + 1, s - c, s - t + 1);
            if (isPresent(RightSideDirection))
                painter->drawLine(s + c, s + t + 1, s + c, s - t + 1);
        }
    }
    m_backgroundSprite->finishPainting();
}

void SsaView::paintStaticBackground()
{
    const uint16_t background = scheme(1);
    const int s = m_size;
    const int top = m_cy - s;
    const int bottom = m_cy + s;
    // Fills only the four bands around the 2s square, so the background sprite alone paints the
    // square itself.
    fillRect(m_x0, m_y0, m_width, top - m_y0, background);
    fillRect(m_x0, top, m_cx - s - m_x0, 2 * s, background);
    fillRect(m_cx + s, top, m_x0 + m_width - m_cx - s, m_y0 + m_height - top, background);
    fillRect(m_x0, bottom, m_width, m_y0 + m_height - bottom, background);
    if (m_backgroundSprite)
        m_backgroundSprite->drawCentered(m_cx, m_cy);
    drawAllSpeaker();
    InstrumentView::paintStaticBackground();
}

void SsaView::paintStaticForeground()
{
    InstrumentView::paintStaticForeground();
}

void SsaView::paintDynamic()
{
    // The total vector image is drawn every frame; each later figure needs its instrument switch.
    drawTvi();
    if (m_ssa->PsiEnabled.value) {
        // Coefficients are refreshed right before each use, so a change in frame rate takes effect
        // on the next frame.
        calcPositionFilterCoef();
        drawPsi();
    }
    if (m_ssa->DmiEnabled.value) {
        calcDominanzFilterCoef();
        drawDominanz();
    }
    if (m_ssa->CorrelatorEnabled.value)
        drawAllSsaCorrelators();
    if (m_ssa->LfePhaseEnabled.value)
        analyzeLfeErrors();
}

void SsaView::calcPositionFilterCoef()
{
    const InstrumentViewHost *host = InstrumentViewHost::instance();
    lowPassCoefficients(host ? host->framesPerSecondRounded() : 0, m_positionC, m_positionD);
}

void SsaView::calcDominanzFilterCoef()
{
    const InstrumentViewHost *host = InstrumentViewHost::instance();
    lowPassCoefficients(host ? host->framesPerSecondRounded() : 0, m_dominanceC, m_dominanceD);
}

int SsaView::runPositonFilter(FilterState &state, float x) const
{
    // y = c·x + c·x_prev − d·y_prev. The float output is kept unrounded in the state, and only the
    // returned value is truncated to pixels.
    state.output = m_positionC * x + m_positionC * state.previous - state.output * m_positionD;
    state.previous = x;
    return int(state.output);
}

int SsaView::runDominanzFilter(FilterState &state, float x) const
{
    state.output = m_dominanceC * x + m_dominanceC * state.previous - state.output * m_dominanceD;
    state.previous = x;
    return int(state.output);
}

void SsaView::drawFatLine(int x1, int y1, int x2, int y2, uint16_t color)
{
    drawLine(x1, y1, x2, y2, color);
    // The second line is offset across the line's main direction: one pixel down for flatter
    // lines, one pixel right for steeper ones.
    if (std::abs(y1 - y2) < std::abs(x1 - x2))
        drawLine(x1, y1 + 1, x2, y2 + 1, color);
    else
        drawLine(x1 + 1, y1, x2 + 1, y2, color);
}

void SsaView::drawTvi()
{
    const int type = getChannelModeType();
    for (int role = 0; role < RoleCount; ++role) {
        const int channel = roleChannel(role);
        // Roles without a channel in the current mode keep a zero word.
        m_tviWords[size_t(role)] = channel >= 0 ? m_ssa->getSsaNum(channel) : 0;
    }
    // For types 6 and 7 the centre word becomes the combination of C with the two further words.
    if (type == 6 || type == 7) {
        const int six = type == 6 ? m_ssa->getSsaNum(6) : 0;
        const int seven = type == 6 ? m_ssa->getSsaNum(7) : 0;
        m_tviWords[RoleC] = combinedCentreWord(m_tviWords[RoleC], six, seven);
    }
    // A role without a channel gets radius 0, which stops every figure that tests that radius.
    auto radius = [this](int role) { return roleChannel(role) >= 0 ? radiusOfWord(m_tviWords[size_t(role)]) : 0; };
    const int rL = radius(RoleL);
    const int rR = radius(RoleR);
    const int rC = radius(RoleC);
    const int rLR = radius(RoleLeftRear);
    const int rRR = radius(RoleRightRear);
    const int rLS = radius(RoleLeftSide);
    const int rRS = radius(RoleRightSide);
    const int cx = m_cx;
    const int cy = m_cy;
    const uint16_t vector = scheme(6);
    const uint16_t join = scheme(8);
    // Front and rear vectors run along the 45° diagonals, ending at (cx − r, cy − r) for L. C runs
    // straight up and the sides run straight out.
    if (rL > 0)
        drawFatLine(cx, cy, cx - rL, cy - rL, vector);
    if (rR > 0)
        drawFatLine(cx, cy, cx + rR, cy - rR, vector);
    if (isPresent(CentreDirection) && rC > 0) {
        drawFatLine(cx, cy, cx, cy - rC, vector);
        // With a centre, the C tip is joined to both front tips in the join colour.
        drawFatLine(cx, cy - rC, cx - rL, cy - rL, join);
        drawFatLine(cx, cy - rC, cx + rR, cy - rR, join);
    }
    if (isPresent(LeftRearDirection) && rLR >= 1)
        drawFatLine(cx, cy, cx - rLR, cy + rLR, vector);
    if (isPresent(RightRearDirection) && rRR > 0)
        drawFatLine(cx, cy, cx + rRR, cy + rRR, vector);
    if (rLS > 0)
        drawFatLine(cx, cy, cx - rLS, cy, vector);
    if (rRS > 0)
        drawFatLine(cx, cy, cx + rRS, cy, vector);

    const uint16_t bulge = scheme(7);
    // The midpoint of the two radii plus one eighth of (m + n) times the correlation. For m = n =
    // 80, a correlation of 0.5 gives 80 + 10 = 90, and -1 gives 80 − 20 = 60.
    auto bulgeOf = [this](int m, int n, int correlation) {
        return ((m + n) >> 1) + (int(fraction(m_ssa->getSsaCorrDat(correlation)) * float(m + n)) >> 3);
    };
    if (rL > 0 && rR > 0) {
        const int a = bulgeOf(rL, rR, 0);
        // The bulge point sits halfway along the axis between the two tips. It is moved outward by
        // the bulge computed from the pair's correlation.
        const int bx = cx + ((rR - rL) >> 1);
        drawFatLine(bx, cy - a, cx - rL, cy - rL, bulge);
        drawFatLine(bx, cy - a, cx + rR, cy - rR, bulge);
    }
    if (isPresent(LeftRearDirection) && rLR >= 1 && rL > 0) {
        const int a = bulgeOf(rL, rLR, 1);
        const int by = cy + ((rLR - rL) >> 1);
        drawFatLine(cx - a, by, cx - rL, cy - rL, bulge);
        drawFatLine(cx - a, by, cx - rLR, cy + rLR, bulge);
    }
    if (isPresent(RightRearDirection) && rRR > 0 && rR > 0) {
        const int a = bulgeOf(rR, rRR, 2);
        const int by = cy + ((rRR - rR) >> 1);
        drawFatLine(cx + a, by, cx + rR, cy - rR, bulge);
        drawFatLine(cx + a, by, cx + rRR, cy + rRR, bulge);
    }
    if (isPresent(LeftRearDirection) && isPresent(RightRearDirection) && rLR >= 1 && rRR > 0) {
        const int a = bulgeOf(rLR, rRR, 3);
        const int bx = cx + ((rRR - rLR) >> 1);
        drawFatLine(bx, cy + a, cx - rLR, cy + rLR, bulge);
        drawFatLine(bx, cy + a, cx + rRR, cy + rRR, bulge);
    }
    if (isPresent(LeftSideDirection) && rLS > 0) {
        if (rL > 0)
            drawFatLine(cx - rL, cy - rL, cx - rLS, cy, join);
        if (rLR >= 1)
            drawFatLine(cx - rLR, cy + rLR, cx - rLS, cy, join);
    }
    if (isPresent(RightSideDirection) && rRS > 0) {
        if (rR > 0)
            drawFatLine(cx + rR, cy - rR, cx + rRS, cy, join);
        if (rRR > 0)
            drawFatLine(cx + rRR, cy + rRR, cx + rRS, cy, join);
    }
}

int SsaView::psiLevel(int role) const
{
    const int channel = roleChannel(role);
    // Scales the linear bin by 153/1024. For example, 10240 gives 1530, which is just above
    // psiThreshold.
    return channel >= 0 ? (m_ssa->getSsaLinBin(channel) * 153) >> 10 : 0;
}

int SsaView::dominanceLevel(int role) const
{
    static const int directionOf[RoleCount] = {-1, -1, CentreDirection, LeftRearDirection, RightRearDirection,
                                               LeftSideDirection, RightSideDirection};
    // Absent roles and directions, and small levels, all count as 10. That keeps them below
    // dominanceThreshold while still adding to the totals.
    if (roleChannel(role) < 0)
        return 10;
    const int direction = directionOf[role];
    if (direction >= 0 && !isPresent(direction))
        return 10;
    const int level = psiLevel(role) & 0x7FFE00;
    return level <= 199 ? 10 : level;
}

uint16_t SsaView::getPsiColor(int n) const
{
    return scheme(psiColorRole(n));
}

int SsaView::psiColorRole(int n) const
{
    const int s = m_size;
    // Colour roles for a segment length n. At size 130: under 13 gives 9, under 117 gives 10,
    // under 130 gives 11, and longer gives 12.
    if (n < s / 10)
        return 9;
    if (n < s * 90 / 100)
        return 10;
    if (n < s)
        return 11;
    return 12;
}

void SsaView::drawPsiLine(int x1, int y1, int x2, int y2, uint16_t color)
{
    const int w = m_psiLineWidth;
    const int h = w / 2;
    const uint16_t edge = scheme(13);
    // Horizontal lines get w parallel rows centred on y, plus two edge rows on each side in colour
    // 13. Vertical lines get edge columns; sloped lines get no edges.
    if (x1 != x2 && y1 == y2) {
        for (int i = 0; i < w; ++i)
            drawLine(x1, y1 + i - h, x2, y2 + i - h, color);
        for (int row : {y1 - h - 1, y1 - h - 2, y2 + w - h, y2 + w - h + 1})
            drawLine(x1, row, x2, row, edge);
        return;
    }
    for (int i = 0; i < w; ++i)
        drawLine(x1 + i - h, y1, x2 + i - h, y2, color);
    if (x1 == x2) {
        for (int column : {x1 - h - 1, x1 - h - 2, x1 - h + w, x1 - h + w + 1})
            drawLine(column, y1, column, y2, edge);
    }
}

int SsaView::positionLength(int word) const
{
    // Twice the signed fraction of the size, so word 0x400000 at size 130 gives 130.
    return int(2.0 * double(fraction(word) * m_sizeF));
}

void SsaView::drawPsiHorizontal(int x, int y, int n, uint16_t color, bool bends)
{
    const int s = m_size;
    // Each arm is clipped to the ring's 2s square.
    const int k = std::min(n, s);
    const int left = std::max(x - k, m_cx - s);
    const int right = std::min(x + k, m_cx + s);
    drawPsiLine(left, y, x, y, color);
    drawPsiLine(right, y, x, y, color);
    // Lengths past the size show as downward diagonal bends, each (n − s)/8 long.
    if (bends && n > s) {
        const int m = (n - s) >> 3;
        drawPsiLine(left, y, left - m, y + m, color);
        drawPsiLine(right, y, right + m, y + m, color);
    }
}

void SsaView::drawPsiVertical(int x, int y, int n, uint16_t color)
{
    const int s = m_size;
    const int k = std::min(n, s);
    drawPsiLine(x, y, x, std::max(y - k, m_cy - s), color);
    drawPsiLine(x, y, x, std::min(y + k, m_cy + s), color);
}

void SsaView::drawPsiThird(int x, int y, int o, int shift, int n, uint16_t color)
{
    const int third = m_size / 3;
    // A vertical window of a third of the size, centred on o and moved up or down by shift to the
    // front or rear half.
    const int k = std::min(n / 3, third);
    const int top = std::max(o - k, m_cy - third) + shift;
    const int bottom = std::min(o + k, m_cy + third) + shift;
    drawPsiLine(x, y, x, top, color);
    drawPsiLine(x, y, x, bottom, color);
}

void SsaView::drawPsiCentre(int x, int y, int wordLeft, int wordRight)
{
    const int s = m_size;
    int nl = positionLength(wordLeft);
    const int nr = positionLength(wordRight);
    const uint16_t leftColor = getPsiColor(nl);
    int leftBend = 0;
    // Only the left length is bent past the size, by (n − s)/5. The right bend is drawn only when
    // its own length exceeds the size.
    if (nl > s) {
        leftBend = (nl - s) / 5;
        nl = s;
    }
    const int u = std::max(x - nl, m_cx - s);
    drawPsiLine(u, y, x, y, leftColor);
    const int nrShown = std::min(nr, s);
    const uint16_t rightColor = getPsiColor(nrShown);
    const int v = std::min(x + nrShown, m_cx + s);
    drawPsiLine(v, y, x, y, rightColor);
    drawPsiLine(u - leftBend, y + leftBend, u, y, rightColor);
    if (nr > s) {
        const int rightBend = (nr - s) / 5;
        drawPsiLine(v + rightBend, y + rightBend, v, y, rightColor);
    }
}

void SsaView::drawPsi()
{
    m_psiDrawn = true;
    const int type = getChannelModeType();
    int level[RoleCount];
    for (int role = 0; role < RoleCount; ++role)
        level[role] = psiLevel(role);
    // Position words 0 to 10; segments uses 0 to 3 and 6 to 10, and the centre pair uses 4 and 5.
    int position[11];
    for (int i = 0; i < 11; ++i)
        position[i] = m_ssa->getSsaPositionDat(i);
    const float sf = m_sizeF;
    const int s = m_size;
    const int d = int(double(sf) * 1.1);
    const int d2 = int(double(sf) * 1.2);
    // Type 7 moves the rear row 20 pixels further out and the side columns 8 pixels in, and places
    // the side-to-side row 8 pixels past the front distance.
    const int rearOffset = type == 7 ? d + 20 : d;
    const int sideOffset = type == 7 ? d - 8 : d;
    const int sideToSideOffset = type == 7 ? d + 8 : d;
    const int cx = m_cx;
    const int cy = m_cy;

    auto input = [sf](int a, int b, int sum) {
        // The divisor never drops below psiFloor, so a small level sum does not blow up a small
        // difference. Equal levels give 0, the pair's midpoint.
        const float n = sum < int(psiFloor) ? psiFloor : float(sum);
        return float(b - a) / n * sf;
    };
    auto shown = [](int a, int b) { return a > psiThreshold || b > psiThreshold; };

    enum Direction { Horizontal, Vertical, Third };
    struct Segment
    {
        int flag; // -1: always
        int a;
        int b;
        int word;
        Direction direction;
        bool bends;
    };
    // The centre pair has a form of its own, below. The side-to-side pair
    // takes the otherwise unused position word 10.
    const Segment segments[] = {
        {-1, RoleL, RoleR, 0, Horizontal, true},
        {RearPair, RoleLeftRear, RoleRightRear, 3, Horizontal, false},
        {LeftPair, RoleL, RoleLeftRear, 1, Vertical, false},
        {RightPair, RoleR, RoleRightRear, 2, Vertical, false},
        {SidePair1, RoleLeftSide, RoleL, 6, Third, false},
        {SidePair2, RoleLeftRear, RoleLeftSide, 7, Third, false},
        {SidePair3, RoleRightSide, RoleR, 8, Third, false},
        {SidePair4, RoleRightRear, RoleRightSide, 9, Third, false},
        {SideToSidePair, RoleLeftSide, RoleRightSide, 10, Horizontal, false},
    };
    // Segment i always uses filter i. The filter runs before the visibility test, so it keeps
    // tracking while the segment is hidden.
    for (size_t i = 0; i < std::size(segments); ++i) {
        const Segment &segment = segments[i];
        if (segment.flag >= 0 && !isPresent(segment.flag))
            continue;
        const int a = level[segment.a];
        const int b = level[segment.b];
        const int p = runPositonFilter(m_psiFilters[i], input(a, b, a + b));
        if (!shown(a, b))
            continue;
        const int n = positionLength(position[segment.word]);
        const uint16_t color = getPsiColor(n);
        int x = cx;
        int y = cy;
        int shift = 0;
        int o = 0;
        switch (segment.flag) {
        case -1: x = cx + p; y = cy - d; break;
        case RearPair: x = cx + p; y = cy + rearOffset; break;
        case LeftPair: x = cx - d; y = cy + p; break;
        case RightPair: x = cx + d; y = cy + p; break;
        case SideToSidePair: x = cx + p; y = cy + sideToSideOffset; break;
        default: {
            const bool left = segment.flag == SidePair1 || segment.flag == SidePair2;
            const bool front = segment.flag == SidePair1 || segment.flag == SidePair3;
            // The side filters move the spot up or down at a third of the rate, inside the window
            // drawPsiThird uses.
            o = cy + p / -3;
            shift = front ? -(s / 2) : s / 2;
            x = left ? cx - sideOffset : cx + sideOffset;
            y = o + shift;
            break;
        }
        }
        if (segment.direction == Horizontal)
            drawPsiHorizontal(x, y, n, color, segment.bends);
        else if (segment.direction == Vertical)
            drawPsiVertical(x, y, n, color);
        else
            drawPsiThird(x, y, o, shift, n, color);
        if (m_spotSprite)
            m_spotSprite->drawKeyedCentered(x, y);
    }

    // The centre pair: the balance of L and R against C.
    if (isPresent(CentrePair)) {
        const int l = level[RoleL];
        const int r = level[RoleR];
        const int c = level[RoleC];
        // The divisor uses the full L + C + R sum, so a loud centre pulls the spot towards the
        // middle. Filter 9 follows the nine segment filters.
        const int sum = std::max(c + l + r, r - l);
        const int p = runPositonFilter(m_psiFilters[9], input(l, r, sum));
        if (c > psiThreshold) {
            const int x = cx + p;
            const int y = cy - d2;
            drawPsiCentre(x, y, position[4], position[5]);
            if (m_spotSprite)
                m_spotSprite->drawKeyedCentered(x, y);
        }
    }
}

void SsaView::drawDominanz()
{
    const int type = getChannelModeType();
    const bool sevenOne = type == 7;
    const int l = dominanceLevel(RoleL);
    const int r = dominanceLevel(RoleR);
    const int c = dominanceLevel(RoleC);
    const int lr = dominanceLevel(RoleLeftRear);
    const int rr = dominanceLevel(RoleRightRear);
    const int ls = sevenOne ? dominanceLevel(RoleLeftSide) : 0;
    const int rs = sevenOne ? dominanceLevel(RoleRightSide) : 0;
    // A cross is drawn only when some level exceeds dominanceThreshold, which no absent role can
    // do.
    const bool active = std::max({l, r, c, lr, rr, ls, rs}) > dominanceThreshold;
    if (!active)
        return;
    const int total = l + r + c + lr + rr + ls + rs;
    // Normalises by the total level; small totals use a fixed factor instead. The two sums are
    // right minus left and front minus rear. Negative screen y points up, hence the negative
    // divisor.
    float k = 10000.0f / float(total);
    if (sevenOne ? total <= 141152 : total <= 100823)
        k = sevenOne ? 0.0708451f : 0.09918273f;
    const int x = r - l - lr + rr + (sevenOne ? rs - ls : 0);
    const int y = l + r + c - lr - rr;
    const float sf = float(m_size);
    const int dx = runDominanzFilter(m_dominanceX, sf / 11520.0f * float(x) * k);
    const int dy = runDominanzFilter(m_dominanceY, sf / -11520.0f * float(y) * k);
    const int px = m_cx + dx;
    const int py = m_cy + dy;
    const uint16_t color = scheme(15);
    // Four arms from 3 to 10 pixels out, leaving the centre pixel gap open. Arms that reach past
    // the ring's square are cut to its edge.
    drawFatLine(px, py - 3, px, py - 10, color);
    drawFatLine(px, py + 3, px, py + 10, color);
    int leftEnd = px - 10;
    if (leftEnd < m_cx - m_size || leftEnd < 0)
        leftEnd = m_cx - m_size;
    drawFatLine(px - 3, py, leftEnd, py, color);
    drawFatLine(px + 3, py, std::min(px + 10, m_cx + m_size), py, color);
}

void SsaView::drawAllSsaCorrelators()
{
    // m_psiDrawn is set only by drawPsi and cleared only by repaint. After PSI is drawn once, the
    // bars keep the drawn distance until the next repaint.
    const bool undrawn = !m_psiDrawn;
    const bool sevenOne = getChannelModeType() == 7;
    const CorrelatorRow *begin = sevenOne ? std::begin(sevenOneCorrelators) : std::begin(otherCorrelators);
    const CorrelatorRow *end = sevenOne ? std::end(sevenOneCorrelators) : std::end(otherCorrelators);
    for (const CorrelatorRow *row = begin; row != end; ++row) {
        if (row->flag >= 0 && !isPresent(row->flag))
            continue;
        const int value = int(uint32_t(m_ssa->getSsaCorrDat(row->correlation)) << 8);
        drawCorrelator(row->side, row->anchor, row->direction, row->length, row->thickness,
                       undrawn ? row->distanceUndrawn : row->distanceDrawn, value, row->frameRole);
    }
}

void SsaView::analyzeLfeErrors()
{
    const int type = getChannelModeType();
    // Only types 5 to 7 are checked, and channels 6 and 7 only from type 6. Any flag above 32
    // shows the warning.
    if (type < 5 || type > 7)
        return;
    bool error = false;
    for (int channel : {0, 1, 2, 4, 5, 6, 7}) {
        if (channel >= 6 && type < 6)
            break;
        error = error || m_ssa->getLfeFlagDat(channel) > 32;
    }
    // Narrow views of 229 pixels or less use the smaller font. The text ends one pixel above the
    // bottom of the ring's square.
    const FastFont *font = m_width <= 229 ? fastFont10 : fastFont14;
    if (!error || !font || !drawBuffer)
        return;
    const int height = font->pixelSize();
    font->drawMultiLineText(m_x0, m_cy + m_size - 1 - height, m_width, height, lfeWarningColor,
                            "LFE Phase!", FastFont::AlignCenter, drawBuffer, framebufferDims);
}
