#ifndef CONFIG_INSTRUMENTGROUP_AUDIOGROUPLOUDNESSHOST_H
#define CONFIG_INSTRUMENTGROUP_AUDIOGROUPLOUDNESSHOST_H

#include "config/loudnesstype/loudnesstypehost.h"

// What a loudness type reads of its audio group, answered by the group.
// Installed by start-up.
class AudioGroupLoudnessHost : public LoudnessTypeHost
{
public:
    bool isDigital(const AudioGroup *group) const override;
    float getDbFor0dbfs(const AudioGroup *group) const override;
    bool isStereo(const AudioGroup *group) const override;
    bool isSurround(const AudioGroup *group) const override;
    bool isSingle(const AudioGroup *group) const override;
    QStringList getLogicalChannelLabels(const AudioGroup *group) const override;
};

#endif // CONFIG_INSTRUMENTGROUP_AUDIOGROUPLOUDNESSHOST_H
