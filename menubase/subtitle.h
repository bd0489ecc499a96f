#ifndef MENUBASE_SUBTITLE_H
#define MENUBASE_SUBTITLE_H

#include "view/widget.h"

#include <QString>

// A heading two thirds of a menu row high, underlined with a 2-pixel line
// in the label colour.
class Subtitle : public Widget
{
public:
    Subtitle(Widget *parent, const QString &text);
    void paint(QPainter *painter) override;
    // Stores the text and repaints, changed or not.
    void setText(const QString &text);

    QString m_text;
};

// A separator a third of a menu row high: a 2-pixel line in its middle.
class SubtitleWithoutText : public Widget
{
public:
    explicit SubtitleWithoutText(Widget *parent);
    void paint(QPainter *painter) override;
};

#endif
