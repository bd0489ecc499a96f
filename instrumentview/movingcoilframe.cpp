/*
 * Builds a needle dial's picture and keeps it in video memory. The constructor loads the dial
 * bitmap for the instrument's mode, fits it into the given box and centres it there.
 * startBackgroundImage and finishBackgroundImage must be called as a pair, in that order, before
 * the picture can be blitted. Between them the scale is drawn through the returned painter. Each
 * draw page has its own list of rectangles; needles add to the list of the page being drawn, and
 * paintDynamic copies the picture back over them the next time that page is drawn.
 */
#include "instrumentview/movingcoilframe.h"

#include "config/configmanager.h"
#include "instrument/movingcoilinstrument.h"
#include "menubase/image.h"
#include "utility/mathutils.h"
#include "view/linuxfbdev.h"
#include "view/sm502instructionemulation.h"
#include "view/vramsprite.h"

#include <QPainter>

#include <algorithm>

namespace {

// The dial's scale area starts this many thousandths of the picture width in
// from its left and top edges.
const int dialMarginPerMille = 87;
// Restored rectangles grow by this much on every side: the needle's width
// and its antialiasing reach beyond the line's bounding box.
const int restoreGrowth = 4;

} // namespace

MovingCoilFrame::MovingCoilFrame(MovingCoilInstrument *instrument, int x, int y, int width,
                                 int height, Widget *parent)
    : Widget(x, y, width, height, parent)
    , m_instrument(instrument)
{
    const QImage dial = Image::getCachedImage(dialFileName(instrument && instrument->isVu()));
    int pw = dial.width();
    int ph = dial.height();
    // Shrinks the bitmap's size (pw, ph) to fit the box while keeping its proportions.
    fitAspectRatio(width, height, pw, ph);
    // A missing dial file gives no picture: the frame then shows its scale
    // on the plain background of the box it was given.
    m_dialImage = dial.isNull() ? QImage(std::max(width, 1), std::max(height, 1),
                                         QImage::Format_ARGB32)
                                : dial.scaled(pw, ph, Qt::IgnoreAspectRatio,
                                              Qt::SmoothTransformation);
    if (dial.isNull())
        m_dialImage.fill(Qt::transparent);
    m_pictureWidth = m_dialImage.width();
    m_pictureHeight = m_dialImage.height();
    // Centres the picture in the box; any leftover space is split evenly on both sides.
    m_pictureXOffset = (width - m_pictureWidth) / 2;
    m_pictureYOffset = (height - m_pictureHeight) / 2;
    // For example, a picture 1000 pixels wide gets margins of 87 and an inner width of 826; the
    // top margin also follows the width.
    m_leftMargin = m_topMargin = m_pictureWidth * dialMarginPerMille / 1000;
    m_innerWidth = m_pictureWidth - 2 * m_leftMargin;
    m_innerHeight = m_pictureHeight - 2 * m_topMargin;
}

MovingCoilFrame::~MovingCoilFrame()
{
    delete m_picture;
}

QString MovingCoilFrame::dialFileName(bool vu)
{
    return vu ? QStringLiteral("../icons/Moving_Coil_VU_1000Pix.png")
              : QStringLiteral("../icons/Moving_Coil_British_ohne_Knopf_1000Pix.png");
}

QPainter *MovingCoilFrame::startBackgroundImage()
{
    const uint16_t key = ConfigManager::getSM502SchemeColor(1);
    // The previous sprite is replaced; m_vram, stored by the last finishBackgroundImage, lets the
    // new one reuse the same video memory. It is null the first time.
    delete m_picture;
    m_picture = new VramSprite(m_pictureWidth, m_pictureHeight, key, m_vram);
    QPainter *painter = m_picture->getPainter();
    // Areas the dial bitmap leaves uncovered then hold the sprite's key colour.
    painter->fillRect(0, 0, m_pictureWidth, m_pictureHeight, fromRgb565(key));
    painter->drawImage(0, 0, m_dialImage);
    return painter;
}

void MovingCoilFrame::finishBackgroundImage()
{
    if (!m_picture)
        return;
    m_picture->finishPainting();
    m_vram = m_picture->vram();
}

void MovingCoilFrame::addRestoreBackgroundRect(int x1, int y1, int x2, int y2)
{
    // Rectangles added while no valid page is being drawn are dropped.
    if (drawPageIndex >= 0 && drawPageIndex < int(m_restoreLists.size()))
        m_restoreLists[size_t(drawPageIndex)].push_back({x1, y1, x2, y2});
}

void MovingCoilFrame::paintUpdate()
{
    if (m_picture)
        m_picture->draw(m_x0 + m_pictureXOffset, m_y0 + m_pictureYOffset);
}

void MovingCoilFrame::paintDynamic()
{
    if (drawPageIndex < 0 || drawPageIndex >= int(m_restoreLists.size()))
        return;
    std::vector<RestoreRect> &list = m_restoreLists[size_t(drawPageIndex)];
    for (const RestoreRect &rect : list)
        restore(rect);
    // Emptied after restoring, so each rectangle is restored only once, on the page the needle was
    // drawn on.
    list.clear();
}

void MovingCoilFrame::restore(const RestoreRect &rect)
{
    if (!m_picture)
        return;
    auto limit = [](int value, int size) { return std::min(std::max(value, 0), size - 1); };
    // Example: corners (100,50) and (80,200) become left 76, top 46, right 104 and bottom 204,
    // clamped to the screen.
    const int left = limit(std::min(rect.x1, rect.x2) - restoreGrowth, screenWidth);
    const int top = limit(std::min(rect.y1, rect.y2) - restoreGrowth, screenHeight);
    const int right = limit(std::max(rect.x1, rect.x2) + restoreGrowth, screenWidth);
    const int bottom = limit(std::max(rect.y1, rect.y2) + restoreGrowth, screenHeight);
    int w = right - left;
    int h = bottom - top;
    if (w <= 0 || h <= 0)
        return;
    const int px = m_x0 + m_pictureXOffset;
    const int py = m_y0 + m_pictureYOffset;
    // Turns screen coordinates into picture coordinates and gives up on parts that lie wholly
    // right of or below the picture.
    const int sx = std::max(left - px, 0);
    const int sy = std::max(top - py, 0);
    if (sx >= m_pictureWidth || sy >= m_pictureHeight)
        return;
    w = std::min(w, m_pictureWidth - sx);
    h = std::min(h, m_pictureHeight - sy);
    m_picture->drawPart(px + sx, py + sy, w, h, sx, sy);
}
