/*
 * A hardware cursor for an SM502-style controller whose output goes nowhere on this display: set
 * converts the image into a 2-bit-per-pixel pattern and shows the cursor, move clamps the position
 * and asks for both cursor-position registers, and show and hide call the empty driver hooks. Each
 * path that would reach the controller holds the frame loop's paint lock through PaintLocker, when
 * one is installed, for the whole step.
 */
#include "view/sm502cursor.h"

#include "view/linuxfbdev.h"
#include "view/screenshotlock.h"

#include <QImage>

#include <algorithm>
#include <cstdio>

namespace {

// The paint lock of the frame loop, when one is installed.
class PaintLocker
{
public:
    PaintLocker() : m_lock(ScreenshotLock::instance())
    {
        if (m_lock)
            m_lock->lock();
    }
    ~PaintLocker()
    {
        if (m_lock)
            m_lock->unlock();
    }
    // Not copyable, so one lock is never unlocked twice.
    PaintLocker(const PaintLocker &) = delete;
    PaintLocker &operator=(const PaintLocker &) = delete;

private:
    ScreenshotLock *m_lock;
};

// Pattern row and column of image pixel (x, y) by rotation.
void patternPosition(int rotation, int x, int y, int *row, int *column)
{
    const int last = SM502Cursor::PatternSize - 1;
    switch (rotation) {
    case 1:
        *row = x;
        *column = last - y;
        break;
    case 2:
        *row = last - y;
        *column = last - x;
        break;
    case 3:
        *row = x;
        *column = y;
        break;
    default:
        *row = y;
        *column = x;
        break;
    }
}

const int cursorMargin = 15;

} // namespace

SM502Cursor::Pattern SM502Cursor::makePattern(const QImage &image, int rotation)
{
    Pattern pattern{};
    const int width = std::min(image.width(), PatternSize);
    const int height = std::min(image.height(), PatternSize);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Only exact opaque black and opaque white count; any other colour or partly
            // transparent pixel stays 0, transparent in the pattern.
            const int value = pixel == 0xff000000u ? 1 : pixel == 0xffffffffu ? 2 : 0;
            if (value == 0)
                continue;
            int row = 0, column = 0;
            patternPosition(rotation, x, y, &row, &column);
            // Four pixels per byte, the lowest column in the lowest two bits: row 2, column 5
            // lands in byte 2 * 16 + 1 = 33, shifted by 2.
            pattern[size_t(row * (PatternSize / 4) + column / 4)] |= uint8_t(value << (2 * (column % 4)));
        }
    }
    return pattern;
}

void SM502Cursor::set(const QImage &image, int hotX, int hotY)
{
    m_hotX = hotX;
    m_hotY = hotY;
    // Built as the controller wants it; this display has nowhere to send it.
    (void)makePattern(image, screenRotation);
    show();
}

void SM502Cursor::move(int x, int y)
{
    // Only the upper end is clamped: on a 480-wide screen x stays at most 465; negative values
    // pass through.
    x = std::min(x, screenWidth - cursorMargin);
    y = std::min(y, screenHeight - cursorMargin);
    m_x = x;
    m_y = y;
    setCursorRegister(PanelCursorRegister, 0, x, y);
    setCursorRegister(CrtCursorRegister, 0, x, y);
}

void SM502Cursor::show()
{
    PaintLocker locker;
    showHardwareCursor();
}

void SM502Cursor::hide()
{
    PaintLocker locker;
    hideHardwareCursor();
}

void showHardwareCursor() {}

void hideHardwareCursor() {}

void showMenuCursor() {}

void hideMenuCursor() {}

void setCursorRegister(unsigned, unsigned, int, int)
{
    PaintLocker locker;
    if (screenRotation == 2)
        std::printf("No safe implementation here... sm502lib/sm502libscreen 154\n");
}

int xorBytes(const char *data, int length)
{
    int result = 0;
    for (int i = 0; i < length; ++i)
        result ^= static_cast<unsigned char>(data[i]);
    return result;
}
