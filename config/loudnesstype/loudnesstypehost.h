#ifndef CONFIG_LOUDNESSTYPE_LOUDNESSTYPEHOST_H
#define CONFIG_LOUDNESSTYPE_LOUDNESSTYPEHOST_H

#include "utility/installable.h"

#include <QStringList>

class AudioGroup;

// What a loudness type asks of the audio group it belongs to. The layer of
// the instrument groups installs the implementation; without one (and for a
// type without group) a group counts as analogue, neither stereo, surround
// nor single, at the nominal 24 dBu for digital full scale and without
// channel mode.
class LoudnessTypeHost : public Installable<LoudnessTypeHost>
{
public:
    virtual ~LoudnessTypeHost() = default;

    // The group's input domain is digital.
    virtual bool isDigital(const AudioGroup *group) const = 0;
    // The group's DbFor0dbfs: the analogue level in dBu of digital full scale.
    virtual float getDbFor0dbfs(const AudioGroup *group) const = 0;
    virtual bool isStereo(const AudioGroup *group) const = 0;
    virtual bool isSurround(const AudioGroup *group) const = 0;
    virtual bool isSingle(const AudioGroup *group) const = 0;
    // The logical labels of the channels of the group's channel mode, in
    // channel order; empty without channel mode.
    virtual QStringList getLogicalChannelLabels(const AudioGroup *group) const = 0;
};

#endif // CONFIG_LOUDNESSTYPE_LOUDNESSTYPEHOST_H
