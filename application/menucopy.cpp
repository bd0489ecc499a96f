#include "application/menucopy.h"

#include "application/displayservices.h"
#include "application/workerthreads.h"
#include "view/sm502instructionemulation.h"

#include <QImage>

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

void MenuCopy::repaintArea(const QRect &area)
{
    if (!hasBackBuffer())
        return;
    m_buffer.growClip(area);
    m_pendingCopies = pageCount;
}

void MenuCopy::repaintAll()
{
    if (!hasBackBuffer())
        return;
    m_buffer.clipAll();
    m_pendingCopies = pageCount;
}

void MenuCopy::copyToPages(Widget *menu)
{
    if (!hasBackBuffer())
        return;
    DisplayServices *display = DisplayServices::instance();
    if (m_pendingCopies == pageCount && menu)
        m_buffer.paint(menu);
    while (m_pendingCopies > 0) {
        --m_pendingCopies;
        // Each rectangle of the clip on its own: two widgets far apart (a
        // field and its slider) do not copy everything between them.
        if (display) {
            for (const QRect &rect : m_buffer.changedRegion())
                copyRect(*m_buffer.image(), rect, display->drawTarget());
        }
        if (m_pendingCopies == 0)
            m_buffer.restartClip();
        if (display)
            display->flipScreenBuffers();
        vsyncWaitFor(stalledBlankMs);
    }
}
