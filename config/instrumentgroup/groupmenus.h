#ifndef CONFIG_INSTRUMENTGROUP_GROUPMENUS_H
#define CONFIG_INSTRUMENTGROUP_GROUPMENUS_H

#include "utility/installable.h"

class AudioGroup;
class MenuScreen;
class NonAudioGroup;

// The settings menus of the groups, which the menus layer defines. Nothing
// installed: a group makes no menu.
class GroupMenus : public Installable<GroupMenus>
{
public:
    // A new AudioGroupMenu or NonAudioGroupMenu for the group; the caller
    // takes it.
    virtual MenuScreen *createAudioGroupMenu(AudioGroup *group) const = 0;
    virtual MenuScreen *createNonAudioGroupMenu(NonAudioGroup *group) const = 0;

protected:
    ~GroupMenus() = default;
};

#endif // CONFIG_INSTRUMENTGROUP_GROUPMENUS_H
