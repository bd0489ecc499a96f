/*
 * Renders and handles the soft keys of the measuring screen. Each key keeps two sprites, normal
 * and pressed. initImpl throws them away and builds them again through createImage, and init calls
 * it only when needsUpdate reports no sprite yet or a changed toggle state. paintUpdateFramebuffer
 * draws one of the two sprites, and the mouse handlers pair a press inside the key with the next
 * release to press and release the action. Text is split into lines and brace-marked segments,
 * each line centred; widthForText measures the same text without the braces.
 */
#include "menubase/button.h"

#include "config/configmanager.h"
#include "menubase/action.h"
#include "menubase/buttonwidthfortext.h"
#include "menubase/menupalette.h"
#include "view/imagesprite.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// Colour-scheme roles of a key.
const int surroundRole = 1;
const int faceRole = 38;
const int pressedFaceRole = 21;
const int textRole = 21;
const int activeTextRole = 22;
const int messageTextRole = 23;
const int cornerSize = 10;

// A run of one line's text and whether it is drawn inverted.
struct Segment
{
    QString text;
    bool inverted;
};

// Cuts a line at its braces: text inside braces forms inverted segments.
// The state starts outside at every line; "}" outside and "{" inside are
// ordinary characters.
std::vector<Segment> splitSegments(const QString &line)
{
    std::vector<Segment> segments;
    bool inside = false;
    // open tells whether the last segment is still being filled. Each brace closes it, so "a{bc}d"
    // gives "a" plain, "bc" inverted and "d" plain. "{}" adds no segment, and an unclosed "{"
    // inverts the rest of the line.
    bool open = false;
    for (const QChar c : line) {
        if (!inside && c == QLatin1Char('{')) {
            inside = true;
            open = false;
            continue;
        }
        if (inside && c == QLatin1Char('}')) {
            inside = false;
            open = false;
            continue;
        }
        if (!open) {
            segments.push_back(Segment{QString(), inside});
            open = true;
        }
        segments.back().text.append(c);
    }
    return segments;
}

} // namespace

Button::Button(int x, int y, int width, int height, const QString &text, Widget *parent)
    : Widget(x, y, width, height, parent),
      m_text(text),
      m_normalImage(nullptr),
      m_pressedImage(nullptr),
      m_pressed(false),
      m_drawnToggleState(false),
      m_fontPointSize(0.0f),
      m_textWidth(0),
      m_textHeight(0)
{
}

Button::~Button()
{
    // The key unbinds only if the action still points at this key, so a newer key bound to the
    // same action keeps its link.
    if (m_action && m_action->getButton() == this)
        m_action->setButton(nullptr);
    delete m_normalImage;
    delete m_pressedImage;
}

void Button::setAction(const std::shared_ptr<Action> &action)
{
    m_action = action;
    if (!m_action)
        return;
    m_action->setButton(this);
    // The action's key text replaces whatever text the constructor was given.
    m_text = m_action->getKeyText();
}

bool Button::needsUpdate()
{
    if (m_action && m_action->m_toggleState != m_drawnToggleState) {
        // The new state is recorded as drawn before rendering, so one change leads to one new
        // render.
        m_drawnToggleState = m_action->m_toggleState;
        return true;
    }
    return m_normalImage == nullptr;
}

void Button::init()
{
    if (needsUpdate())
        initImpl();
}

void Button::initImpl()
{
    delete m_normalImage;
    m_normalImage = nullptr;
    delete m_pressedImage;
    m_pressedImage = nullptr;
    m_normalImage = createImage(false);
    m_pressedImage = createImage(true);
}

