#ifndef MENU_GROUPMENUFACTORY_H
#define MENU_GROUPMENUFACTORY_H

#include "config/instrumentgroup/groupmenus.h"

// The groups' settings pages: an AudioGroupMenu or a NonAudioGroupMenu.
class GroupMenuFactory : public GroupMenus
{
public:
    MenuScreen *createAudioGroupMenu(AudioGroup *group) const override;
    MenuScreen *createNonAudioGroupMenu(NonAudioGroup *group) const override;
};

// Installs the group pages for the groups and the loudness standards'
// fields for the loudness types.
void installGroupMenus();

#endif
