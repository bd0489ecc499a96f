#ifndef TESTS_SUPPORT_FRESHGLOBALCONFIG_H
#define TESTS_SUPPORT_FRESHGLOBALCONFIG_H

#include "config/globalconfig.h"

#include <new>

// The device settings as a program holds them before start-up: the one
// object built anew, nothing registered and every value as constructed, so
// that a setting one test changed or registered never reaches the next.
// Only between tests, when nothing the test made points into the settings.
inline void freshGlobalConfig()
{
    globalConfig.~GlobalConfig();
    new (&globalConfig) GlobalConfig();
}

// The settings registered as start-up registers them, unless they are
// already (a second registration would append every attribute again).
inline void registerGlobalConfig()
{
    if (globalConfig.getAttributes().empty())
        globalConfig.init(false);
}

#endif
