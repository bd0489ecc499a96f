#include "application/menucopy.h"

#include "application/displayservices.h"
#include "application/workerthreads.h"
#include "view/widget.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace {

// Device point of canvas point (x, y) in the screen rotation.
void canvasToDevice(const DisplayServices::DrawTarget &target, int x, int y, int &dx, int &dy)
{
    switch (target.rotation) {
    case 0:
        dx = x;
        dy = y;
        break;
    case 1:
        dx = target.framebufferWidth - 1 - y;
        dy = x;
        break;
    case 2:
        dx = target.framebufferWidth - 1 - x;
        dy = target.framebufferHeight - 1 - y;
        break;
    default:
        dx = y;
        dy = x;
        break;
    }
}

void copyRect(const QImage &menu, const QRect &rect, const DisplayServices::DrawTarget &target)
{
    if (!target.pixels)
        return;
    const QRect area = rect.intersected(menu.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uint16_t *source = reinterpret_cast<const uint16_t *>(menu.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            int dx = 0;
            int dy = 0;
            canvasToDevice(target, x, y, dx, dy);
            // The canvas may be larger than the page (7-inch simulation).
            if (dx < 0 || dy < 0 || dx >= target.framebufferWidth || dy >= target.framebufferHeight)
                continue;
            target.pixels[size_t(dy) * target.framebufferWidth + dx] = source[x];
        }
    }
}

} // namespace

MenuCopy::~MenuCopy()
{
    delete m_painter;
    delete m_image;
}

void MenuCopy::createBackBuffer(int width, int height)
{
    delete m_painter;
    delete m_image;
    m_image = new QImage(width, height, QImage::Format_RGB16);
    m_image->fill(0);
    m_painter = new QPainter(m_image);
}

void MenuCopy::repaintArea(const QRect &area)
{
    if (!hasBackBuffer())
        return;
    const QPoint topLeft(std::max(area.left() - 2, 0), std::max(area.top() - 2, 0));
    const QPoint bottomRight(std::min(area.left() + area.width() + 2, m_image->width()) - 1,
                             std::min(area.top() + area.height() + 2, m_image->height()) - 1);
    m_painter->setClipRegion(m_painter->clipRegion().united(QRect(topLeft, bottomRight)));
    m_pendingCopies = pageCount;
}

void MenuCopy::repaintAll()
{
    if (!hasBackBuffer())
        return;
    m_painter->setClipRect(m_image->rect());
    m_pendingCopies = pageCount;
}

void MenuCopy::copyToPages(Widget *menu)
{
    if (!hasBackBuffer())
        return;
    DisplayServices *display = DisplayServices::instance();
    if (m_pendingCopies == pageCount && menu)
        menu->paintRecursive(m_painter);
    while (m_pendingCopies > 0) {
        --m_pendingCopies;
        const QRect rect = m_painter->hasClipping() ? m_painter->clipRegion().boundingRect() : m_image->rect();
        if (display)
            copyRect(*m_image, rect, display->drawTarget());
        if (m_pendingCopies == 0) {
            // The next change starts from an empty clip.
            delete m_painter;
            m_painter = new QPainter(m_image);
        }
        if (display)
            display->flipScreenBuffers();
        vsyncWait(vsyncThread);
    }
}
