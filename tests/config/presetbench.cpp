/*
 * Implements the record classes declared in presetbench.h and the PresetBench fixture that
 * installs them. A record group owns its instruments through raw pointers and their actions
 * through shared pointers. It writes them as plain XML elements in save and rebuilds the same tree
 * in load. Static members are shared by every record object and reset in SetUp, except alive,
 * which only constructors and destructors change. SetUp prepares the global configuration and
 * installs the factory, domains and processor reset before creating the ConfigManager, and
 * TearDown destroys the manager before uninstalling them.
 */
#include "presetbench.h"

#include "settingstable.h"

#include "config/globalconfig.h"
#include "datamodel/configxmlnode.h"
#include "view/linuxfbdev.h"
#include "view/screengeometry.h"

#include <QDir>
#include <QFile>

namespace {

// The class names the searches tell apart.
struct KindName
{
    const char *className;
    PresetInstrument::Kind kind;
};

// Class names the kind lookup recognises. A name must match exactly; any other class name reports
// OtherInstrument.
const KindName kindNames[] = {
    {"GlobalKeyboardInstrument", PresetInstrument::GlobalKeyboardInstrument},
    {"MonitoringInstrument", PresetInstrument::MonitoringInstrument},
    {"TimecodeReaderInstrument", PresetInstrument::TimecodeReaderInstrument},
    {"VectorscopeInstrument", PresetInstrument::VectorscopeInstrument},
};

} // namespace

// Shared by every record object. SetUp resets each of these except alive, which only the
// RecordGroup constructor and destructor change.
QStringList RecordAction::log;
QStringList RecordGroup::possibleClasses;
bool RecordGroup::copyable = true;
int RecordGroup::alive = 0;
int RecordGroup::extraDepth = 0;

void RecordAction::press()
{
    // Presses and releases of all actions go into one log, so a test sees their order across
    // instruments.
    log << QStringLiteral("press ") + m_name;
}

void RecordAction::release()
{
    log << QStringLiteral("release ") + m_name;
}

RecordInstrument::RecordInstrument(const QString &className) : m_className(className)
{
}

PresetInstrument::Kind RecordInstrument::kind() const
{
    // Linear scan of kindNames. An instrument of class "ProgramMeterInstrument", for example,
    // finds no entry and answers OtherInstrument.
    for (const KindName &entry : kindNames) {
        if (m_className == QLatin1String(entry.className))
            return entry.kind;
    }
    return OtherInstrument;
}

QList<std::shared_ptr<PresetAction>> RecordInstrument::allActions() const
{
    QList<std::shared_ptr<PresetAction>> actions;
    // Each element converts to a base-class pointer that shares ownership with m_actions, so
    // callers get the same action objects the instrument holds.
    for (const std::shared_ptr<RecordAction> &action : m_actions)
        actions.append(action);
    return actions;
}

RecordAction &RecordInstrument::addAction(const QString &name, const QString &globalName, int remotePin,
                                          int keyFunction)
{
    auto action = std::make_shared<RecordAction>();
    action->m_name = name;
    action->m_globalName = globalName;
    action->m_remotePin = remotePin;
    action->m_keyFunction = keyFunction;
    m_actions.append(action);
    // The reference stays valid while m_actions keeps its shared pointer, even after later
    // appends.
    return *action;
}

RecordGroup::RecordGroup(const QString &typeName) : m_typeName(typeName)
{
    // Counted so that RecordProcessorReset can record how many record groups exist when a
    // configuration starts.
    ++alive;
}

RecordGroup::~RecordGroup()
{
    // The group owns its instruments. removeAllInstruments clears the list after deleting them, so
    // nothing is deleted twice here.
    qDeleteAll(m_instruments);
    --alive;
}