ImageSprite *Button::createImage(bool pressed)
{
    const int w = getWidth();
    const int h = getHeight();
    // The whole sprite is filled with the surround colour first, so the rounded face drawn next
    // leaves its corners in that colour.
    auto *sprite = new ImageSprite(w, h, ConfigManager::getSM502SchemeColor(surroundRole));
    QPainter *painter = sprite->getPainter();
    painter->fillRect(QRect(0, 0, w, h), ConfigManager::getQColorSchemeColor(surroundRole));

    const QColor face = ConfigManager::getQColorSchemeColor(pressed ? pressedFaceRole : faceRole);
    painter->setPen(solidPen(face));
    painter->setBrush(face);
    painter->drawPath(roundedOutline(0, 0, w - 1, h - 1, cornerSize));
    painter->setBrush(Qt::NoBrush);

    // A pressed key draws its text in the unpressed face colour. A released key uses the text
    // colour, where a message button takes precedence over an active action.
    int textColorRole = faceRole;
    if (!pressed) {
        textColorRole = textRole;
        if (m_action && m_action->m_messageButton)
            textColorRole = messageTextRole;
        else if (m_action && m_action->isActive())
            textColorRole = activeTextRole;
    }
    const QColor textColor = ConfigManager::getQColorSchemeColor(textColorRole);
    // Inverted segments draw their text in the current face colour over a box filled with the text
    // colour.
    const QColor invertedColor = ConfigManager::getQColorSchemeColor(pressed ? pressedFaceRole : faceRole);

    painter->setFont(textFont());
    painter->setRenderHint(QPainter::Antialiasing, true);

    const QStringList lines = m_text.split(QLatin1Char('\n'));
    const int n = lines.size();
    const bool braces = m_text.contains(QLatin1Char('{'));
    m_textWidth = 0;
    m_textHeight = 0;
    for (int i = 0; i < n; ++i) {
        // Each line gets an equal slice of the height. With h = 41 and two lines, the slices are
        // 20 pixels tall at y = 0 and y = 20.
        const int lineHeight = (h - 1) / n;
        const QRect lineRect(0, i * (h - 1) / n, w - 1, lineHeight);
        std::vector<Segment> segments = splitSegments(lines[i]);
        std::vector<QRect> bounds;
        int totalWidth = 0;
        int tallest = 0;
        for (const Segment &segment : segments) {
            // All segments are measured first, so the line can be centred as a whole.
            bounds.push_back(painter->boundingRect(lineRect, Qt::AlignLeft, segment.text));
            totalWidth += bounds.back().width();
            tallest = std::max(tallest, bounds.back().height());
        }
        m_textWidth = std::max(m_textWidth, totalWidth);
        // When the text holds no brace, a bound action's toggle state inverts every segment; text
        // with braces keeps its own marking.
        if (m_action && !braces) {
            for (Segment &segment : segments)
                segment.inverted = m_action->m_toggleState;
        }
        // Centres the line. With w = 81 and segments 30 and 20 wide, drawing starts at x = (80 -
        // 50) / 2 = 15.
        int x = (w - 1 - totalWidth) / 2;
        for (size_t s = 0; s < segments.size(); ++s) {
            const QRect &box = bounds[s];
            if (segments[s].inverted) {
                painter->setPen(solidPen(invertedColor));
                // The inverted box is centred vertically in the line's slice.
                const int top = lineRect.top() + lineRect.height() / 2 - box.height() / 2;
                painter->fillRect(QRect(x, top, box.width(), box.height()), textColor);
            } else {
                painter->setPen(solidPen(textColor));
            }
            painter->drawText(lineRect.translated(x - lineRect.left(), 0),
                              Qt::AlignLeft | Qt::AlignVCenter, segments[s].text);
            x += box.width();
        }
        // The text height adds up the tallest segment of each line, while the text width keeps the
        // widest line; setTextSize reads both back.
        m_textHeight += tallest;
    }
    sprite->finishPainting();
    return sprite;
}

QFont Button::textFont() const
{
    QFont font;
    // A size of 0 means the palette's pixel size scaled by menuScale, at least 1 pixel; any other
    // value is the point size set through setTextSize.
    if (m_fontPointSize == 0.0f)
        font.setPixelSize(std::max(menuScale * menuPalette().m_buttonTextSize, 1));
    else
        font.setPointSizeF(double(m_fontPointSize));
    return font;
}

int Button::widthForText() const
{
    if (m_text.isEmpty())
        return 0;
    // The braces take no room: only the segments between them are drawn.
    QStringList lines;
    for (const QString &line : m_text.split(QLatin1Char('\n'))) {
        QString shown;
        for (const Segment &segment : splitSegments(line))
            shown += segment.text;
        lines << shown;
    }
    // Adds one spare pixel and the inset on both sides, so a 40-pixel widest line needs 40 + 1 + 4
    // = 45.
    return widestLineWidth(lines.join(QLatin1Char('\n')), QFontMetrics(textFont())) + 1 + 2 * textInset;
}

void Button::paintUpdateFramebuffer()
{
    init();
    // A key without text never shows the pressed picture.
    ImageSprite *image = m_pressed && !m_text.isEmpty() ? m_pressedImage : m_normalImage;
    if (image)
        image->draw(getScreenX0(), getScreenY0());
}

bool Button::mousePressed(int x, int y)
{
    // A press outside the key returns false and leaves the key untouched.
    if (!isInside(x, y))
        return false;
    m_pressed = true;
    // The action's events may delete this key (a key that opens the menu
    // tears the measuring screen down); they are only posted here and run
    // in a later pass, so the key is still whole when it repaints.
    if (m_action)
        m_action->press();
    repaint();
    return true;
}

bool Button::mouseReleased(int, int)
{
    // A release is taken wherever it happens, but only a key that saw the press releases its
    // action and repaints.
    const bool wasPressed = m_pressed;
    if (wasPressed && m_action)
        m_action->release();
    m_pressed = false;
    if (wasPressed)
        repaint();
    return false;
}
