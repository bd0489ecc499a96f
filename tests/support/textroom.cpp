/*
 * Walks the widget tree for visible menu buttons and soft keys, measures each line of their text
 * with the field's font, and collects one report line for each line wider than the field's
 * textRoom.
 */
#include "support/textroom.h"

#include "support/widgettree.h"

#include "menubase/button.h"
#include "menubase/menubutton.h"

#include <QFontMetrics>
#include <QImage>
#include <QStringList>

namespace {

// The widths as the menu's back buffer and the keys' pictures (both images)
// lay the text out.
int lineWidth(const QFont &font, const QString &line)
{
    // A 1x1 image as the paint device gives metrics at an image's resolution rather than the
    // screen's, matching the images the text is drawn into.
    static const QImage device(1, 1, QImage::Format_RGB16);
    return QFontMetrics(font, &device).horizontalAdvance(line);
}

std::string fault(int width, int room, const QString &line)
{
    QString shown = line;
    // Keeps each report on a single line.
    shown.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return std::to_string(width) + " of " + std::to_string(room) + " px: \"" + shown.toStdString() + "\"\n";
}

} // namespace

std::string textsWiderThanTheirRoom(Widget *root)
{
    std::string faults;
    for (MenuButton *button : findWidgets<MenuButton>(root)) {
        // Hidden or zero-width widgets are skipped, as they show no text.
        if (!button->isVisible() || button->getWidth() <= 0)
            continue;
        for (const QString &line : button->m_text.split(QLatin1Char('\n'))) {
            const int width = lineWidth(button->textFont(), line);
            if (width > button->textRoom())
                faults += fault(width, button->textRoom(), line);
        }
    }
    for (Button *key : findWidgets<Button>(root)) {
        if (!key->isVisible() || key->getWidth() <= 0)
            continue;
        for (QString line : key->m_text.split(QLatin1Char('\n'))) {
            // Braces are stripped before measuring: "a{b}c" is measured as "abc".
            line.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
            const int width = lineWidth(key->textFont(), line);
            if (width > key->textRoom())
                faults += fault(width, key->textRoom(), line);
        }
    }
    return faults;
}
