/*
 * Provides one RGB565 test page, framed by guard bands, and points the display globals at it for a
 * chosen rotation while the object lives. The constructor first records the globals it will
 * change, then fills the page and sets the frame buffer and screen sizes, swapping them for a
 * portrait rotation. It installs the page as drawBuffer and screenPages[0] and resets the clip
 * rectangle. The destructor writes the recorded values back and resets the clip again. In between,
 * a test reads pixels in device or logical coordinates, counts a colour inside and outside a
 * rectangle, and checks that both guard bands are untouched.
 */
#ifndef TESTS_VIEW_PAGEFIXTURE_H
#define TESTS_VIEW_PAGEFIXTURE_H

#include "view/linuxfbdev.h"
#include "view/sm502instructionemulation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// One RGB565 page of W x H in device orientation with guard bands before
// and after it, installed as drawBuffer with the display globals set for a
// rotation. Every test can check that nothing was written outside the page.
class PageFixture
{
public:
    // Written into every word of both bands at construction; guardsIntact compares each band word
    // against it.
    static constexpr uint16_t guardValue = 0xA5A5;
    // Words in each band; the page begins at this offset in m_memory, so the vector holds width x
    // height + 8192 words.
    static constexpr int guardPixels = 4096;

    // The size product is taken in size_t before the bands are added. The background fills only
    // the page, while the bands keep guardValue.
    PageFixture(int width, int height, int rotation, uint16_t background = 0)
        : m_width(width)
        , m_height(height)
        , m_memory(size_t(width) * height + 2 * guardPixels, guardValue)
    {
        // Recorded before any global changes, so the destructor can restore exactly what was there
        // before.
        m_saved = {framebufferWidth, framebufferHeight, framebufferDims, screenWidth,
                   screenHeight, screenRotation, appWidth, appHeight, drawBuffer,
                   screenPages[0]};
        std::fill(page(), page() + size_t(width) * height, background);
        framebufferWidth = width;
        framebufferHeight = height;
        framebufferDims = {width, height};
        screenRotation = rotation;
        // For a rotation that isPortraitRotation reports as portrait, the screen sizes are the
        // page's swapped: a 480 x 272 page gives a 272 x 480 screen.
        const bool portrait = isPortraitRotation(rotation);
        screenWidth = portrait ? height : width;
        screenHeight = portrait ? width : height;
        appWidth = screenWidth;
        appHeight = screenHeight;
        drawBuffer = page();
        screenPages[0] = page();
        resetClipRect();
    }

    // Restores the same set of globals the constructor recorded, then resets the clip again.
    ~PageFixture()
    {
        framebufferWidth = m_saved.framebufferWidth;
        framebufferHeight = m_saved.framebufferHeight;
        framebufferDims = m_saved.dims;
        screenWidth = m_saved.screenWidth;
        screenHeight = m_saved.screenHeight;
        screenRotation = m_saved.rotation;
        appWidth = m_saved.appWidth;
        appHeight = m_saved.appHeight;
        drawBuffer = m_saved.drawBuffer;
        screenPages[0] = m_saved.page0;
        resetClipRect();
    }

    // Skips the leading guard band.
    uint16_t *page() { return m_memory.data() + guardPixels; }
    BufferDims dims() const { return {m_width, m_height}; }
    // Row-major with a stride of m_width and no bounds check; the row offset is computed in
    // size_t.
    uint16_t at(int x, int y) { return page()[size_t(y) * m_width + x]; }

    // The device pixel under a logical point.
    uint16_t atLogical(int x, int y)
    {
        // Rotations 1, 2 and 3 each map the logical point onto the device page; any other value is
        // taken as unrotated. With a page 480 wide, logical (0, 0) lies at device (479, 0) under
        // rotation 1, at (479, H - 1) under rotation 2, and at (0, 0) under rotation 3.
        switch (screenRotation) {
        case 1:
            return at(m_width - 1 - y, x);
        case 2:
            return at(m_width - 1 - x, m_height - 1 - y);
        case 3:
            return at(y, x);
        default:
            return at(x, y);
        }
    }

    // Each step checks the i-th word from the front and the i-th word from the back, so the loop
    // covers both bands at once.
    bool guardsIntact() const
    {
        for (int i = 0; i < guardPixels; ++i) {
            if (m_memory[size_t(i)] != guardValue
                || m_memory[m_memory.size() - 1 - size_t(i)] != guardValue)
                return false;
        }
        return true;
    }

    // Number of device pixels equal to `color` inside and outside the device
    // rectangle (x, y, w, h).
    void countIn(int x, int y, int w, int h, uint16_t color, int *inside, int *outside)
    {
        *inside = 0;
        *outside = 0;
        // Scans the whole page. The rectangle is half-open, and a pixel of another colour is
        // counted on neither side.
        for (int py = 0; py < m_height; ++py) {
            for (int px = 0; px < m_width; ++px) {
                const bool in = px >= x && px < x + w && py >= y && py < y + h;
                if (at(px, py) == color)
                    ++(in ? *inside : *outside);
            }
        }
    }

private:
    // The values of the display globals before the fixture took over.
    struct Saved
    {
        int framebufferWidth;
        int framebufferHeight;
        BufferDims dims;
        int screenWidth;
        int screenHeight;
        int rotation;
        int appWidth;
        int appHeight;
        uint16_t *drawBuffer;
        uint16_t *page0;
    };

    int m_width;
    int m_height;
    std::vector<uint16_t> m_memory;
    Saved m_saved;
};

#endif
