#ifndef MENUBASE_CONTROLBAR_H
#define MENUBASE_CONTROLBAR_H

#include "menubase/event.h"
#include "view/widget.h"

#include <QRect>
#include <QString>

#include <memory>
#include <vector>

class Action;
class ImageSprite;

// The height of the measuring screen's control bar in pixels.
constexpr int controlbarHeight = 60;
// The keys a bar shows at once: what every instrument view asks for, and
// the number a bar without a focused view or actions takes.
constexpr int controlbarSlots = 6;

// Where the measuring screen's two bars lie on a screen of that size:
// upright, the focused instrument's bar above the main bar, each as wide as
// the screen; lying, side by side along the bottom, overlapping by three
// pixels.
struct ControlbarPlaces
{
    QRect actions;
    QRect main;
};
ControlbarPlaces controlbarPlaces(int width, int height, bool portrait);

// A row of soft keys at the bottom of the measuring screen, each bound to an
// action: pages through more actions than fit with a "More" key, keeps an
// action named "Close" at the end of every page, turns into one wide
// message key while a message is set, and draws its own rounded
// background. Its main-bar keys open the menu.
class Controlbar : public Widget
{
public:
    using ControlbarEvent = MemberEvent<Controlbar>;
    using ControlbarIntEvent = MemberIntEvent<Controlbar>;

    Controlbar(int x, int y, int width, int height, Widget *parent);
    ~Controlbar() override;

    void paintUpdateFramebuffer() override;

    void resetActions();
    void addMainActions();
    int getButtonCount();
    // Rebuilds the pages of slots, the keys and the background; does not
    // repaint.
    void update();
    void onMore();

    // Tears the measuring screen down and switches into menu mode; the bar
    // whose key called it is deleted with the screen.
    static void showMenu();
    void onEditInstrument();
    void onLoadPreset();
    void onMenu();
    void onHelp();
    void onMessageButton();

    ImageSprite *m_background;
    std::vector<std::shared_ptr<Action>> m_actions;
    std::vector<std::shared_ptr<Action>> m_slots;
    std::shared_ptr<Action> m_moreAction;
    std::shared_ptr<Action> m_messageAction;
    int m_pageStart;
    QString m_messageText;

private:
    void buildSlots(int count);
    void buildBackground();
    std::shared_ptr<Action> newAction(const QString &label, void (Controlbar::*handler)());
};

#endif
