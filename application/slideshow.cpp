/*
 * Steps through the loaded pictures once per frame and draws the current one into the page as
 * RGB565, with black beside and below it.
 */
#include "application/slideshow.h"

#include "view/sm502instructionemulation.h"

void SlideShow::advance(const std::vector<QImage *> &pictures)
{
    if (pictures.empty())
        return;
    if (m_holdFrames > 0) {
        --m_holdFrames;
        return;
    }
    // The first call finds m_holdFrames at 0, so the show starts at index 1. With three pictures
    // the frames show 1, 1, 2, 2, 0, 0 and so on. The modulo keeps the index inside a list that
    // has shrunk.
    m_index = (m_index + 1) % int(pictures.size());
    m_current = pictures[m_index];
    m_pixels = m_current ? m_current->convertToFormat(QImage::Format_ARGB32) : QImage();
    m_holdFrames = 1;
}

void SlideShow::paint(const DisplayServices::DrawTarget &target) const
{
    const Surface page(target.pixels, {target.framebufferWidth, target.framebufferHeight}, 0);
    const Rect picture = Rect{0, 0, m_pixels.width(), m_pixels.height()}.intersected(page.bounds());
    const Rgb565 black;
    // The two fills cover the page around the picture: the strip right of it down to its bottom
    // edge, then every row below it across the full width.
    fillRect(page, Rect::fromEdges(picture.right(), 0, page.width(), picture.bottom()), black);
    fillRect(page, Rect::fromEdges(0, picture.bottom(), page.width(), page.height()), black);
    if (!picture.isEmpty())
        copyArgbToRgb565(page, picture, reinterpret_cast<const uint32_t *>(m_pixels.constBits()),
                         m_pixels.bytesPerLine() / 4, {0, 0});
}
