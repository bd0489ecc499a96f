/*
 * Draws and drives one on-screen key. A press inside the key sets the pressed look and sends the
 * key code to the target at once; a release clears the look.
 */
#include "menubase/key.h"

#include "menubase/menupalette.h"

#include <QPainter>

// Backspace is labelled "<-", and any other code is shown as the character it casts to.
Key::Key(Widget *parent, int keyCode, Widget *target)
    : Widget(0, 0, 0, menuPalette().m_rowHeight * menuScale, parent),
      m_label(keyCode == Qt::Key_Backspace ? QStringLiteral("<-") : QString(QChar::fromLatin1(char(keyCode)))),
      m_pressed(false),
      m_keyCode(keyCode),
      m_target(target)
{
    m_expandVertical = 0;
    m_horizontalFactor = 1.0f;
}

bool Key::mousePressed(int x, int y)
{
    if (!isInside(x, y))
        return false;
    m_pressed = true;
    repaint();
    if (m_target)
        m_target->keyPressed(m_keyCode);
    return true;
}

bool Key::mouseReleased(int x, int y)
{
    // A pressed key resets even when the release lands outside it. The method always returns
    // false, so it never claims the release.
    if (isInside(x, y) || m_pressed) {
        m_pressed = false;
        repaint();
    }
    return false;
}

void Key::paint(QPainter *painter)
{
    if (!intersectsClipping(painter))
        return;
    const MenuPalette &palette = menuPalette();
    const QRect box(getScreenX0(), getScreenY0(), m_width, m_height);
    // The pressed look swaps the light and dark button colours between the fill and the border.
    painter->fillRect(box, m_pressed ? palette.m_buttonDarkColor : palette.m_buttonLightColor);
    painter->setPen(m_pressed ? palette.m_buttonLightColor : palette.m_buttonDarkColor);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(box);
    painter->setFont(menuFont());
    painter->setPen(palette.m_textPen);
    painter->drawText(box, Qt::AlignCenter, m_label);
}
