#ifndef MENUBASE_ACTIVEFIELDMENU_H
#define MENUBASE_ACTIVEFIELDMENU_H

#include "menubase/barblock.h"
#include "menubase/event.h"

#include <QCoreApplication>
#include <QString>

#include <vector>

class Attribute;
class Group;
class MenuButton;
class MenuScreen;

// The field that chooses which bars of a bar block are shown: "all",
// "none" or the labels of the shown bars in its button, a grid of toggles
// in the detail area. An availability block limits the bars offered.
class ActiveFieldMenu : public Event
{
    Q_DECLARE_TR_FUNCTIONS(ActiveFieldMenu)

public:
    using ActiveFieldMenuEvent = MemberEvent<ActiveFieldMenu>;
    using ActiveFieldMenuIntEvent = MemberIntEvent<ActiveFieldMenu>;

    ActiveFieldMenu(Group *parent, const QString &label, void *barConfigAttribute, BarBlockReach reach,
                    BarBlock *availabilityConfig, MenuScreen *screen, bool compact);

    void process() override;
    MenuButton *init();
    void updateButtonText();
    bool isBarAvailable(int bar) const;
    bool isAllActive();
    void onActiveAll();
    void onActiveChannel(int bar);
    // The field's identity: bar 0's shown flag; null for a block without bars.
    Attribute *getFieldAttribute();

    Group *m_parent;
    QString m_label;
    void *m_barConfigAttribute;
    BarBlockReach m_reach;
    BarBlock *m_availabilityConfig;
    MenuScreen *m_screen;
    bool m_compact;
    MenuButton *m_button;
    std::vector<MenuButton *> m_channelButtons;
    MenuButton *m_allActiveButton;

private:
    BarBlock *block() const;
    int barCount() const;
    MenuButton *channelButton(int bar) const;
};

#endif
