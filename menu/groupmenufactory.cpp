/*
 * Makes the audio and non-audio group pages behind the GroupMenus interface; installGroupMenus
 * registers one factory and one LoudnessStandardFields with their install functions.
 */
#include "menu/groupmenufactory.h"

#include "menu/audiogroupmenu.h"
#include "menu/loudnessstandardfields.h"
#include "menu/nonaudiogroupmenu.h"

MenuScreen *GroupMenuFactory::createAudioGroupMenu(AudioGroup *group) const
{
    return new AudioGroupMenu(group);
}

MenuScreen *GroupMenuFactory::createNonAudioGroupMenu(NonAudioGroup *group) const
{
    return new NonAudioGroupMenu(group);
}

void installGroupMenus()
{
    // Function-local statics live until program exit, so the pointers handed to install stay
    // valid.
    static GroupMenuFactory groupMenus;
    static LoudnessStandardFields loudnessFields;
    GroupMenus::install(&groupMenus);
    LoudnessMenuFields::install(&loudnessFields);
}