void RecordGroup::save(ConfigXmlNode *element)
{
    element->addInt(QStringLiteral("IdentifierColorIndex"), m_identifier);
    element->addValue(QStringLiteral("Label"), m_label);
    // With extraDepth 2 this chains Nested/Nested under the element. Instruments is still added
    // straight to element, so load finds it in the same place at any depth.
    ConfigXmlNode *nested = element;
    for (int level = 0; level < extraDepth; ++level)
        nested = nested->addChild(QStringLiteral("Nested"));
    ConfigXmlNode *list = element->addChild(QStringLiteral("Instruments"));
    for (const RecordInstrument *instrument : m_instruments) {
        // Each instrument becomes an element named after its class, which load reads back as the
        // class name.
        ConfigXmlNode *node = list->addChild(instrument->m_className);
        node->addInt(QStringLiteral("Visible"), instrument->m_visible ? 1 : 0);
        for (const std::shared_ptr<RecordAction> &action : instrument->m_actions) {
            ConfigXmlNode *a = node->addChild(QStringLiteral("Action"));
            a->addValue(QStringLiteral("Name"), action->m_name);
            a->addValue(QStringLiteral("GlobalActionName"), action->m_globalName);
            a->addValue(QStringLiteral("Label"), action->m_label);
            a->addInt(QStringLiteral("RemotePin"), action->m_remotePin);
            a->addInt(QStringLiteral("KeyFunction"), action->m_keyFunction);
        }
    }
}

void RecordGroup::load(ConfigXmlNode *element)
{
    // The defaults match a newly built group: index 0 and an empty label.
    m_identifier = element->getInt(QStringLiteral("IdentifierColorIndex"), 0);
    m_label = element->getString(QStringLiteral("Label"), QString());
    ConfigXmlNode *list = element->findChild(QStringLiteral("Instruments"));
    // An element without an Instruments child loads only its index and label.
    if (!list)
        return;
    // Instruments are appended to any the group already holds; the list is not cleared first.
    for (ConfigXmlNode *node : list->children) {
        // Text nodes are skipped, and every other child is taken as an instrument.
        if (node->isText)
            continue;
        RecordInstrument &instrument = addInstrument(node->content);
        // A missing Visible reads as visible, the same default a new instrument has.
        instrument.m_visible = node->getInt(QStringLiteral("Visible"), 1) != 0;
        for (ConfigXmlNode *a : node->children) {
            // Only Action elements become actions; other children are ignored.
            if (a->isText || a->content != QLatin1String("Action"))
                continue;
            RecordAction &action = instrument.addAction(a->getString(QStringLiteral("Name"), QString()),
                                                        a->getString(QStringLiteral("GlobalActionName"), QString()),
                                                        a->getInt(QStringLiteral("RemotePin"), 0),
                                                        a->getInt(QStringLiteral("KeyFunction"), 0));
            action.m_label = a->getString(QStringLiteral("Label"), QString());
        }
    }
}

PresetGroup *RecordGroup::copy() const
{
    // Tests clear copyable so that every copy comes back as a null pointer.
    if (!copyable)
        return nullptr;
    auto *group = new RecordGroup(m_typeName);
    group->m_identifier = m_identifier;
    group->m_label = m_label;
    for (const RecordInstrument *instrument : m_instruments) {
        RecordInstrument &copied = group->addInstrument(instrument->m_className);
        copied.m_visible = instrument->m_visible;
        for (const std::shared_ptr<RecordAction> &action : instrument->m_actions)
            copied.m_actions.append(std::make_shared<RecordAction>(*action));
    }
    return group;
}

void RecordGroup::removeAllInstruments()
{
    qDeleteAll(m_instruments);
    // Clearing after the delete keeps the destructor from freeing the same instruments again.
    m_instruments.clear();
}

QList<PresetInstrument *> RecordGroup::instruments() const
{
    QList<PresetInstrument *> list;
    // The returned pointers remain owned by this group, whose destructor deletes them.
    for (RecordInstrument *instrument : m_instruments)
        list.append(instrument);
    return list;
}

RecordInstrument &RecordGroup::addInstrument(const QString &className)
{
    // The instrument lives on the heap, so the returned reference survives later appends.
    m_instruments.append(new RecordInstrument(className));
    return *m_instruments.last();
}

