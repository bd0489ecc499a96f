/*
 * Computes the width a menu button needs for a text: the width of its widest newline-separated
 * line plus the button's text padding.
 */
#include "menubase/buttonwidthfortext.h"

#include "menubase/menubutton.h"

#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <QStringList>

#include <algorithm>

int widestLineWidth(const QString &text, const QFontMetrics &metrics)
{
    int widest = 0;
    // Each line is measured on its own, so "ab\ncdef" yields the width of "cdef", not of both
    // lines together.
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignCenter, line).width());
    return widest;
}

int buttonWidthForText(const QString &text, const QFontMetrics &metrics)
{
    return widestLineWidth(text, metrics) + MenuButton::textPadding;
}
