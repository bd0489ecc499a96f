/*
 * Implements the keyboard entry box and a parser for typed numbers. init creates the blink timer
 * and registers it with the installed registry. The destructor unregisters the timer and deletes
 * it, together with the owned change event. keyPressed edits the text, copies the whole text into
 * the change event, runs it and repaints. decimalTextToInt reads a leading decimal number and
 * clamps to the int range.
 */
#include "menubase/textfield.h"

#include "menubase/menupalette.h"
#include "menubase/timerregistry.h"

#include <QPainter>

#include <climits>

void TextFieldTimer::onTimer()
{
    // A timer with no field does nothing.
    if (m_textField)
        m_textField->onTimer();
}

TextField::TextField(Widget *parent, const QString &text, int maxLength)
    : Widget(0, 0, 0, menuPalette().m_rowHeight * menuScale, parent), m_text(text), m_maxLength(maxLength)
{
    init();
}

TextField::TextField(int x0, int y0, int width, int height, Widget *parent, const QString &text, int maxLength)
    : Widget(x0, y0, width, height, parent), m_text(text), m_maxLength(maxLength)
{
    init();
}

void TextField::init()
{
    m_expandVertical = 0;
    m_timer = new TextFieldTimer(this);
    if (TimerRegistry *registry = TimerRegistry::instance())
        registry->addTimer(m_timer);
    // Starting at null lets the destructor and setTextChangeEvent delete nothing when no event was
    // set.
    m_textChangeEvent = nullptr;
    m_cursorVisible = true;
}

TextField::~TextField()
{
    if (TimerRegistry *registry = TimerRegistry::instance())
        registry->removeTimer(m_timer);
    delete m_timer;
    delete m_textChangeEvent;
}

void TextField::setTextChangeEvent(TextChangeEvent *event)
{
    // Handing over the event already held must not delete it.
    if (event == m_textChangeEvent)
        return;
    delete m_textChangeEvent;
    m_textChangeEvent = event;
}

void TextField::onTimer()
{
    m_cursorVisible = !m_cursorVisible;
    repaint();
}

bool TextField::keyPressed(int keyCode)
{
    // Any other code except Backspace leaves the text as it is. The text is still reported and
    // repainted, and the key always counts as handled.
    if (keyCode >= 32 && keyCode <= 255) {
        if (m_text.size() < m_maxLength)
            m_text.append(QChar::fromLatin1(char(keyCode)));
    } else if (keyCode == Qt::Key_Backspace) {
        // On an empty text, chop removes nothing.
        m_text.chop(1);
    }
    if (m_textChangeEvent) {
        m_textChangeEvent->m_text = m_text;
        m_textChangeEvent->process();
    }
    repaint();
    return true;
}

void TextField::paint(QPainter *painter)
{
    if (!intersectsClipping(painter))
        return;
    const MenuPalette &palette = menuPalette();
    const int x = getScreenX0();
    const int y = getScreenY0();
    painter->fillRect(x, y, m_width, m_height, palette.m_buttonLightColor);
    painter->setPen(palette.m_textPen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(x, y, m_width, m_height);
    painter->setFont(menuFont());
    painter->setPen(palette.m_textPen);
    const QRect box(x + 5, y, m_width - 10, m_height);
    const int alignment = Qt::AlignLeft | Qt::AlignVCenter;
    painter->drawText(box, alignment, m_text);
    if (m_cursorVisible) {
        // The cursor stands one pixel right of the text's bounding box, inside the same 5-pixel
        // inset.
        const int column = painter->boundingRect(box, alignment, m_text).right() + 1;
        painter->drawLine(column, y + 3, column, y + m_height - 5);
    }
}

int decimalTextToInt(const QString &text)
{
    const QByteArray ascii = text.toLatin1();
    int i = 0;
    while (i < ascii.size() && (ascii[i] == ' ' || ascii[i] == '\t' || ascii[i] == '\n' || ascii[i] == '\r'
                                || ascii[i] == '\v' || ascii[i] == '\f'))
        ++i;
    bool negative = false;
    if (i < ascii.size() && (ascii[i] == '+' || ascii[i] == '-'))
        negative = ascii[i++] == '-';
    // Accumulated as a negative number, which reaches INT_MIN as well.
    long long value = 0;
    for (; i < ascii.size() && ascii[i] >= '0' && ascii[i] <= '9'; ++i) {
        // Accumulating the value as a negative lets "-2147483648" reach exactly INT_MIN. For
        // "2147483648" it ends at INT_MIN too, which is below -INT_MAX, so the positive case gives
        // INT_MAX.
        value = value * 10 - (ascii[i] - '0');
        if (value < INT_MIN) {
            // Once the value is past INT_MIN, it is pinned one below INT_MIN and the remaining
            // digits are ignored, so both sign branches clamp and the long long never grows
            // further.
            value = INT_MIN - 1LL;
            break;
        }
    }
    if (negative)
        return value < INT_MIN ? INT_MIN : int(value);
    return value < -INT_MAX ? INT_MAX : int(-value);
}
