#include "application/menucopy.h"

#include "application/displayservices.h"
#include "application/workerthreads.h"
#include "view/sm502instructionemulation.h"
#include "view/widget.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace {

// The canvas rectangle of the menu into the page, turned by the screen
// rotation; the canvas may be larger than the page (7-inch simulation).
void copyRect(const QImage &menu, const QRect &rect, const DisplayServices::DrawTarget &target)
{
    const QRect area = rect.intersected(menu.rect());
    if (area.isEmpty())
        return;
    const Surface page(target.pixels, {target.framebufferWidth, target.framebufferHeight}, target.rotation);
    copyRgb565(page, {area.x(), area.y(), area.width(), area.height()},
               reinterpret_cast<const uint16_t *>(menu.constBits()), menu.bytesPerLine() / 2, {area.x(), area.y()});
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
        // Each rectangle of the clip on its own: two widgets far apart (a
        // field and its slider) do not copy everything between them.
        const QRegion region = m_painter->hasClipping() ? m_painter->clipRegion() : QRegion(m_image->rect());
        if (display) {
            for (const QRect &rect : region)
                copyRect(*m_image, rect, display->drawTarget());
        }
        if (m_pendingCopies == 0) {
            // The next change starts from an empty clip.
            delete m_painter;
            m_painter = new QPainter(m_image);
        }
        if (display)
            display->flipScreenBuffers();
        vsyncWaitFor(stalledBlankMs);
    }
}
