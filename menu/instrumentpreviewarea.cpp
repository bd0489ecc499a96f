/*
 * Draws a scaled, letterboxed picture of the measuring screen's raster and maps touches back onto
 * raster cells. paint works out the preview rectangle and stores it in m_left, m_top,
 * m_previewWidth and m_previewHeight. mousePressed needs those values, so a touch places nothing
 * until one paint has run. Objects come from the view menu's list plus the information box; each
 * is drawn as its cached, scaled icon inside a frame in its group's colour, and the selected one
 * is drawn again last. RasterCells judges whether cells fit, and every accepted change writes the
 * instrument's raster fields and repaints.
 */
#include "menu/instrumentpreviewarea.h"

#include "config/globalconfig.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "instrument/instrumentbase.h"
#include "menu/infoinstrumentsource.h"
#include "menu/rastercells.h"
#include "menu/viewmenu.h"
#include "menubase/controlbar.h"
#include "menubase/image.h"
#include "menubase/menupalette.h"
#include "utility/mathutils.h"
#include "view/linuxfbdev.h"

#include <QCoreApplication>
#include <QPainter>

#include <vector>

namespace {

// Kept free around every icon inside its cells.
const int iconInset = 4;
// Example: a 120-pixel cell span gives an icon 114 pixels wide that starts 4 pixels in and ends 2
// pixels short of the span's right edge.
const int iconShrink = 6;

InstrumentBase *infoInstrument()
{
    // With no installed source, or a source with no box, this gives null, and then no box is
    // drawn.
    const InfoInstrumentSource *source = InfoInstrumentSource::instance();
    return source ? source->infoInstrument() : nullptr;
}

QColor frameColor(const InstrumentBase &object)
{
    const InstrumentGroup *group = object.getInstrumentGroup();
    // Objects outside any group are framed in grey.
    return group ? group->getIdentifierColor() : QColor(Qt::gray);
}

} // namespace

InstrumentPreviewArea::InstrumentPreviewArea(ViewMenu *menu, Widget *parent)
    : Group(parent),
      m_viewMenu(menu),
      m_selected(nullptr),
      m_left(0),
      m_top(0),
      m_previewWidth(0),
      m_previewHeight(0)
{
}

void InstrumentPreviewArea::screenSize(int &width, int &height)
{
    // Example: a 1080-pixel-high screen with a permanent 60-pixel bar gives 1020, or 960 in
    // portrait.
    width = appWidth;
    height = appHeight;
    if (globalConfig.isControlbarPermanent()) {
        height -= controlbarHeight;
        if (isPortraitRotation(screenRotation))
            height -= controlbarHeight;
    }
}

void InstrumentPreviewArea::paint(QPainter *painter)
{
    // Skips all work when the clip misses this widget, which also leaves the stored preview
    // rectangle as it was.
    if (!intersectsClipping(painter))
        return;
    int width = 0;
    int height = 0;
    screenSize(width, height);
    // The width and height this call leaves become the preview size. Example: 360 by 270 inside a
    // 400 by 300 widget centres at m_left 20, m_top 15.
    fitAspectRatio(m_width, m_height, width, height);
    m_previewWidth = width;
    m_previewHeight = height;
    m_left = (m_width - width) / 2;
    m_top = (m_height - height) / 2;
    const int left = getScreenX0() + m_left;
    const int top = getScreenY0() + m_top;
    // The whole preview is filled black first, so cells with no object stay black.
    painter->fillRect(left, top, width, height, menuPalette().m_blackColor);

    // The first pass draws every shown object and the second draws the selected one again on top.
    // The second call sits left of || so that it runs even when the first pass already found an
    // overlap.
    bool overlapping = paintInstrumentIcons(painter, left, top, false);
    if (m_selected)
        overlapping = paintInstrumentIcons(painter, left, top, true) || overlapping;
    // The view menu learns the overlap result on every paint.
    m_viewMenu->setOverlapping(overlapping);
    if (!overlapping)
        return;
    const QString text = QCoreApplication::translate("ViewMenu", "Overlapping Instruments!");
    const QRect area(left, top, width, height);
    // A black box the size of the text keeps the warning readable over the icons.
    const QRect bounds = painter->fontMetrics().boundingRect(area, Qt::AlignCenter, text);
    painter->fillRect(bounds, menuPalette().m_blackColor);
    painter->drawText(area, Qt::AlignCenter, text);
}

