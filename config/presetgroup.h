#ifndef CONFIG_PRESETGROUP_H
#define CONFIG_PRESETGROUP_H

#include <QList>
#include <QString>
#include <QStringList>

class ConfigXmlNode;
class PresetInstrument;

// What the preset manager needs of one instrument group of a preset. The
// groups (audio and non-audio) live in a layer above; their base class
// answers this, and the preset manager owns them through it: deleting a
// group deletes its instruments.
class PresetGroup
{
public:
    virtual ~PresetGroup() = default;

    // "AudioGroup" or "NonAudioGroup": the group's element name in a preset.
    virtual QString typeName() const = 0;
    // The name the group carries in the preset and on the screen.
    virtual QString groupName() const = 0;
    // Fills the group's element, and reads it back.
    virtual void save(ConfigXmlNode *element) = 0;
    virtual void load(ConfigXmlNode *element) = 0;

    virtual int identifierColorIndex() const = 0;
    virtual void setIdentifierColorIndex(int index) = 0;

    // A copy of the group with copies of its instruments, owned by the
    // caller; null when the group cannot be copied.
    virtual PresetGroup *copy() const = 0;
    virtual void removeAllInstruments() = 0;
    // The instrument classes that could still be placed in a group like
    // this one, the group itself counted among the preset's groups.
    virtual QStringList possibleInstrumentClassNames() const = 0;
    // The instruments in list order (a copy of the list).
    virtual QList<PresetInstrument *> instruments() const = 0;
    // The element names of the instruments the group's last load left out:
    // classes this unit does not make (a preset may come from a unit that
    // has more).
    virtual QStringList leftOutInstruments() const = 0;
};

#endif
