#ifndef TESTS_SUPPORT_FRESHCONFIGMANAGER_H
#define TESTS_SUPPORT_FRESHCONFIGMANAGER_H

#include "config/configmanager.h"

#include <new>

// The preset manager as a program holds it before start-up: no groups, no
// preset loaded or named, nothing in the compatibility cache and none of
// the factory presets' flags set, so that the groups or the preset one test
// left never reach the next (a preset saved with them, a load refused for
// them). Only between tests, when nothing the test made points into the
// groups or the preset's name.
inline void freshConfigManager()
{
    configManager.deleteInstrumentGroups();
    configManager.~ConfigManager();
    new (&configManager) ConfigManager();
    ConfigManager::ResetIsCompatibleMap();
    calibrationPresetLoaded = false;
    analogSpdifPresetLoaded = false;
    auxInAesPresetLoaded = false;
}

#endif
