/*
 * Default answers: no preset path, no preset names, and every preset action does nothing.
 */
#include "application/presetgestureservices.h"

PresetGestureServices::~PresetGestureServices() = default;

QString PresetGestureServices::presetPath(int) const
{
    return QString();
}

QStringList PresetGestureServices::presetNames(int) const
{
    return QStringList();
}

void PresetGestureServices::previewPreset(PresetStep) {}

void PresetGestureServices::loadPresetOrSwitchRotation() {}

void PresetGestureServices::copyNewPresetsFromUsb() {}
