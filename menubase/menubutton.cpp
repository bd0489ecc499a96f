/*
 * Draws and drives a menu button. mousePressed updates the pressed and selected flags and posts a
 * PressedEvent, whose process in the next frame calls mousePressedImpl to signal the button's
 * events. onMenuVSync posts that event again while an auto-repeat button is held, and paint draws
 * from the same flags. A PressedEvent that refers to a dying button can be withdrawn through
 * refersTo.
 */
#include "menubase/menubutton.h"

#include "menubase/activefieldhost.h"
#include "menubase/eventsink.h"
#include "menubase/menupalette.h"
#include "menubase/radiobuttonlist.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStringList>

namespace {

// Frames a held button waits before its first repeat, and between repeats
// (the counter fires on the tick after it reached 0).
constexpr int repeatDelayTicks = 30;
constexpr int repeatIntervalTicks = 10;

} // namespace

MenuButton::MenuButton(Widget *parent, const QString &text)
    : Widget(0, 0, 0, menuPalette().m_rowHeight * menuScale, parent),
      m_text(text),
      m_textPen(menuPalette().m_textPen),
      m_repeatCounter(0),
      m_repeatDelay(0)
{
    init();
}

MenuButton::~MenuButton() = default;

void MenuButton::init()
{
    m_expandVertical = 0;
    // A press selects through the radio group only while the group counts at least one button.
    m_radioButtonList = RadioButtonList::create();
    m_autoRepeat = false;
    m_selected = false;
    m_pressed = false;
    m_hasBackgroundColor = false;
    m_toggle = false;
    m_reselectClosesField = false;
    m_enabled = true;
}

void MenuButton::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    repaint();
}

void MenuButton::setSelected(bool selected)
{
    m_selected = selected;
    if (!selected)
        m_pressed = false;
}

void MenuButton::setBackgroundColor(const QColor &color)
{
    m_hasBackgroundColor = true;
    m_backgroundColor = color;
}

void MenuButton::setTextColor(const QColor &color)
{
    m_textPen = QPen(color);
}

void MenuButton::mousePressedImpl()
{
    m_pressedEvents.signal(this);
}

void MenuButton::postPressedEvent()
{
    // Without an event sink the press posts nothing.
    if (EventSink *sink = EventSink::instance()) {
        auto event = std::make_shared<PressedEvent>(this);
        event->m_sender = this;
        sink->postEventNextFrame(event);
    }
}

bool MenuButton::mousePressed(int x, int y)
{
    if (!isInside(x, y))
        return false;
    // A disabled button still takes the press, so nothing behind it sees it, but it changes no
    // state and posts nothing.
    if (!m_enabled)
        return true;
    if (m_autoRepeat)
        m_repeatDelay = repeatDelayTicks;
    m_pressed = true;
    repaint();
    // Pressing a selected button that closes fields ends here once a field was closed, with no
    // event posted.
    if (m_selected && m_reselectClosesField) {
        ActiveFieldHost *host = ActiveFieldHost::instance();
        if (host && host->closeActiveField())
            return true;
    }
    if (m_toggle) {
        m_selected = !m_selected;
    } else if (m_radioButtonList && m_radioButtonList->getButtonCount() > 0) {
        // Keeps the group alive should a repaint drop the last other holder.
        const std::shared_ptr<RadioButtonList> group = m_radioButtonList;
        // The group is cleared before this button is set, so this button ends as the selected one.
        group->deselectAll();
        m_selected = true;
    }
    postPressedEvent();
    return true;
}

bool MenuButton::mouseReleased(int x, int y)
{
    if (isInside(x, y)) {
        if (m_enabled) {
            m_pressed = false;
            repaint();
        }
    } else if (m_pressed) {
        m_pressed = false;
        repaint();
    }
    // The release is always left to other widgets as well.
    return false;
}

void MenuButton::onMenuVSync()
{
    if (!m_autoRepeat || !m_pressed)
        return;
    // Trace: a press sets the delay to 30; the 30th frame brings it to 0 and posts, then ten
    // frames count the counter down and the eleventh posts again, so repeats come every 11 frames.
    if (m_repeatDelay != 0) {
        if (--m_repeatDelay == 0) {
            m_repeatCounter = repeatIntervalTicks;
            postPressedEvent();
        }
    } else if (m_repeatCounter != 0) {
        --m_repeatCounter;
    } else {
        m_repeatCounter = repeatIntervalTicks;
        postPressedEvent();
    }
}

QString MenuButton::fitLine(const QString &line, int width, const QFontMetrics &metrics)
{
    const QRect box(0, 0, 1000, 1000);
    const int limit = width - textPadding;
    QString kept = line;
    QString shown = line;
    // The text loses one character at a time with "..." appended; a line chopped empty stops at
    // "..." even if that is still too wide. Example: width 50 gives a limit of 40 pixels.
    while (metrics.boundingRect(box, Qt::AlignCenter, shown).width() > limit && !kept.isEmpty()) {
        kept.chop(1);
        shown = kept + QStringLiteral("...");
    }
    return shown;
}

QFont MenuButton::textFont() const
{
    return menuFont();
}

void MenuButton::paint(QPainter *painter)
{
    if (!intersectsClipping(painter))
        return;
    const MenuPalette &palette = menuPalette();
    const int x = getScreenX0();
    const int y = getScreenY0();
    const QPainterPath path = roundedOutline(x, y, m_width, m_height, palette.m_cornerRadius * menuScale / 2);
    const QPen greyPen = palette.m_disabledPen;
    // A selected button keeps the highlight outline even with a background colour; only the
    // disabled branch forces grey.
    QPen outline = m_selected ? palette.m_highlightPen : greyPen;
    if (m_hasBackgroundColor) {
        painter->fillPath(path, m_backgroundColor);
    } else if (!m_enabled) {
        painter->fillPath(path, palette.m_disabledColor);
        outline = greyPen;
    } else {
        QColor top = m_selected ? palette.m_buttonPressedLightColor : palette.m_buttonLightColor;
        QColor bottom = m_selected ? palette.m_buttonPressedDarkColor : palette.m_buttonDarkColor;
        // Swapping the gradient ends makes a held key look sunken.
        if (m_pressed)
            std::swap(top, bottom);
        QLinearGradient gradient(0, y, 0, y + m_height);
        gradient.setColorAt(0, top);
        gradient.setColorAt(1, bottom);
        painter->fillPath(path, gradient);
    }
    painter->strokePath(path, outline);

    painter->setFont(textFont());
    const QFontMetrics metrics = painter->fontMetrics();
    QStringList lines = m_text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = fitLine(line, m_width, metrics);
    painter->setPen(m_selected ? palette.m_highlightPen : m_textPen);
    painter->drawText(QRect(x, y, m_width, m_height), Qt::AlignCenter, lines.join(QLatin1Char('\n')));
}

PressedEvent::PressedEvent(MenuButton *button) : m_button(button) {}

void PressedEvent::process()
{
    if (m_button)
        m_button->mousePressedImpl();
}

bool PressedEvent::refersTo(const void *object) const
{
    // Matches what the base event refers to or the button itself, so withdrawing the events of a
    // dying button also catches this one.
    return Event::refersTo(object) || (object && static_cast<const void *>(m_button) == object);
}
