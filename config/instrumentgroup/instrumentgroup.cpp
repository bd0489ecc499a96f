/*
 * Implements the instrument group. Its instruments live in m_instruments. They are saved as one
 * child element per instrument, named by its class, and rebuilt on load through createInstrument.
 * The installed GroupInstruments does each instrument's save, load and deletion. copy round-trips
 * the group through a scratch XML tree and then renames the result, and sortInstruments keeps the
 * list in the order of the held class names. The PresetGroup overrides read the same name, colour
 * and list for the preset manager. Without an installed GroupInstruments, save writes no
 * instruments, load restores none, sorting leaves the list as it is, and class lookups find
 * nothing.
 */
#include "config/instrumentgroup/instrumentgroup.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/groupinstruments.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "datamodel/configxmlnode.h"

#include <algorithm>
#include <memory>

namespace {

// A copy takes the next free "<name>-n" only while it fits menus and titles.
constexpr int maxCopyNameLength = 15;

using GroupMaker = InstrumentGroup *(*)();

// Pairs a type name with the function that makes a fresh group of that type; createByType walks
// this table.
struct GroupType
{
    const char *typeName;
    GroupMaker make;
};

// Names must match exactly, case included; the order of the entries does not affect matching.
const GroupType groupTypes[] = {
    {"NonAudioGroup", [] { return static_cast<InstrumentGroup *>(new NonAudioGroup); }},
    {"AudioGroup", [] { return static_cast<InstrumentGroup *>(new AudioGroup); }},
};

} // namespace

InstrumentGroup::InstrumentGroup()
{
    // Registers the colour index under its settings key so that Data::save and Data::load carry
    // it; a new group starts at index 0.
    IdentifierColorIndex.init(this, QStringLiteral("IdentifierColorIndex"),
                              QT_TRANSLATE_NOOP("Settings", "Identifier Color"), 0);
}

InstrumentGroup::~InstrumentGroup()
{
    deleteInstruments();
}

bool InstrumentGroup::isDigital() const
{
    return false;
}

void InstrumentGroup::save(ConfigXmlNode *element)
{
    // Attributes first, then the name; load reads them back in the same order.
    Data::save(element);
    element->addValue(QStringLiteral("ObjectName"), name.getValue());
    const GroupInstruments *instruments = GroupInstruments::instance();
    // An empty group writes no Instruments element, and load treats a missing one as no
    // instruments.
    if (m_instruments.empty() || !instruments)
        return;
    ConfigXmlNode *list = element->addChild(QStringLiteral("Instruments"));
    // Each instrument becomes a child named by its class, which is exactly what load passes back
    // to createInstrument.
    for (Instrument *instrument : m_instruments)
        instruments->save(instrument, list->addChild(instruments->getClassName(instrument)));
}

void InstrumentGroup::load(ConfigXmlNode *element)
{
    Data::load(element);
    // The old instruments are deleted before new ones are made, so a reload neither keeps stale
    // instruments nor doubles them; the left-out list is rebuilt from this document alone.
    deleteInstruments();
    m_leftOutInstruments.clear();
    setName(element->getString(QStringLiteral("ObjectName"), QString()));
    const ConfigXmlNode *list = element->findChild(QStringLiteral("Instruments"));
    const GroupInstruments *instruments = GroupInstruments::instance();
    if (!list || !instruments)
        return;
    for (ConfigXmlNode *child : list->children) {
        // Text between elements is not an instrument.
        if (child->isText)
            continue;
        // A class this group cannot make is not fatal: its element name is recorded in
        // m_leftOutInstruments and the remaining children still load.
        if (Instrument *instrument = createInstrument(child->content)) {
            instruments->load(instrument, child);
            m_instruments.push_back(instrument);
        } else {
            m_leftOutInstruments << child->content;
        }
    }
}

QStringList InstrumentGroup::getPossibleInstrumentClassNames()
{
    return getNotCreatedInstrumentClassNames();
}

InstrumentGroup *InstrumentGroup::createByType(const QString &typeName)
{
    // Linear search over the two entries; an unknown name gives null.
    for (const GroupType &type : groupTypes) {
        if (typeName == QLatin1String(type.typeName))
            return type.make();
    }
    return nullptr;
}

InstrumentGroup *InstrumentGroup::copy() const
{
    // A full save into a scratch tree, followed by a load into a fresh group of the same type,
    // gives the copy its own attributes and newly made instruments; the tree is freed on return.
    std::unique_ptr<ConfigXmlNode> element(ConfigXmlNode::createRoot(QStringLiteral("root")));
    // Saving changes nothing; the settings objects' save is not const.
    const_cast<InstrumentGroup *>(this)->save(element.get());
    InstrumentGroup *group = createByType(getTypeName());
    if (!group)
        return nullptr;
    group->load(element.get());
    const QString loadedName = group->name.getValue();
    QString candidate;
    // Tries suffixes from 2 upward until no preset group carries the name: for "MAIN", with
    // "MAIN-2" already taken, the candidate becomes "MAIN-3".
    for (int n = 2;; ++n) {
        candidate = loadedName + QLatin1Char('-') + QString::number(n);
        if (!isGroupNameTaken(candidate))
            break;
    }
    // A 14-character name yields a 16-character candidate such as "ABCDEFGHIJKLMN-2", which is
    // over 15, so the copy keeps the loaded name unchanged.
    if (candidate.size() <= maxCopyNameLength)
        group->setName(candidate);
    return group;
}

