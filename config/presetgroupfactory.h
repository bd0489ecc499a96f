#ifndef CONFIG_PRESETGROUPFACTORY_H
#define CONFIG_PRESETGROUPFACTORY_H

#include "utility/installable.h"

#include <QRect>
#include <QString>

class ConfigXmlNode;
class PresetGroup;

// Where the built-in preset puts its two instruments, in cells of the
// measuring screen's layout grid.
struct DefaultPresetLayout
{
    QRect programMeter;
    QRect multicorrelator;
};

// How the preset manager makes instrument groups, which live in a layer
// above it: by a group element's name when a preset is read, and the one
// group of the built-in preset. The group layer installs it; without it a
// preset loads without groups.
class PresetGroupFactory : public Installable<PresetGroupFactory>
{
public:
    virtual ~PresetGroupFactory() = default;

    // A new empty group of the type a preset names ("AudioGroup",
    // "NonAudioGroup"), owned by the caller; null for any other name.
    virtual PresetGroup *createByType(const QString &typeName) = 0;
    // Whether a group element of a preset holds what its group needs to be
    // read whole (an audio group: a channel mode and a domain the unit has);
    // a preset with a group that does not is refused before anything of the
    // current preset goes. An element of no known type passes: it is skipped
    // when the preset is read.
    virtual bool isLoadable(ConfigXmlNode *element) const = 0;
    // The built-in preset's group: a stereo audio group with an SPL loudness
    // type on the board's first digital domain (the first domain when none
    // is digital), holding a programme meter without loudness bars and a
    // horizontal multicorrelator, both visible, at the layout's cells.
    // Null when the board has no domain.
    virtual PresetGroup *createDefaultGroup(const DefaultPresetLayout &layout) = 0;
};

#endif
