#ifndef CONFIG_INSTRUMENTGROUP_GROUPINSTRUMENTFACTORY_H
#define CONFIG_INSTRUMENTGROUP_GROUPINSTRUMENTFACTORY_H

#include "utility/installable.h"

#include <QString>

class AudioGroup;
class Instrument;
class LoudnessType;
class NonAudioGroup;

// The instrument factories and the instrument classes' offer tests, which the
// instrument model defines. Nothing installed: groups create and offer no
// instruments.
class GroupInstrumentFactory : public Installable<GroupInstrumentFactory>
{
public:
    // Instrument::createByType: a new instrument of exactly that class with
    // the group as its parent, or null for a class the factory does not make.
    // The caller owns it.
    virtual Instrument *createByType(const QString &className, AudioGroup *group) const = 0;
    virtual Instrument *createByType(const QString &className, NonAudioGroup *group) const = 0;
    // The static isAllowed of the named class for the group (and the audio
    // group's loudness type).
    virtual bool isAllowed(const QString &className, const AudioGroup *group,
                           const LoudnessType *loudnessType) const = 0;
    virtual bool isAllowed(const QString &className, const NonAudioGroup *group) const = 0;

protected:
    ~GroupInstrumentFactory() = default;
};

#endif // CONFIG_INSTRUMENTGROUP_GROUPINSTRUMENTFACTORY_H