PresetGroup *RecordFactory::createByType(const QString &typeName)
{
    // Only these two type names create a group; any other gives a null pointer.
    if (typeName != QLatin1String("AudioGroup") && typeName != QLatin1String("NonAudioGroup"))
        return nullptr;
    return new RecordGroup(typeName);
}

bool RecordFactory::isLoadable(ConfigXmlNode *element) const
{
    // An empty neededElement accepts every element; otherwise the named child must exist.
    return neededElement.isEmpty() || element->findChild(neededElement);
}

PresetGroup *RecordFactory::createDefaultGroup(const DefaultPresetLayout &layout)
{
    // Each requested layout is kept, so tests can check what the manager asked for.
    defaultLayouts.push_back(layout);
    auto *group = new RecordGroup(QStringLiteral("AudioGroup"));
    group->m_label = QStringLiteral("default");
    group->addInstrument(QStringLiteral("ProgramMeterInstrument"));
    group->addInstrument(QStringLiteral("MulticorrelatorInstrument"));
    return group;
}

QStringList RecordDomains::domainNames() const
{
    QStringList names;
    for (const RecordDomain &domain : domains)
        names << domain.name;
    return names;
}

void RecordDomains::saveDomain(const QString &name, ConfigXmlNode *element)
{
    for (const RecordDomain &domain : domains) {
        if (domain.name == name) {
            // Only a domain with this name writes its counts; an unknown name leaves the element
            // unchanged.
            element->addInt(QStringLiteral("InputChannelCount"), domain.inputs);
            element->addInt(QStringLiteral("OutputChannelCount"), domain.outputs);
        }
    }
}

bool RecordDomains::isDomainCompatible(ConfigXmlNode *element)
{
    for (const RecordDomain &domain : domains) {
        // The element's name picks the domain. For Analog (2 in, 2 out), an element with
        // InputChannelCount 4 is incompatible, while missing counts read as 0 and pass.
        if (domain.name == element->content)
            return element->getInt(QStringLiteral("InputChannelCount"), 0) <= domain.inputs
                && element->getInt(QStringLiteral("OutputChannelCount"), 0) <= domain.outputs;
    }
    // An element naming no known domain is never compatible.
    return false;
}

void RecordDomains::saveOutputRouting(ConfigXmlNode *root)
{
    root->addChild(QStringLiteral("OutputRouting"))->addValue(QStringLiteral("Sources"), routing);
}

void RecordDomains::loadOutputRouting(ConfigXmlNode *root)
{
    // Reads back the path saveOutputRouting writes, with an empty default.
    routing = root->getString(QStringLiteral("OutputRouting/Sources"), QString());
}

void RecordProcessorReset::startConfig()
{
    ++starts;
    // One entry per call, holding RecordGroup::alive at that moment.
    groupsAlive.push_back(RecordGroup::alive);
}

void PresetBench::SetUp()
{
    SettingsBench::SetUp();
    // A fatal failure in the base setup leaves nothing to build on.
    if (HasFatalFailure())
        return;
    initializedGlobalConfig();
    // The default file is loaded, written back with save(false) and loaded again, so the values
    // below start from what a save produces.
    writeFile(QStringLiteral("configfs/global.xml"), defaultSettingsFile());
    globalConfig.load();
    globalConfig.save(false);
    globalConfig.load();
    // The settings the preset manager reads, as on a numbered unit; those kept
    // in the boot environment would otherwise carry over from earlier tests
    // of the program.
    globalConfig.AppSerialNumber.setValue(QStringLiteral("5000"));
    globalConfig.AppDebug.setValue(false);
    globalConfig.rotation.setValue(false);
    globalConfig.Simulate7inch.setValue(false);
    globalConfig.UsePowerOffPreset.setValue(false);
    globalConfig.InternalPreset.setValue(true);
    globalConfig.StartupPreset.setValue(QString());
    globalConfig.PresetPathEnding.setValue(QStringLiteral("preset"));
    // Written back so the settings file matches the values just set.
    globalConfig.save(false);
    // The landscape screen the fixture provides.
    screenRotation = 2;
    gridColumns = 32;
    gridRows = 18;
    // Static record state left by earlier tests is reset here; alive is left as it is.
    RecordAction::log.clear();
    RecordGroup::possibleClasses.clear();
    RecordGroup::copyable = true;
    RecordGroup::extraDepth = 0;
    // The record implementations are installed before the manager is created, so it is built with
    // them in place.
    PresetGroupFactory::install(&factory);
    PresetDomains::install(&domains);
    PresetProcessorReset::install(&processors);
    // Clears ConfigManager's static compatibility map so results from earlier tests do not carry
    // over.
    ConfigManager::ResetIsCompatibleMap();
    manager.reset(new ConfigManager);
}

