#ifndef MENU_GLOBALKEYBOARDMENU_H
#define MENU_GLOBALKEYBOARDMENU_H

#include "menu/instrumentmenu.h"

class GlobalKeyboardInstrument;

// The global keyboard's page: its ten keys as a grid of buttons, each
// opening the key's own page.
class GlobalKeyboardMenu : public InstrumentMenu
{
public:
    using GlobalKeyboardMenuEvent = MemberEvent<GlobalKeyboardMenu>;
    using GlobalKeyboardMenuIntEvent = MemberIntEvent<GlobalKeyboardMenu>;

    explicit GlobalKeyboardMenu(GlobalKeyboardInstrument *keyboard);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    bool isPageValid() override;
    bool onBack() override;
    bool onSave() override;

    void onKey(int keyIndex);

    GlobalKeyboardInstrument *m_keyboard;
};

#endif
