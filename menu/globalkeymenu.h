#ifndef MENU_GLOBALKEYMENU_H
#define MENU_GLOBALKEYMENU_H

#include "menu/instrumentmenu.h"

#include <QCoreApplication>

#include <memory>

class Action;
class GlobalKeyboardInstrument;

// One key of a global keyboard: its name, remote pin, function, preset and
// visibility. Instrument keys follow a global key by its name, so renaming a
// key that some instrument key followed when the page opened warns once
// before Back or Save go through.
class GlobalKeyMenu : public InstrumentMenu
{
    Q_DECLARE_TR_FUNCTIONS(GlobalKeyMenu)

public:
    GlobalKeyMenu(GlobalKeyboardInstrument *keyboard, int keyIndex);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    bool isPageValid() override;
    bool onBack() override;
    bool onSave() override;

    // Shows the warning and answers true when a linked key was renamed and
    // the warning has not been shown yet.
    bool checkLinkLost();

    GlobalKeyboardInstrument *m_keyboard;
    int m_keyIndex;
    QString m_nameAtOpen;
    bool m_wasLinked;
    bool m_backPending;
    bool m_savePending;

private:
    // The edited key; null when the keyboard has no key at the index.
    std::shared_ptr<Action> key() const;
};

#endif
