#ifndef MENUBASE_BUTTON_H
#define MENUBASE_BUTTON_H

#include "view/widget.h"

#include <QFont>
#include <QString>

#include <memory>

class Action;
class ImageSprite;

// A soft key of the measuring screen bound to an action: a press inside it
// presses the action, the next release anywhere releases it, and the
// action's label is its text. It is drawn from two pictures rendered in
// advance (normal and pressed), which are rendered again only when the
// action's toggle state changed. Parts of a line in braces are drawn
// inverted.
class Button : public Widget
{
public:
    Button(int x, int y, int width, int height, const QString &text, Widget *parent);
    ~Button() override;

    void setAction(const std::shared_ptr<Action> &action);
    // True when the pictures must be rendered: none yet, or the action's
    // toggle state changed since they were (which is then taken as drawn).
    bool needsUpdate();
    void init();
    void initImpl();
    ImageSprite *createImage(bool pressed);
    // The font the text is drawn with, and the widest line that stands
    // clear of the key's outline.
    QFont textFont() const;
    int textRoom() const { return m_width - 1 - 2 * textInset; }
    // The narrowest key that shows its text whole; 0 without a text.
    int widthForText() const;

    // The room kept between a line and either side of the key.
    static constexpr int textInset = 2;

    void paintUpdateFramebuffer() override;
    bool mousePressed(int x, int y) override;
    bool mouseReleased(int x, int y) override;

    QString m_text;
    std::shared_ptr<Action> m_action;
    ImageSprite *m_normalImage;
    ImageSprite *m_pressedImage;
    bool m_pressed;
    bool m_drawnToggleState;
    // 0: the control bar's text size in pixels; otherwise a point size.
    float m_fontPointSize;
    int m_textWidth;
    int m_textHeight;
};

#endif
