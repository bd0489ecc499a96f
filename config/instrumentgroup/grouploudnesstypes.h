#ifndef CONFIG_INSTRUMENTGROUP_GROUPLOUDNESSTYPES_H
#define CONFIG_INSTRUMENTGROUP_GROUPLOUDNESSTYPES_H

#include "utility/installable.h"

#include <QString>

class AudioGroup;
class ConfigXmlNode;
class LoudnessType;

// What an audio group does with its loudness type, whose classes the
// loudness-type layer defines. Nothing installed: groups get no loudness
// type.
class GroupLoudnessTypes : public Installable<GroupLoudnessTypes>
{
public:
    // createLoudnessType: a new type of the named standard for the group; a
    // name the factory does not know gives an SplLoudnessType. The caller
    // owns it.
    virtual LoudnessType *createLoudnessType(const QString &name, AudioGroup *group) const = 0;
    // A new SplLoudnessType for the group.
    virtual LoudnessType *createSplLoudnessType(AudioGroup *group) const = 0;
    // Deletes the type through its virtual destructor.
    virtual void destroy(LoudnessType *type) const = 0;
    // The type's settings followed by its "Name", into its element; and back.
    virtual void save(LoudnessType *type, ConfigXmlNode *element) const = 0;
    virtual void load(LoudnessType *type, ConfigXmlNode *element) const = 0;
    // The display label of the standard.
    virtual QString getLabel(const LoudnessType *type) const = 0;
    virtual bool isSplLoudnessType(const LoudnessType *type) const = 0;
    // The number of entries of the type's "ChannelWeightings".
    virtual int getChannelWeightingCount(const LoudnessType *type) const = 0;
    // LoudnessType::initChannelWeightings: the standard weightings for the
    // group's channels.
    virtual void initChannelWeightings(LoudnessType *type) const = 0;

protected:
    ~GroupLoudnessTypes() = default;
};

#endif // CONFIG_INSTRUMENTGROUP_GROUPLOUDNESSTYPES_H
