#ifndef TESTS_MENU_MENUSETTINGS_H
#define TESTS_MENU_MENUSETTINGS_H

#include "application/initalldefines.h"
#include "config/globalconfig.h"

// The item lists and the device settings registered once per test program,
// as start-up does it (a second registration would append every item again).
inline void initMenuSettingsOnce()
{
    static const bool initialized = (initAllDefines(), globalConfig.init(false), true);
    (void)initialized;
}

#endif
