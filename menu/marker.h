#ifndef MENU_MARKER_H
#define MENU_MARKER_H

#include "view/widget.h"

#include <QColor>

// The square colour mark of an instrument group beside its button: one menu
// row high and as wide.
class Marker : public Widget
{
public:
    Marker(const QColor &color, Widget *parent);

    void paint(QPainter *painter) override;

    QColor m_color;
};

#endif
