#ifndef VIEW_SM502CURSOR_H
#define VIEW_SM502CURSOR_H

#include "platform/qws/screencursor.h"

#include <array>
#include <cstdint>

// The hardware cursor of a display controller with one (the SM502): a
// 64 x 64 pattern of 2 bits a pixel, turned with the screen, and a position
// clamped to the screen. The present display has no hardware cursor, so the
// pattern and the register writes go nowhere; the program creates none.
class SM502Cursor : public ScreenCursor
{
public:
    static constexpr int PatternSize = 64;
    static constexpr int PatternBytes = PatternSize * PatternSize / 4;
    static constexpr unsigned PanelCursorRegister = 0x800F4;
    static constexpr unsigned CrtCursorRegister = 0x80234;

    using Pattern = std::array<uint8_t, PatternBytes>;

    // Opaque black gives 1, opaque white 2, everything else 0; the pattern
    // position follows the screen rotation.
    static Pattern makePattern(const QImage &image, int rotation);

    void set(const QImage &image, int hotX, int hotY) override;
    void move(int x, int y) override;
    void show() override;
    void hide() override;

    int hotX() const { return m_hotX; }
    int hotY() const { return m_hotY; }
    // The position last asked for, after clamping.
    int x() const { return m_x; }
    int y() const { return m_y; }

private:
    int m_hotX = 0;
    int m_hotY = 0;
    int m_x = 0;
    int m_y = 0;
};

// The screen driver's cursor hooks; the present display has no hardware
// cursor, so they do nothing.
void showHardwareCursor();
void hideHardwareCursor();
void showMenuCursor();
void hideMenuCursor();
// Asks for a cursor-position register write (clamped x and y); no register
// is written on this display.
void setCursorRegister(unsigned registerAddress, unsigned base, int x, int y);
// The XOR of `length` bytes.
int xorBytes(const char *data, int length);

#endif
