#ifndef TESTS_CONFIG_PRESETBENCH_H
#define TESTS_CONFIG_PRESETBENCH_H

#include "settingsbench.h"

#include "config/configmanager.h"
#include "config/presetaction.h"
#include "config/presetdomains.h"
#include "config/presetgroup.h"
#include "config/presetgroupfactory.h"
#include "config/presetinstrument.h"
#include "config/presetprocessorreset.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The preset manager's interfaces answered by plain records, so that its
// files, lists and links can be followed without the group, instrument and
// board layers above it. A record group saves what it holds as elements of
// its own and reads them back; what a real group writes is the group
// layer's business.

// A key or instrument action: its settings and the presses it received.
class RecordAction : public PresetAction
{
public:
    QString name() const override { return m_name; }
    QString globalActionName() const override { return m_globalName; }
    void setGlobalActionName(const QString &name) override { m_globalName = name; }
    int remotePin() const override { return m_remotePin; }
    int keyFunction() const override { return m_keyFunction; }
    void setKeyFunction(int value) override { m_keyFunction = value; }
    QString buttonText() const override { return m_label.isEmpty() ? m_name : m_label; }
    void press() override;
    void release() override;

    QString m_name;
    QString m_globalName;
    QString m_label;
    int m_remotePin = 0;
    int m_keyFunction = 0;
    // "press <name>" and "release <name>" lines of every action, in order.
    static QStringList log;
};

class RecordInstrument : public PresetInstrument
{
public:
    explicit RecordInstrument(const QString &className);

    QString className() const override { return m_className; }
    Kind kind() const override;
    void setVisible(bool visible) override { m_visible = visible; }
    QList<std::shared_ptr<PresetAction>> allActions() const override;

    // Appends an action and returns it.
    RecordAction &addAction(const QString &name, const QString &globalName = QString(), int remotePin = 0,
                            int keyFunction = 0);

    QString m_className;
    bool m_visible = true;
    QList<std::shared_ptr<RecordAction>> m_actions;
};

class RecordGroup : public PresetGroup
{
public:
    explicit RecordGroup(const QString &typeName);
    ~RecordGroup() override;

    QString typeName() const override { return m_typeName; }
    QString groupName() const override { return m_label; }
    void save(ConfigXmlNode *element) override;
    void load(ConfigXmlNode *element) override;
    int identifierColorIndex() const override { return m_identifier; }
    void setIdentifierColorIndex(int index) override { m_identifier = index; }
    PresetGroup *copy() const override;
    void removeAllInstruments() override;
    QStringList possibleInstrumentClassNames() const override { return possibleClasses; }
    QList<PresetInstrument *> instruments() const override;
    QStringList leftOutInstruments() const override { return {}; }

    RecordInstrument &addInstrument(const QString &className);

    QString m_typeName;
    int m_identifier = 0;
    QString m_label;
    QList<RecordInstrument *> m_instruments;
    // What possibleInstrumentClassNames answers for every record group.
    static QStringList possibleClasses;
    static bool copyable;
    static int alive;
    // Levels of nesting every record group adds to its element when saved.
    static int extraDepth;
};

class RecordFactory : public PresetGroupFactory
{
public:
    PresetGroup *createByType(const QString &typeName) override;
    // With `neededElement` set, a group element must hold a child of that
    // name, as an audio group's must name its channel mode and domain.
    bool isLoadable(ConfigXmlNode *element) const override;
    PresetGroup *createDefaultGroup(const DefaultPresetLayout &layout) override;

    std::vector<DefaultPresetLayout> defaultLayouts;
    QString neededElement;
};

struct RecordDomain
{
    QString name;
    int inputs;
    int outputs;
};

class RecordDomains : public PresetDomains
{
public:
    QStringList domainNames() const override;
    void saveDomain(const QString &name, ConfigXmlNode *element) override;
    bool isDomainCompatible(ConfigXmlNode *element) override;
    void saveOutputRouting(ConfigXmlNode *root) override;
    void loadOutputRouting(ConfigXmlNode *root) override;

    QList<RecordDomain> domains = {{"Digital", 8, 8}, {"Analog", 2, 2}};
    QString routing = QStringLiteral("1 2 3 4");
};

class RecordProcessorReset : public PresetProcessorReset
{
public:
    void startConfig() override;

    int starts = 0;
    // Record groups alive at each start.
    std::vector<int> groupsAlive;
};

// A unit laid out as on the device (SettingsBench) with the device settings
// started, the record implementations installed, a fresh preset manager and
// a landscape screen.
class PresetBench : public SettingsBench
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The internal preset folder of the orientation ("kv5h" or "kv5v"),
    // below the device folder, ending in "/".
    QString presetFolder(const char *orientation = "kv5h") const;
    void writePreset(const QString &fileName, const QByteArray &text, const char *orientation = "kv5h") const;
    QByteArray readPreset(const QString &fileName, const char *orientation = "kv5h") const;
    QStringList presetFiles(const char *orientation = "kv5h") const;

    // The text of a preset in the form the manager writes, with `groups`
    // record groups of `instruments` instruments each.
    QByteArray presetText(int groups, int instruments = 2);
    // Puts groups with these labels into the manager (replacing its groups).
    void fillGroups(ConfigManager &manager, const QStringList &labels);
    RecordGroup *group(ConfigManager &manager, int index);
    // The labels of the manager's groups, in list order.
    static QStringList groupLabels(ConfigManager &manager);

    RecordFactory factory;
    RecordDomains domains;
    RecordProcessorReset processors;
    std::unique_ptr<ConfigManager> manager;
};

#endif
