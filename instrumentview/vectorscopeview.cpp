/*
 * Draws a vectorscope into a square scope area centred in the view. The constructor sizes the
 * radius and passes it to the processor. paintStaticBackground paints the surround, the scope
 * square and, through drawgrid, the grid and labels. Each paintDynamic then plots the processor's
 * latest point block straight into the screen surface, keeping the last point of two traces
 * between frames so that each new point links to the one before it.
 */
#include "instrumentview/vectorscopeview.h"

#include "config/configmanager.h"
#include "dsp/vscdsp.h"
#include "instrument/vectorscopeinstrument.h"
#include "instrumentview/colorroles.h"
#include "view/fastfont.h"
#include "view/linuxfbdev.h"
#include "view/sm502instructionemulation.h"
#include "view/surface.h"

#include <algorithm>

namespace {

const int scopeRole = 3;

// A signed field of a point word.
int field(uint32_t word, int shift)
{
    // Extracts an 11-bit signed field whose lowest bit is at shift: the left shift puts the
    // field's top bit at bit 31 and the right shift sign-extends it, so a field of 0x7FF reads -1
    // and 0x3FF reads 1023.
    return int32_t(word << (32 - shift - 11)) >> 21;
}

} // namespace

VectorscopeView::VectorscopeView(int x, int y, int width, int height,
                                 VectorscopeInstrument *instrument)
    : InstrumentView(x, y, width, height, instrument),
      m_vectorscope(instrument),
      m_size(std::min(width, height)),
      m_cx(x + width / 2),
      m_cy(y + height / 2),
      m_radius(84 * m_size / 200),
      m_dualDspSlot(instrument->dualDspSlot())
{
    // The radius starts at 42% of the shorter side and is held so that about 15 pixels stay
    // outside the scope on each side; size 200 keeps 84, while size 100 gives 42, which is cut to
    // 35.
    if (2 * m_radius >= m_size - 29)
        m_radius = (m_size - 30) / 2;
    // Without a processor, the radius is not passed on and paintDynamic draws nothing.
    if (VscDsp *processor = instrument->vscDsp())
        processor->setupVscControl1(m_radius);
}

VectorscopeView::~VectorscopeView() = default;

void VectorscopeView::paintStaticBackground()
{
    const uint16_t background = ConfigManager::getSM502SchemeColor(backgroundRole);
    const int r = m_radius;
    // Background strips cover the view above the square, to its left, to its right down to the
    // bottom, and below it; only the square takes the scope colour.
    fillRect(m_x0, m_y0, m_width, m_cy - r - m_y0, background);
    fillRect(m_x0, m_cy - r, m_cx - r - m_x0, 2 * r, background);
    fillRect(m_cx - r, m_cy - r, 2 * r, 2 * r, ConfigManager::getSM502SchemeColor(scopeRole));
    fillRect(m_cx + r, m_cy - r, m_x0 + m_width - m_cx - r, m_y0 + m_height - (m_cy - r), background);
    fillRect(m_x0, m_cy + r, m_width, m_y0 + m_height - m_cy - r, background);
    drawgrid();
    InstrumentView::paintStaticBackground();
}

void VectorscopeView::outPixelGrid(int dx, int dy)
{
    // Offsets are clamped to the scope square first, then a point at or below the clipping line is
    // dropped, and finally the pixel is held on the screen.
    const int y = m_cy + std::clamp(dy, -m_radius, m_radius);
    if (y >= m_clipLine)
        return;
    const int x = m_cx + std::clamp(dx, -m_radius, m_radius);
    setPixel(std::clamp(x, 0, screenWidth - 1), std::clamp(y, 0, screenHeight - 1), m_gridColor);
}

int VectorscopeView::gridSpacing() const
{
    // Any grid other than fine uses spacing 1, which draws a continuous line.
    if (m_vectorscope->GridLine.getValue() != VectorscopeGridLineFine)
        return 1;
    // The fine grid spaces its dots by a thirtieth of the size, at least 4; size 300 gives 10, and
    // since 10 exceeds 8, bigDots makes them 2 x 2, while size 240 gives 8 and single dots.
    return std::max(m_size / 30, 4);
}

bool VectorscopeView::bigDots() const
{
    return m_vectorscope->GridLine.getValue() == VectorscopeGridLineFine && m_size / 30 > 8;
}

void VectorscopeView::drawgrid()
{
    // Cached for outPixelGrid, which reads both for every pixel.
    m_clipLine = getClippingLine();
    m_gridColor = ConfigManager::getSM502InstrumentColor(m_vectorscope->GridColorIndex.value);
    const int s = gridSpacing();
    const bool line = s == 1;
    const bool big = bigDots();
    const int r = m_radius;
    if (m_vectorscope->GridType.getValue() == VectorscopeGridTypeMS) {
        // M/S draws the vertical and horizontal axes through the centre.
        for (int f = s; f < r; f += s) {
            outPixelGrid(0, f);
            outPixelGrid(0, -f);
            outPixelGrid(f, 0);
            outPixelGrid(-f, 0);
            // A solid line or big dot adds the pixel one to the right of each axis pixel; big dots
            // then add the two pixels one row down to complete 2 x 2.
            if (line || big) {
                outPixelGrid(1, f);
                outPixelGrid(1, -f);
                outPixelGrid(f + 1, 0);
                outPixelGrid(1 - f, 0);
            }
            if (big) {
                outPixelGrid(1, f + 1);
                outPixelGrid(1, 1 - f);
                outPixelGrid(f + 1, 1);
                outPixelGrid(1 - f, 1);
                outPixelGrid(0, f + 1);
                outPixelGrid(0, 1 - f);
                outPixelGrid(f, 1);
                outPixelGrid(-f, 1);
            }
        }
    } else {
        // Otherwise the two diagonals are drawn. In four-channel mode each diagonal is pushed r/16
        // away from the horizontal axis, and the loop ends at r - gap so that f stays below r; for
        // r = 80 and spacing 1, the first dot is at (1, 6).
        const int gap = m_vectorscope->ChannelMode.getValue() == VectorscopeChannelMode4 ? r >> 4 : 0;
        for (int e = s; e < r - gap; e += s) {
            const int f = e + gap;
            outPixelGrid(e, f);
            outPixelGrid(-e, f);
            outPixelGrid(e, -f);
            outPixelGrid(-e, -f);
            if (line || big) {
                outPixelGrid(e + 1, f);
                outPixelGrid(1 - e, f);
                outPixelGrid(e + 1, -f);
                outPixelGrid(1 - e, -f);
            }
            if (big) {
                outPixelGrid(e + 1, f + 1);
                outPixelGrid(1 - e, f + 1);
                outPixelGrid(e + 1, 1 - f);
                outPixelGrid(1 - e, 1 - f);
                outPixelGrid(e, f + 1);
                outPixelGrid(-e, f + 1);
                outPixelGrid(e, 1 - f);
                outPixelGrid(-e, 1 - f);
            }
        }
    }
    // The labels are drawn with the grid, in the static pass.
    labels();
}

