#ifndef APPLICATION_PRESETGESTURESERVICES_H
#define APPLICATION_PRESETGESTURESERVICES_H

#include "utility/installable.h"

#include <QString>
#include <QStringList>

// What the touch gestures ask of the preset manager: the preset files of
// each screen orientation, the preview of the next or previous one, loading
// the previewed preset (or switching the orientation for it), and the USB
// exchange of presets. Without an implementation there are no presets, and
// a swipe does nothing.
class PresetGestureServices : public Installable<PresetGestureServices>
{
public:
    enum PresetStep { NextHorizontalPreset, PreviousHorizontalPreset, NextVerticalPreset, PreviousVerticalPreset };

    virtual ~PresetGestureServices();

    // The preset folder of an orientation (rotation 0 landscape, 1
    // portrait) and the preset names in it.
    virtual QString presetPath(int rotation) const;
    virtual QStringList presetNames(int rotation) const;
    // Shows the preset without making it the start preset.
    virtual void previewPreset(PresetStep step);
    virtual void loadPresetOrSwitchRotation();
    virtual void copyNewPresetsFromUsb();
};

#endif
