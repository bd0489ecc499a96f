/*
 * Edits one key of a global keyboard and warns before a linked key's rename is accepted. The
 * constructor records the key's name and whether configManager holds an instrument action linked
 * to that name. onBack and onSave call checkLinkLost, which pushes a warning page, sets a pending
 * flag and refuses the first attempt when a linked name has changed. When the page is shown again
 * after the warning, show repeats the Back or Save through menuFrame, and checkLinkLost now lets
 * it through because a flag is set.
 */
#include "menu/globalkeymenu.h"

#include "menubase/group.h"

#include "config/configmanager.h"
#include "instrument/globalkeyboardinstrument.h"
#include "menubase/action.h"
#include "menubase/menuframe.h"
#include "menubase/messagemenu.h"

#include <QCoreApplication>

GlobalKeyMenu::GlobalKeyMenu(GlobalKeyboardInstrument *keyboard, int keyIndex)
    : InstrumentMenu(keyboard),
      m_keyboard(keyboard),
      m_keyIndex(keyIndex),
      m_wasLinked(false),
      m_backPending(false),
      m_savePending(false)
{
    // A missing key leaves m_wasLinked false, so no warning is ever shown.
    if (const std::shared_ptr<Action> action = key()) {
        m_nameAtOpen = action->m_name.getValue();
        m_wasLinked = configManager.hasLinkedInstrumentAction(m_nameAtOpen);
    }
}

std::shared_ptr<Action> GlobalKeyMenu::key() const
{
    // The index is checked against the keyboard's current actions on every call.
    const std::vector<ActionPtr> keys = m_keyboard->getAllActions();
    if (m_keyIndex < 0 || m_keyIndex >= int(keys.size()))
        return nullptr;
    return keys[size_t(m_keyIndex)];
}

QString GlobalKeyMenu::getTitle()
{
    return tr("Global Key");
}

QString GlobalKeyMenu::getHelpName()
{
    return QStringLiteral("GlobalKeyMenu");
}

bool GlobalKeyMenu::isPageValid()
{
    return true;
}

void GlobalKeyMenu::show()
{
    // A Back or Save held back behind the warning completes once the
    // warning page has been left.
    if (m_backPending) {
        menuFrame->onBackButton();
        return;
    }
    if (m_savePending) {
        menuFrame->onSaveButton();
        return;
    }
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    setMainSubtitle(tr("Configure Key %1").arg(m_keyIndex + 1));
    const std::shared_ptr<Action> action = key();
    if (action) {
        // While the function is off, each build resets the name to the index's default name and
        // the remote pin to off.
        if (action->m_keyFunction.getValue() == KeyFunctionOff) {
            action->m_name.setValue(GlobalKeyboardInstrument::getDefaultKeyName(m_keyIndex));
            action->m_remotePin.setValue(RemotePinOff);
        }
        addField(&action->m_name, 0);
        addField(&action->m_remotePin, false);
        addField(&action->m_keyFunction, true);
        // The preset choice appears only for the Preset function; since the page is rebuilt when
        // shown, it follows a changed function.
        if (action->m_keyFunction.getValue() == KeyFunctionPreset)
            addField(&action->m_preset, configManager.getPresetNames(true, -1), false, 4);
        addField(&action->m_globalButtonVisible, QCoreApplication::translate("Menu", "on"),
                 QCoreApplication::translate("Menu", "off"));
    }
    finishContent();
}

bool GlobalKeyMenu::checkLinkLost()
{
    // Once either flag is set the check passes, so this page warns at most once.
    if (!m_wasLinked || m_backPending || m_savePending)
        return false;
    const std::shared_ptr<Action> action = key();
    // Renaming the key back to its original name passes without a warning.
    if (!action || action->m_name.getValue() == m_nameAtOpen)
        return false;
    MessageMenu::push(tr("Warning: Instrument function connection lost,\nbecause the name was changed"));
    return true;
}

bool GlobalKeyMenu::onBack()
{
    if (checkLinkLost()) {
        m_backPending = true;
        return false;
    }
    return true;
}

bool GlobalKeyMenu::onSave()
{
    if (checkLinkLost()) {
        m_savePending = true;
        return false;
    }
    return true;
}
