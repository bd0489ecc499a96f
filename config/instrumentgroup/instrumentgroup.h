#ifndef CONFIG_INSTRUMENTGROUP_INSTRUMENTGROUP_H
#define CONFIG_INSTRUMENTGROUP_INSTRUMENTGROUP_H

#include "config/presetgroup.h"
#include "datamodel/data.h"
#include "datamodel/identifiercolorattribute.h"
#include "datamodel/namedobject.h"

#include <QColor>
#include <QStringList>

#include <vector>

class ConfigXmlNode;
class Instrument;
class MenuScreen;

// One block of a preset's measuring screen: a named, ordered set of
// instruments with an identifier colour. The group owns its instruments and
// holds at most one of each class. In a preset it is one element named by its
// type name; saving it through its Data part writes that whole element.
// The preset manager holds the groups of the loaded preset as PresetGroups.
class InstrumentGroup : public NamedObject, public Data, public PresetGroup
{
public:
    InstrumentGroup();
    ~InstrumentGroup() override;

    virtual bool isAudioGroup() const = 0;
    // Whether the group's input domain is digital.
    virtual bool isDigital() const;
    // The registered attributes, "ObjectName", then "Instruments" when there
    // are instruments.
    void save(ConfigXmlNode *element) override;
    // The attributes, then the name (empty without "ObjectName"), then the
    // instruments in document order; elements of classes the group does not
    // make are skipped, and named by leftOutInstruments.
    void load(ConfigXmlNode *element) override;
    // A new settings menu for the group, which the caller takes; null when
    // no menus are installed.
    virtual MenuScreen *createMenu() = 0;
    // The class name, the element name in presets and the key of createByType.
    virtual QString getTypeName() const = 0;
    // The classes the group offers, in display order.
    virtual QStringList getInstrumentClassNames() const = 0;
    // The classes a preset may hold in the group, in their order: the offered
    // ones, and in an audio group also those only a preset creates.
    virtual QStringList getHeldInstrumentClassNames() const { return getInstrumentClassNames(); }
    virtual QStringList getPossibleInstrumentClassNames();
    // A new instrument of the class with this group as parent, or null.
    virtual Instrument *createInstrument(const QString &className) = 0;

    // "AudioGroup" or "NonAudioGroup" (exact), else null; the caller owns it.
    static InstrumentGroup *createByType(const QString &typeName);

    // An independent copy with its own instruments and a free name "<name>-n"
    // (the loaded name when that is longer than 15 characters); in no list,
    // the caller owns it. Null when the type cannot be made again.
    InstrumentGroup *copy() const override;

    // PresetGroup: the type name, the name, the identifier colour, the
    // possible classes and the instruments as the preset manager sees them.
    QString typeName() const override;
    QString groupName() const override;
    int identifierColorIndex() const override;
    void setIdentifierColorIndex(int index) override;
    QStringList possibleInstrumentClassNames() const override;
    QList<PresetInstrument *> instruments() const override;
    QStringList leftOutInstruments() const override { return m_leftOutInstruments; }

    // Takes the instrument and puts the list in class order.
    void addInstrument(Instrument *instrument);
    // Keeps, in the order of getHeldInstrumentClassNames, the first instrument of
    // each class, and deletes the instruments that are left out.
    void sortInstruments();
    // Unlists the instrument without deleting it (the caller deletes it).
    void removeInstrument(Instrument *instrument);
    // Deletes every instrument and empties the list.
    void deleteInstruments();
    void removeAllInstruments() override;
    Instrument *getInstrumentByClassName(const QString &className) const;
    QStringList getNotCreatedInstrumentClassNames() const;
    QColor getIdentifierColor() const;
    const std::vector<Instrument *> &getInstruments() const;

    IdentifierColorAttribute IdentifierColorIndex;

    // Whether a group of the loaded preset carries the name.
    static bool isGroupNameTaken(const QString &name);

protected:
    std::vector<Instrument *> m_instruments;

private:
    QStringList m_leftOutInstruments;
};

#endif // CONFIG_INSTRUMENTGROUP_INSTRUMENTGROUP_H
