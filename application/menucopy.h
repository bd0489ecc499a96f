#ifndef APPLICATION_MENUCOPY_H
#define APPLICATION_MENUCOPY_H

#include "menubase/menubackbuffer.h"

#include <QRect>

class QImage;
class QPainter;
class Widget;

// The menu's back buffer and its copy into the three screen pages. A widget
// that changes grows the buffer's clip by its rectangle and asks for three
// copies; the next menu frame paints the menu into the buffer once, within
// that clip, and copies the clip's rectangles into each page, flipping and
// waiting one vertical blank per page.
class MenuCopy
{
public:
    MenuCopy() = default;
    MenuCopy(const MenuCopy &) = delete;
    MenuCopy &operator=(const MenuCopy &) = delete;

    // A black buffer of the canvas size and a painter on it.
    void createBackBuffer(int width, int height) { m_buffer.create(width, height); }
    bool hasBackBuffer() const { return m_buffer.exists(); }
    QImage *image() const { return m_buffer.image(); }
    QPainter *painter() const { return m_buffer.painter(); }
    // Pages that still have to receive the buffer.
    int pendingCopies() const { return m_pendingCopies; }

    // A widget's rectangle changed: it is copied again, with two pixels
    // around it.
    void repaintArea(const QRect &area);
    // Everything is copied again.
    void repaintAll();
    // Paints `menu` when a change is pending and copies it into the pages.
    void copyToPages(Widget *menu);

private:
    static constexpr int pageCount = 3;

    MenuBackBuffer m_buffer;
    int m_pendingCopies = 0;
};

#endif
