#ifndef MENU_ROUTINGMENU_H
#define MENU_ROUTINGMENU_H

#include "menubase/event.h"
#include "menubase/menuscreen.h"

#include <QCoreApplication>

#include <memory>

class AudioGroup;
class RadioButtonList;

// Assigns each channel of one audio group to an input of the group's domain
// and gives it a user label of up to eight characters. Every choice and
// every key goes to the live group at once; the channel count is the mode's.
class RoutingMenu : public MenuScreen
{
    Q_DECLARE_TR_FUNCTIONS(RoutingMenu)

public:
    using RoutingMenuEvent = MemberEvent<RoutingMenu>;
    using RoutingMenuIntEvent = MemberIntEvent<RoutingMenu>;

    static constexpr int maxLabelLength = 8;

    explicit RoutingMenu(AudioGroup *group);

    QString getTitle() override;
    QString getHelpName() override;
    void createMainSubtitle(Group *column) override;
    void show() override;

    void onPhysical(int channel);
    void onPhysicalSelect(int inputIndex);
    void onName(int channel);

    AudioGroup *m_group;
    // The Input button of channel i at 2i, its Name button at 2i + 1.
    std::shared_ptr<RadioButtonList> m_channelButtons;
    int m_currentChannel;

private:
    MenuButton *addChannelButton(Widget *row, const QString &text, void (RoutingMenu::*handler)(int), int channel);
};

#endif
