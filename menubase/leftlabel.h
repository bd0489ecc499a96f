#ifndef MENUBASE_LEFTLABEL_H
#define MENUBASE_LEFTLABEL_H

#include "view/widget.h"

#include <QColor>
#include <QString>

class ExpandingSpacer;

// A labelled field: the label text in a left column of `percent` % of the
// width, the item widgets (added by the caller after the label's spacer) in
// the rest. The label tab covers the upper half of the whole width and the
// full height right of the column, joined by a 45-degree step.
class LeftLabel : public Widget
{
public:
    LeftLabel(Widget *parent, const QString &text, int percent);
    void paint(QPainter *painter) override;
    int getHeight() override { return m_height; }

    QString m_text;
    ExpandingSpacer *m_labelSpacer;
    QColor m_labelColor;
};

#endif
