#ifndef MENU_ADDITIONALINFOSMENU_H
#define MENU_ADDITIONALINFOSMENU_H

#include "menubase/menuscreen.h"

#include <QCoreApplication>

// The display settings that decide which extra information the measuring
// screen shows: group titles, the loudness standard, units and the size of
// decimal digits. Its translation context and help name are
// "AdditionaInfosMenu", under which the translations and the help page of
// this page are stored.
class AdditionalInfosMenu : public MenuScreen
{
    Q_DECLARE_TR_FUNCTIONS(AdditionaInfosMenu)

public:
    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
};

#endif
