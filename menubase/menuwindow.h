#ifndef MENUBASE_MENUWINDOW_H
#define MENUBASE_MENUWINDOW_H

#include "menubase/group.h"

#include <QString>

// The window of the menu: a panel with a title tab at its top left and the
// content group of the active page below the tab (a column in portrait, a
// row otherwise).
class MenuWindow : public FilledGroup
{
public:
    explicit MenuWindow(Widget *parent);
    void paint(QPainter *painter) override;

    QString m_title;
    Group *m_content;
};

#endif