void InstrumentGroup::addInstrument(Instrument *instrument)
{
    // The group now owns the instrument, and sorting may destroy it at once: when its class is not
    // held, or when an earlier instrument of the same class is already listed.
    m_instruments.push_back(instrument);
    sortInstruments();
}

void InstrumentGroup::sortInstruments()
{
    const GroupInstruments *instruments = GroupInstruments::instance();
    if (!instruments)
        return;
    std::vector<Instrument *> sorted;
    // Example: held classes [A, B] and list [B1, A1, A2] give [A1, B1]; A2 is destroyed, as is any
    // instrument whose class is not held.
    for (const QString &className : getHeldInstrumentClassNames()) {
        if (Instrument *instrument = getInstrumentByClassName(className))
            sorted.push_back(instrument);
    }
    // The group owns what it was given: an instrument it no longer lists
    // would otherwise be lost. A pointer listed twice is kept once.
    std::vector<Instrument *> dropped;
    for (Instrument *instrument : m_instruments) {
        const bool kept = std::find(sorted.begin(), sorted.end(), instrument) != sorted.end();
        const bool seen = std::find(dropped.begin(), dropped.end(), instrument) != dropped.end();
        if (instrument && !kept && !seen)
            dropped.push_back(instrument);
    }
    // The list is replaced before anything is destroyed, so teardown code that reads the group
    // sees only the kept instruments.
    m_instruments = sorted;
    for (Instrument *instrument : dropped)
        instruments->destroy(instrument);
}

void InstrumentGroup::removeInstrument(Instrument *instrument)
{
    // Erase-remove drops every occurrence of the pointer and leaves the instrument itself alive.
    m_instruments.erase(std::remove(m_instruments.begin(), m_instruments.end(), instrument), m_instruments.end());
}

void InstrumentGroup::deleteInstruments()
{
    // Unlisted first: an instrument's teardown that asks its group for the
    // instruments finds none that are already gone.
    std::vector<Instrument *> doomed;
    doomed.swap(m_instruments);
    const GroupInstruments *instruments = GroupInstruments::instance();
    if (!instruments)
        return;
    for (Instrument *instrument : doomed) {
        // Null entries are skipped.
        if (instrument)
            instruments->destroy(instrument);
    }
}

void InstrumentGroup::removeAllInstruments()
{
    // For the preset manager this deletes the instruments, unlike removeInstrument, which only
    // unlists one.
    deleteInstruments();
}

Instrument *InstrumentGroup::getInstrumentByClassName(const QString &className) const
{
    const GroupInstruments *instruments = GroupInstruments::instance();
    if (!instruments)
        return nullptr;
    for (Instrument *instrument : m_instruments) {
        // The first instrument of the class in list order wins; sortInstruments relies on this to
        // keep one instrument per class.
        if (instrument && instruments->getClassName(instrument) == className)
            return instrument;
    }
    return nullptr;
}

QStringList InstrumentGroup::getNotCreatedInstrumentClassNames() const
{
    QStringList names;
    // The offered classes in offer order, minus those the group already holds.
    for (const QString &className : getInstrumentClassNames()) {
        if (!getInstrumentByClassName(className))
            names << className;
    }
    return names;
}

QColor InstrumentGroup::getIdentifierColor() const
{
    return ConfigManager::getQtIdentifierColor(IdentifierColorIndex.value);
}

const std::vector<Instrument *> &InstrumentGroup::getInstruments() const
{
    return m_instruments;
}

QString InstrumentGroup::typeName() const
{
    return getTypeName();
}

QString InstrumentGroup::groupName() const
{
    return name.getValue();
}

int InstrumentGroup::identifierColorIndex() const
{
    return IdentifierColorIndex.value;
}

void InstrumentGroup::setIdentifierColorIndex(int index)
{
    IdentifierColorIndex.value = index;
}

QStringList InstrumentGroup::possibleInstrumentClassNames() const
{
    // The processor resource test behind it rebuilds the controller's
    // allocation, not the group.
    return const_cast<InstrumentGroup *>(this)->getPossibleInstrumentClassNames();
}

QList<PresetInstrument *> InstrumentGroup::instruments() const
{
    QList<PresetInstrument *> list;
    const GroupInstruments *instruments = GroupInstruments::instance();
    if (!instruments)
        return list;
    // Instruments with no preset-side view are left out, so this list can be shorter than
    // getInstruments.
    for (Instrument *instrument : m_instruments) {
        if (PresetInstrument *preset = instruments->presetInstrument(instrument))
            list << preset;
    }
    return list;
}

bool InstrumentGroup::isGroupNameTaken(const QString &name)
{
    // Only preset groups that are InstrumentGroups are compared, and QString equality is
    // case-sensitive.
    for (const PresetGroup *presetGroup : configManager.instrumentGroups()) {
        const auto *group = dynamic_cast<const InstrumentGroup *>(presetGroup);
        if (group && group->name.getValue() == name)
            return true;
    }
    return false;
}
