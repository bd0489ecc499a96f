#include "application/slideshow.h"

namespace {

uint16_t argbToRgb565(uint32_t v)
{
    return uint16_t(((v >> 8) & 0xF800) | ((v >> 5) & 0x07E0) | ((v >> 3) & 0x001F));
}

} // namespace

void SlideShow::advance(const std::vector<QImage *> &pictures)
{
    if (pictures.empty())
        return;
    if (m_holdFrames > 0) {
        --m_holdFrames;
        return;
    }
    m_index = (m_index + 1) % int(pictures.size());
    m_current = pictures[m_index];
    m_pixels = m_current ? m_current->convertToFormat(QImage::Format_ARGB32) : QImage();
    m_holdFrames = 1;
}

void SlideShow::paint(const DisplayServices::DrawTarget &target) const
{
    if (!target.pixels)
        return;
    const int width = m_pixels.width();
    const int height = m_pixels.height();
    for (int y = 0; y < target.framebufferHeight; ++y) {
        uint16_t *row = target.pixels + size_t(y) * target.framebufferWidth;
        const uint32_t *source =
            y < height ? reinterpret_cast<const uint32_t *>(m_pixels.constScanLine(y)) : nullptr;
        for (int x = 0; x < target.framebufferWidth; ++x)
            row[x] = (source && x < width) ? argbToRgb565(source[x]) : 0;
    }
}
