/*
 * Adds the message box instrument's two fields, how long each controller's last message stays, in
 * one compact row padded with an empty field; the rest of the page comes from PlainInstrumentMenu.
 */
#include "menu/messageboxmenu.h"

#include "menubase/group.h"

#include "instrument/messageboxinstrument.h"

MessageBoxMenu::MessageBoxMenu(MessageBoxInstrument *instrument)
    : PlainInstrumentMenu(instrument), m_messageBox(instrument)
{
}

QString MessageBoxMenu::getHelpName()
{
    return QStringLiteral("MessageBoxMenu");
}

void MessageBoxMenu::addFields()
{
    newRow();
    addCompactFieldRow(&m_messageBox->m_sm502Last, false);
    addCompactFieldRow(&m_messageBox->m_atmelLast, false);
    addEmptyCompactFieldRow();
}
