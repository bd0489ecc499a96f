/*
 * Answers a loudness type's questions about its audio group by forwarding each one to the matching
 * AudioGroup member.
 */
#include "config/instrumentgroup/audiogrouploudnesshost.h"

#include "config/instrumentgroup/audiogroup.h"

bool AudioGroupLoudnessHost::isDigital(const AudioGroup *group) const
{
    return group->isDigital();
}

float AudioGroupLoudnessHost::getDbFor0dbfs(const AudioGroup *group) const
{
    return group->dbFor0dbfs();
}

bool AudioGroupLoudnessHost::isStereo(const AudioGroup *group) const
{
    return group->isStereo();
}

bool AudioGroupLoudnessHost::isSurround(const AudioGroup *group) const
{
    // A group without a channel mode is never surround here; the group's isSurround is asked only
    // once a mode is set.
    return group->getChannelMode() && group->isSurround();
}

bool AudioGroupLoudnessHost::isSingle(const AudioGroup *group) const
{
    return group->isSingle();
}

QStringList AudioGroupLoudnessHost::getLogicalChannelLabels(const AudioGroup *group) const
{
    return group->logicalChannelLabels();
}
