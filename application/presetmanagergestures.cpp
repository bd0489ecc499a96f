/*
 * Answers the touch gestures' preset calls from the global config manager, and installs a
 * file-local instance as the gesture services. previewPreset picks a config-manager preview call
 * from a table indexed by the step, and the other calls pass straight through.
 */
#include "application/presetmanagergestures.h"

#include "config/configmanager.h"

namespace {

PresetManagerGestures presetManagerGestures;

// The preview of each step, in the order of PresetStep.
void (ConfigManager::*const previews[])() = {
    &ConfigManager::loadNextHorizontalPreset,
    &ConfigManager::loadPreviousHorizontalPreset,
    &ConfigManager::loadNextVertikalPreset,
    &ConfigManager::loadPreviousVertikalPreset,
};

} // namespace

QString PresetManagerGestures::presetPath(int rotation) const
{
    return configManager.getPresetPath(rotation);
}

QStringList PresetManagerGestures::presetNames(int rotation) const
{
    // Takes the orientation's folder and hands it to the static overload that lists the names in a
    // given folder.
    return ConfigManager::getPresetNames(configManager.getPresetPath(rotation));
}

// step indexes the preview table directly, so it must be one of the four PresetStep values, and
// the table must keep the enum's order.
void PresetManagerGestures::previewPreset(PresetStep step)
{
    (configManager.*previews[step])();
}

void PresetManagerGestures::loadPresetOrSwitchRotation()
{
    configManager.loadPresetOrSwitchRotation();
}

void PresetManagerGestures::copyNewPresetsFromUsb()
{
    configManager.copyNewPresetsFromUSB();
}

void connectPresetGestureServices()
{
    PresetGestureServices::install(&presetManagerGestures);
}
