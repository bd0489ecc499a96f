#ifndef MENUBASE_KEY_H
#define MENUBASE_KEY_H

#include "view/widget.h"

#include <QString>

// One key of the on-screen keyboard: sends its code to the target's
// keyPressed the moment it is touched (no repeat) and shows a pressed look
// until the next release anywhere.
class Key : public Widget
{
public:
    Key(Widget *parent, int keyCode, Widget *target);

    void paint(QPainter *painter) override;
    bool mousePressed(int x, int y) override;
    bool mouseReleased(int x, int y) override;

    QString m_label;
    bool m_pressed;
    int m_keyCode;
    Widget *m_target;
};

#endif
