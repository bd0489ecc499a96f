#ifndef TESTS_MENU_SCREENOFFRAME_H
#define TESTS_MENU_SCREENOFFRAME_H

#include "support/menubench.h"

#include "menubase/menuframe.h"
#include "menubase/menuscreen.h"
#include "view/linuxfbdev.h"

#include <QRect>

// A widget's rectangle on the screen.
inline QRect screenRect(Widget *widget)
{
    return QRect(widget->getScreenX0(), widget->getScreenY0(), widget->getWidth(), widget->getHeight());
}

// The menu frame made anew for a screen of that size and rotation (the frame
// takes its metrics from the screen once, when it is made), and again for
// the screen as it was when the test leaves it.
class ScreenOfFrame
{
public:
    ScreenOfFrame(MenuBench &bench, int width, int height, int rotation)
        : m_bench(bench), m_width(screenWidth), m_height(screenHeight), m_rotation(screenRotation)
    {
        remake(width, height, rotation);
    }
    ~ScreenOfFrame() { remake(m_width, m_height, m_rotation); }

private:
    void remake(int width, int height, int rotation)
    {
        m_bench.deleteMenuFrame();
        screenWidth = width;
        screenHeight = height;
        screenRotation = rotation;
        m_bench.createMenuFrame();
    }

    MenuBench &m_bench;
    int m_width;
    int m_height;
    int m_rotation;
};

#endif