bool InstrumentPreviewArea::paintInstrumentIcons(QPainter *painter, int left, int top, bool onlySelected)
{
    QFont font = painter->font();
    // The font size scales with the menu and never drops below 1 pixel.
    font.setPixelSize(std::max(menuScale * menuPalette().m_textSize, 1));
    painter->setFont(font);
    const QPen red = solidPen(Qt::red);
    painter->setPen(red);

    // A copy, so appending the information box leaves the view menu's list unchanged.
    std::vector<InstrumentBase *> objects = m_viewMenu->m_objects;
    InstrumentBase *info = infoInstrument();
    if (info) {
        // The box is forced visible on every paint, so it is always drawn while a source provides
        // it.
        info->Visible.value = true;
        objects.push_back(info);
    }
    const int columns = RasterCells::columns();
    const int rows = RasterCells::rows();
    bool crossedOut = false;
    for (InstrumentBase *object : objects) {
        if (!object->Visible.value || (onlySelected && object != m_selected))
            continue;
        const RasterCells::Cells cells = RasterCells::bounded(*object);
        // Multiplying before dividing places the cell edges in proportion to the preview. With 12
        // columns over 360 pixels, a box at column 3 that is 4 cells wide starts at left + 94 and
        // is 114 pixels wide.
        const int x = left + cells.x * m_previewWidth / columns + iconInset;
        const int y = top + cells.y * m_previewHeight / rows + iconInset;
        const int w = cells.width * m_previewWidth / columns - iconShrink;
        const int h = cells.height * m_previewHeight / rows - iconShrink;
        // The scaled icon is cached on the object and redone only when its size changes, such as
        // after a resize or on a new preview size. An icon that cannot be loaded leaves a null
        // image, and then only the frame is drawn.
        if (w > 0 && h > 0 && object->m_previewImage.size() != QSize(w, h)) {
            const QImage icon = Image::getCachedImage(object->getIconFilename());
            object->m_previewImage = icon.isNull()
                                         ? QImage()
                                         : icon.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        if (!object->m_previewImage.isNull())
            painter->drawImage(x, y, object->m_previewImage);
        Image::drawFrame(painter, frameColor(*object), object->isKeyPanel(), x, y, w, h);
        // The information box is never crossed out; every other object that overlaps gets a red
        // cross.
        if (object != info && isOverlapping(object)) {
            painter->setPen(red);
            painter->drawLine(x, y, x + w, y + h);
            painter->drawLine(x + w, y, x, y + h);
            crossedOut = true;
        }
    }
    return crossedOut;
}

bool InstrumentPreviewArea::isOverlapping(InstrumentBase *object) const
{
    // An information box never counts as overlapping, on either side of the test.
    if (object->isInfoInstrument())
        return false;
    for (InstrumentBase *other : m_viewMenu->m_objects) {
        if (!other->isInfoInstrument() && other->overlaps(object))
            return true;
    }
    return false;
}

bool InstrumentPreviewArea::mousePressed(int x, int y)
{
    // Returning false lets a touch outside the preview go to other widgets; every touch inside is
    // consumed.
    if (!isInside(x, y))
        return false;
    // Nothing is placed before the first paint has measured the preview.
    if (m_previewWidth <= 0 || m_previewHeight <= 0)
        return true;
    const int originX = getScreenX0() + m_left;
    const int originY = getScreenY0() + m_top;
    const int columns = RasterCells::columns();
    const int rows = RasterCells::rows();
    InstrumentBase *hit = nullptr;
    // The last object containing the point wins, which matches the draw order, where later objects
    // cover earlier ones.
    const std::vector<InstrumentBase *> objects = m_viewMenu->m_objects;
    for (InstrumentBase *object : objects) {
        if (!object->Visible.value)
            continue;
        const RasterCells::Cells cells = RasterCells::bounded(*object);
        const int objectLeft = originX + cells.x * m_previewWidth / columns;
        const int objectTop = originY + cells.y * m_previewHeight / rows;
        const int right = objectLeft + cells.width * m_previewWidth / columns;
        const int bottom = objectTop + cells.height * m_previewHeight / rows;
        if (objectLeft <= x && x < right && objectTop <= y && y < bottom)
            hit = object;
    }
    if (hit) {
        m_selected = hit;
        repaint();
        m_viewMenu->onInstrumentSelect(hit);
        return true;
    }
    // A touch on empty cells does nothing until an object is selected.
    if (!m_selected)
        return true;
    // Widened to long long so the product cannot overflow int. Example: 100 pixels in, with 12
    // columns over 360 pixels, gives column 1200 / 360 = 3.
    const long long column = (long long)(x - originX) * columns / m_previewWidth;
    const long long row = (long long)(y - originY) * rows / m_previewHeight;
    // fitsAt decides whether the selection may start at that cell; otherwise nothing moves.
    if (RasterCells::fitsAt(*m_selected, column, row)) {
        m_selected->RasterX0.value = int(column);
        m_selected->RasterY0.value = int(row);
        repaint();
    }
    return true;
}

void InstrumentPreviewArea::onPosition(int dx, int dy)
{
    if (!m_selected)
        return;
    // Widened so that adding the step cannot overflow before fitsAt judges it; a refused step
    // leaves the object in place.
    const long long x = (long long)m_selected->RasterX0.value + dx;
    const long long y = (long long)m_selected->RasterY0.value + dy;
    if (!RasterCells::fitsAt(*m_selected, x, y))
        return;
    m_selected->RasterX0.value = int(x);
    m_selected->RasterY0.value = int(y);
    repaint();
}

void InstrumentPreviewArea::onSize(int dw, int dh)
{
    if (!m_selected)
        return;
    const int minWidth = m_selected->getMinRasterWidth();
    const int minHeight = m_selected->getMinRasterHeight();
    // The requested size never drops below the instrument's minimum; fit then works out the cells
    // available from the current origin.
    const long long width = std::max<long long>(minWidth, (long long)m_selected->RasterWidth.value + dw);
    const long long height = std::max<long long>(minHeight, (long long)m_selected->RasterHeight.value + dh);
    const RasterCells::Cells cells = RasterCells::fit(m_selected->RasterX0.value, m_selected->RasterY0.value,
                                                      width, height);
    // When fit returns less than the minimum, the change is dropped and the old size stays.
    if (cells.width < minWidth || cells.height < minHeight)
        return;
    // store writes the fitted cells back into the instrument.
    RasterCells::store(m_selected, cells);
    repaint();
}
