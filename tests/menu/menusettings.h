#ifndef TESTS_MENU_MENUSETTINGS_H
#define TESTS_MENU_MENUSETTINGS_H

#include "application/initalldefines.h"
#include "support/freshglobalconfig.h"

// The item lists and the device settings registered as start-up does it,
// once each (a second registration would append every item again).
inline void initMenuSettingsOnce()
{
    initAllDefines();
    registerGlobalConfig();
}

#endif
