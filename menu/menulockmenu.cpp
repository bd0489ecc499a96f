/*
 * Builds the lock page: a digits-only keyboard of PinLength digits whose text-change event
 * compares the typed text with the MenuLockPin display value and, on a match, goes back through
 * the menu frame. isPageValid always returns false, so only the right code leaves the page that
 * way.
 */
#include "menu/menulockmenu.h"

#include "config/globalconfig.h"
#include "menubase/group.h"
#include "menubase/keyboard.h"
#include "menubase/menuframe.h"
#include "menubase/textfield.h"

#include <QCoreApplication>

namespace {

const int PinLength = 4;

// Unlocks when the whole typed text equals the code.
class LockTextChangeEventMenu : public TextChangeEvent
{
public:
    explicit LockTextChangeEventMenu(const QString &expectedPin) : m_expectedPin(expectedPin) {}
    void process() override
    {
        // The whole text must equal the code, so with four digits only a complete entry can
        // unlock; with no menuFrame nothing happens.
        if (m_text == m_expectedPin && menuFrame)
            menuFrame->onBackButton();
    }

    QString m_expectedPin;
};

} // namespace

void MenuLockMenu::show()
{
    createMainAndDetailContent(false);
    setMainSubtitle(QCoreApplication::translate("MenuLockMenu", "Enter unlock pin"));
    auto *keyboard = new Keyboard(m_mainList, QString(), PinLength, Keyboard::DigitsOnlyLayout);
    // The code is read once per build, so a changed setting takes effect on the next build of this
    // page.
    keyboard->setTextChangeEvent(new LockTextChangeEventMenu(expectedPin()));
    finishContent();
}

QString MenuLockMenu::getTitle()
{
    return QCoreApplication::translate("MenuLockMenu", "Menu Locked");
}

QString MenuLockMenu::getHelpName()
{
    return QStringLiteral("MenuLockMenu");
}

bool MenuLockMenu::isPageValid()
{
    return false;
}

QString MenuLockMenu::expectedPin()
{
    return globalConfig.MenuLockPin.getDisplayValue();
}
