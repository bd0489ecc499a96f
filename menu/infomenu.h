#ifndef MENU_INFOMENU_H
#define MENU_INFOMENU_H

#include "menubase/event.h"
#include "menubase/menuscreen.h"

// A read-only page with the identity of the unit: firmware version,
// hardware id, serial and model number, Ethernet MAC address and, in debug
// mode, the restart counter. The values are read on every build.
class InfoMenu : public MenuScreen
{
public:
    using InfoMenuEvent = MemberEvent<InfoMenu>;
    using InfoMenuIntEvent = MemberIntEvent<InfoMenu>;

    // The page's text in the device's language, under its translation context.
    static QString tr(const char *text);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
};

#endif
