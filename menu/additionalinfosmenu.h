#ifndef MENU_ADDITIONALINFOSMENU_H
#define MENU_ADDITIONALINFOSMENU_H

#include "menubase/menuscreen.h"

// The display settings that decide which extra information the measuring
// screen shows: group titles, the loudness standard, units and the size of
// decimal digits. Its translation context and help name are
// "AdditionaInfosMenu", under which the translations and the help page of
// this page are stored.
class AdditionalInfosMenu : public MenuScreen
{
public:
    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    // The page's text in the device's language, under its translation context.
    static QString tr(const char *text);
};

#endif
