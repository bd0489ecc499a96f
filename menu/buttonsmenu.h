#ifndef MENU_BUTTONSMENU_H
#define MENU_BUTTONSMENU_H

#include "menubase/event.h"
#include "menubase/menuscreen.h"

#include <QCoreApplication>

class Instrument;
class InstrumentMenu;

// The key page of one instrument: which of its keys its key panel shows,
// the panel's orientation, and the global key each key follows. Every
// field writes the live settings of the instrument's actions.
class ButtonsMenu : public MenuScreen
{
    Q_DECLARE_TR_FUNCTIONS(ButtonsMenu)

public:
    using ButtonsMenuEvent = MemberEvent<ButtonsMenu>;
    using ButtonsMenuIntEvent = MemberIntEvent<ButtonsMenu>;

    ButtonsMenu(Instrument *instrument, InstrumentMenu *parentMenu);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    QString getHelpFolder() override;

    Instrument *m_instrument;
    InstrumentMenu *m_parentMenu;
};

#endif
