#ifndef APPLICATION_PRESETMANAGERGESTURES_H
#define APPLICATION_PRESETMANAGERGESTURES_H

#include "application/presetgestureservices.h"

// The touch gestures' presets, answered by the preset manager: its preset
// folders and lists, its browsing previews, the load of the previewed
// preset with the orientation switch, and the exchange with the USB disk.
class PresetManagerGestures : public PresetGestureServices
{
public:
    QString presetPath(int rotation) const override;
    QStringList presetNames(int rotation) const override;
    void previewPreset(PresetStep step) override;
    void loadPresetOrSwitchRotation() override;
    void copyNewPresetsFromUsb() override;
};

// Installs the preset manager's answers for the touch gestures.
void connectPresetGestureServices();

#endif
