#ifndef MENUBASE_MENUBACKBUFFER_H
#define MENUBASE_MENUBACKBUFFER_H

#include <QRect>
#include <QRegion>

class QImage;
class QPainter;
class Widget;

// The menu's back buffer (canvas size, RGB565) and the painter the menu
// paints it with. A widget that changes grows the painter's clip by its
// rectangle with two pixels around it; the menu then paints within that
// clip, and once what it painted is taken the next change starts from an
// empty clip.
class MenuBackBuffer
{
public:
    MenuBackBuffer() = default;
    ~MenuBackBuffer();
    MenuBackBuffer(const MenuBackBuffer &) = delete;
    MenuBackBuffer &operator=(const MenuBackBuffer &) = delete;

    // A black buffer of the canvas size and a painter on it.
    void create(int width, int height);
    bool exists() const { return m_image && m_painter; }
    QImage *image() const { return m_image; }
    QPainter *painter() const { return m_painter; }

    // Both only with a buffer.
    void growClip(const QRect &area);
    void clipAll();
    void paint(Widget *menu);
    // The rectangles painted since the clip was last restarted.
    QRegion changedRegion() const;
    void restartClip();

private:
    QImage *m_image = nullptr;
    QPainter *m_painter = nullptr;
};

#endif