void PresetBench::TearDown()
{
    // The manager goes first, while the factory, domains and processor reset it was built with are
    // still installed.
    manager.reset();
    PresetGroupFactory::install(nullptr);
    PresetDomains::install(nullptr);
    PresetProcessorReset::install(nullptr);
    SettingsBench::TearDown();
}

QString PresetBench::presetFolder(const char *orientation) const
{
    // For "kv5h", for example, this gives configfs/kv5h/preset/ below the bench's path.
    return path(QStringLiteral("configfs/%1/preset/").arg(QLatin1String(orientation)));
}

void PresetBench::writePreset(const QString &fileName, const QByteArray &text, const char *orientation) const
{
    // Creating the folder first lets a test write a preset before anything else has made the
    // folder.
    QDir().mkpath(presetFolder(orientation));
    QFile file(presetFolder(orientation) + fileName);
    // An ASSERT in a void helper returns from the helper only; the calling test goes on unless it
    // checks for a fatal failure.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(text), text.size());
}

QByteArray PresetBench::readPreset(const QString &fileName, const char *orientation) const
{
    QFile file(presetFolder(orientation) + fileName);
    // A missing or unreadable file gives an empty array, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QStringList PresetBench::presetFiles(const char *orientation) const
{
    // Files only, hidden ones included, sorted by name.
    return QDir(presetFolder(orientation)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray PresetBench::presetText(int groups, int instruments)
{
    // A separate manager builds the text, so the fixture's manager is left untouched.
    ConfigManager writer;
    QStringList labels;
    // With groups 2 and instruments 2 this gives "group 0" and "group 1", each with two
    // ProgramMeterInstrument instruments holding one Reset action.
    for (int i = 0; i < groups; ++i)
        labels << QStringLiteral("group %1").arg(i);
    fillGroups(writer, labels);
    for (int i = 0; i < groups; ++i) {
        RecordGroup *g = group(writer, i);
        for (int k = 0; k < instruments; ++k)
            g->addInstrument(QStringLiteral("ProgramMeterInstrument")).addAction(QStringLiteral("Reset"));
    }
    return writer.presetText();
}

void PresetBench::fillGroups(ConfigManager &target, const QStringList &labels)
{
    // Existing groups are removed first, so the list holds exactly these labels, in order.
    target.deleteInstrumentGroups();
    for (const QString &label : labels) {
        auto *g = new RecordGroup(QStringLiteral("AudioGroup"));
        g->m_label = label;
        target.addInstrumentGroup(g);
    }
}

RecordGroup *PresetBench::group(ConfigManager &target, int index)
{
    // QList::value gives a null pointer for an index out of range. The cast assumes the group is a
    // RecordGroup.
    return static_cast<RecordGroup *>(target.instrumentGroups().value(index));
}

QStringList PresetBench::groupLabels(ConfigManager &target)
{
    QStringList list;
    for (PresetGroup *presetGroup : target.instrumentGroups())
        list << static_cast<RecordGroup *>(presetGroup)->m_label;
    return list;
}
