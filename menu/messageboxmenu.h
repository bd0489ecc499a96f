#ifndef MENU_MESSAGEBOXMENU_H
#define MENU_MESSAGEBOXMENU_H

#include "menu/plaininstrumentmenu.h"

class MessageBoxInstrument;

// The message box's page: how long the two controllers' last messages stay.
class MessageBoxMenu : public PlainInstrumentMenu
{
public:
    explicit MessageBoxMenu(MessageBoxInstrument *instrument);

    QString getHelpName() override;

    MessageBoxInstrument *m_messageBox;

protected:
    void addFields() override;
};

#endif
