#ifndef MENU_INFOMENU_H
#define MENU_INFOMENU_H

#include "menubase/event.h"
#include "menubase/menuscreen.h"

#include <QCoreApplication>

// A read-only page with the identity of the unit: firmware version,
// hardware id, serial and model number, Ethernet MAC address and, in debug
// mode, the restart counter. The values are read on every build.
class InfoMenu : public MenuScreen
{
    Q_DECLARE_TR_FUNCTIONS(InfoMenu)

public:
    using InfoMenuEvent = MemberEvent<InfoMenu>;
    using InfoMenuIntEvent = MemberIntEvent<InfoMenu>;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
};

#endif