void VectorscopeView::labels()
{
    if (!fastFont10 || !drawBuffer)
        return;
    const uint16_t color = ConfigManager::getSM502SchemeColor(labelRole);
    const int r = m_radius;
    auto text = [&](int x, int y, const QString &label) {
        const QByteArray bytes = label.toLatin1();
        fastFont10->drawText(x, y, color, bytes.constData(), drawBuffer, framebufferDims);
    };
    if (m_vectorscope->ChannelMode.getValue() == VectorscopeChannelMode4) {
        // Four-channel mode names the scope's four corners.
        text(m_cx - r - 2, m_cy - r - 12, QStringLiteral("L"));
        text(m_cx + r + 2, m_cy - r - 12, QStringLiteral("R"));
        text(m_cx - r - 2, m_cy + r + 2, QStringLiteral("LS"));
        text(m_cx + r + 2, m_cy + r + 2, QStringLiteral("RS"));
    } else if (m_vectorscope->GridType.getValue() == VectorscopeGridTypeMS) {
        // M/S puts M above the centre and S to its left.
        text(m_cx - 4, m_cy - r - 12, QStringLiteral("M"));
        text(m_cx - r - 10, m_cy - 5, QStringLiteral("S"));
    } else {
        const QByteArray left = m_vectorscope->getLChannelLabel().toLatin1();
        const QByteArray right = m_vectorscope->getRChannelLabel().toLatin1();
        // Otherwise each channel label is centred on its upper corner, 14 pixels above the scope.
        text(m_cx - r - fastFont10->getTextWidth(left.constData()) / 2, m_cy - r - 14,
             QString::fromLatin1(left));
        text(m_cx + r - fastFont10->getTextWidth(right.constData()) / 2, m_cy - r - 14,
             QString::fromLatin1(right));
    }
}

void VectorscopeView::plotPoints(const uint32_t *words, int count, int first, int step)
{
    // The lower limit is the clipping line when that line lies inside the view.
    int bottom = m_y0 + m_height;
    const int clip = getClippingLine();
    if (clip >= 0 && clip < bottom)
        bottom = clip;
    const int right = m_x0 + m_width;
    const uint16_t color = ConfigManager::getSM502InstrumentColor(m_vectorscope->WaveformColorIndex.value);
    // Hundreds of points a frame, all inside the view: written straight into
    // the page being drawn, within its clip, as setPixel would write them.
    const Surface target = screenSurface();
    // Without a target surface nothing is drawn, and the trace state stays unchanged.
    if (target.isNull())
        return;
    const Rotation rotation = target.rotation();
    for (int i = first; i < count; i += step) {
        const uint32_t word = words[i];
        // Empty words neither plot a point nor move the trace.
        if (word == NoPoint)
            continue;
        const int h = field(word, 1);
        const int v = field(word, 13);
        // Bit 0 picks one of the two traces, each of which remembers its last point.
        TracePoint &previous = m_previous[word & 1];
        const int dh = (h - previous.h) >> 1;
        const int dv = (v - previous.v) >> 1;
        // Draws the previous point and the midpoint towards the new one; the new point itself is
        // drawn when that trace's next word arrives. Previous h 10 with new h 20 gives dh 5 and
        // pixels at 10 and 15 from the centre.
        for (int k = 0; k < 2; ++k) {
            const int x = m_cx + previous.h + k * dh;
            const int y = m_cy + previous.v + k * dv;
            if (y < m_y0 || y >= bottom || x < m_x0 || x >= right)
                continue;
            // Screen coordinates are turned into device coordinates of the rotated page before the
            // surface's own clip test.
            const Point device = rotation.toDevice(Point{x, y});
            if (target.clipRect().contains(device))
                *target.pixelAt(device) = color;
        }
        previous = {h, v};
    }
}

// Every word of the block is a point word (the instrument's point mode 2).
// A processor shared by two vectorscopes delivers the first one's points in
// the even words and the second one's in the odd words.
void VectorscopeView::paintDynamic()
{
    VscDsp *processor = m_vectorscope->vscDsp();
    if (!processor || !processor->frontBuffer())
        return;
    // Any other slot value reads every word, starting from word 0.
    const bool shared = m_dualDspSlot == 0 || m_dualDspSlot == 1;
    plotPoints(processor->frontBuffer(), processor->count(), shared ? m_dualDspSlot : 0,
               shared ? 2 : 1);
}
