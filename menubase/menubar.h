#ifndef MENUBASE_MENUBAR_H
#define MENUBASE_MENUBAR_H

#include "menubase/group.h"

class BarColorSource;

// A miniature of one meter bar in the colours of its settings: from the
// top a band of background, then peak hold, over, operation and normal
// colour, framed in black. The settings are read at every paint.
class MenuBar : public Group
{
public:
    MenuBar(Widget *parent, BarColorSource *barAttribute, int width);
    void paint(QPainter *painter) override;

    BarColorSource *m_barAttribute;
};

#endif
