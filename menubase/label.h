#ifndef MENUBASE_LABEL_H
#define MENUBASE_LABEL_H

#include "view/widget.h"

#include <QString>

// One line of text, a menu row high, drawn 5 pixels in from the left with
// the given Qt alignment.
class Label : public Widget
{
public:
    Label(Widget *parent, const QString &text, int alignment);
    void paint(QPainter *painter) override;
    // Stores the text and repaints, changed or not.
    void setText(const QString &text);

    QString m_text;
    int m_alignment;
};

#endif
