#ifndef MENU_OUTPUTROUTINGMENU_H
#define MENU_OUTPUTROUTINGMENU_H

#include "menubase/event.h"
#include "menubase/menuscreen.h"

#include <vector>

class BoardControllerBase;
class Domain;
class DomainChannel;

// Chooses for each output channel of the device the input channel of an
// input domain that feeds it. It edits the live routing of the domains,
// which is saved with the preset and reaches the FPGA when the signal
// processors are next set up.
class OutputRoutingMenu : public MenuScreen
{
public:
    using OutputRoutingMenuEvent = MemberEvent<OutputRoutingMenu>;
    using OutputRoutingMenuIntEvent = MemberIntEvent<OutputRoutingMenu>;

    // The device's board controller unless another is given.
    explicit OutputRoutingMenu(BoardControllerBase *controller = nullptr);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    void onOutputChannel(int index);
    void onInputDomain(int index);
    void onInputChannel(int channel);

    BoardControllerBase *m_controller;
    std::vector<Domain *> m_buttonDomains;
    std::vector<int> m_buttonChannels;
    Domain *m_selectedOutputDomain;
    Domain *m_chosenInputDomain;
    int m_selectedOutputChannel;
    std::vector<Domain *> m_offeredInputDomains;

private:
    void addOutputButtons(Domain *domain);
    void setupDetailPage();
    bool isOffered(const Domain *domain) const;
    DomainChannel *editedChannel() const;
    MenuButton *addToggleButton(Widget *row, const QString &text, void (OutputRoutingMenu::*handler)(int),
                                int value, bool selected);
};

#endif
