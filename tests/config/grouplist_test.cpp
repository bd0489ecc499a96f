/*
 * Tests the preset manager's list of instrument groups using the bench's record classes, whose
 * static fields let a test watch effects from outside. `alive` counts live groups,
 * `possibleClasses` and `copyable` decide whether a duplicate can be made, and `log` collects key
 * presses. Each test fills the list through addGroup or addInstrumentGroup and then drives one
 * manager operation. The operations covered are identifier choice, deletion, duplication, searches
 * over every instrument, remote pins, and the repair of links between instrument actions and
 * global-keyboard keys, including the repair that runs when a written preset is loaded.
 */
#include "presetbench.h"

#include <QFile>

class GroupList : public PresetBench
{
protected:
    // The manager picks an identifier while adding, and this helper overwrites it afterwards, so a
    // test can occupy exactly the identifiers it lists. The manager then holds the group:
    // deleteInstrumentGroup and deleteInstrumentGroups destroy it, as the alive counts show.
    RecordGroup *addGroup(int identifier)
    {
        auto *g = new RecordGroup(QStringLiteral("AudioGroup"));
        manager->addInstrumentGroup(g);
        g->m_identifier = identifier;
        return g;
    }
};

TEST_F(GroupList, NewGroupTakesTheLowestFreeIdentifierColour)
{
    // Identifiers 0, 1 and 3 are taken, so the lowest free one is 2. The new group gets it
    // whatever its class name, and it is appended at the end of the list.
    for (int identifier : {0, 1, 3})
        addGroup(identifier);
    auto *added = new RecordGroup(QStringLiteral("NonAudioGroup"));
    manager->addInstrumentGroup(added);
    EXPECT_EQ(added->m_identifier, 2);
    EXPECT_EQ(manager->instrumentGroups().last(), added);
    // After this loop the ten identifiers 0 to 9 are all taken. The eleventh group finds none free
    // and gets 0, which replaces the 5 set on it beforehand.
    for (int identifier = 4; identifier < 10; ++identifier)
        addGroup(identifier);
    auto *eleventh = new RecordGroup(QStringLiteral("AudioGroup"));
    eleventh->m_identifier = 5;
    manager->addInstrumentGroup(eleventh);
    EXPECT_EQ(eleventh->m_identifier, 0);

    // A group that is not in the list is neither removed nor deleted.
    RecordGroup stranger(QStringLiteral("AudioGroup"));
    const int count = manager->instrumentGroups().size();
    manager->deleteInstrumentGroup(&stranger);
    EXPECT_EQ(manager->instrumentGroups().size(), count);
    // alive counts RecordGroup objects that still exist, so deleting a listed group must lower it
    // by exactly one.
    const int alive = RecordGroup::alive;
    manager->deleteInstrumentGroup(added);
    EXPECT_EQ(RecordGroup::alive, alive - 1);
    EXPECT_FALSE(manager->instrumentGroups().contains(added));
    // Every listed group is destroyed, which leaves only the stack-held stranger counted.
    manager->deleteInstrumentGroups();
    EXPECT_TRUE(manager->instrumentGroups().isEmpty());
    EXPECT_EQ(RecordGroup::alive, 1); // the stranger
}

TEST_F(GroupList, DuplicateIsAddedHiddenOnlyWhenEveryClassStillFits)
{
    RecordGroup *original = addGroup(0);
    original->addInstrument(QStringLiteral("ProgramMeterInstrument"));
    original->addInstrument(QStringLiteral("VectorscopeInstrument"));
    // The count is taken after the original exists, so a refused duplicate must leave no extra
    // group alive.
    const int alive = RecordGroup::alive;

    // The processors have no room for a second vectorscope.
    RecordGroup::possibleClasses = QStringList{"ProgramMeterInstrument"};
    manager->duplicateInstrumentGroup(original);
    EXPECT_EQ(manager->instrumentGroups().size(), 1);
    // The refusal adds nothing to the list and no copy outlives it.
    EXPECT_EQ(RecordGroup::alive, alive);

    RecordGroup::possibleClasses = QStringList{"ProgramMeterInstrument", "VectorscopeInstrument"};
    // With both classes possible the copy is accepted. It takes identifier 1, the lowest free one,
    // and all its instruments start hidden while the original's stay visible.
    manager->duplicateInstrumentGroup(original);
    ASSERT_EQ(manager->instrumentGroups().size(), 2);
    RecordGroup *duplicate = group(*manager, 1);
    EXPECT_EQ(duplicate->m_identifier, 1);
    ASSERT_EQ(duplicate->m_instruments.size(), 2);
    for (RecordInstrument *instrument : duplicate->m_instruments)
        EXPECT_FALSE(instrument->m_visible);
    EXPECT_TRUE(original->m_instruments[0]->m_visible);

    // When copying itself fails, the list stays at two groups.
    RecordGroup::copyable = false;
    manager->duplicateInstrumentGroup(original);
    EXPECT_EQ(manager->instrumentGroups().size(), 2);
}

TEST_F(GroupList, SearchesOverAllInstruments)
{
    // An empty manager yields null rather than failing.
    EXPECT_EQ(manager->findMonitoringInstrument(), nullptr);
    RecordGroup *first = addGroup(0);
    RecordGroup *second = addGroup(1);
    first->addInstrument(QStringLiteral("VectorscopeInstrument"));
    RecordInstrument &timecode = second->addInstrument(QStringLiteral("TimecodeReaderInstrument"));
    RecordInstrument &monitoring = second->addInstrument(QStringLiteral("MonitoringInstrument"));
    // Of two monitoring instruments, the one added first is found.
    second->addInstrument(QStringLiteral("MonitoringInstrument"));
    EXPECT_EQ(manager->findMonitoringInstrument(), &monitoring);
    EXPECT_EQ(manager->findTimecodeReaderInstrument(), &timecode);
    // One vectorscope gives false, one in each group gives true, and a third gives false again, so
    // only exactly two count as dual.
    EXPECT_FALSE(manager->isDualVectorscope());
    second->addInstrument(QStringLiteral("VectorscopeInstrument"));
    EXPECT_TRUE(manager->isDualVectorscope());
    first->addInstrument(QStringLiteral("VectorscopeInstrument"));
    EXPECT_FALSE(manager->isDualVectorscope());
}

TEST_F(GroupList, RemoteInputsPressTheKeysOfTheirPin)
{
    RecordGroup *g = addGroup(0);
    RecordInstrument &keys = g->addInstrument(QStringLiteral("GlobalKeyboardInstrument"));
    // The third argument is the pin. Remote pin n reaches actions on pin n+1: pressing pin 0
    // presses A and C (pin 1), releasing pin 4 releases B (pin 5), and pins -1 and 5 reach
    // nothing, so "Off" on pin 0 is never pressed.
    keys.addAction(QStringLiteral("Off"), QString(), 0);
    keys.addAction(QStringLiteral("A"), QString(), 1);
    keys.addAction(QStringLiteral("B"), QString(), 5);
    RecordGroup *h = addGroup(1);
    h->addInstrument(QStringLiteral("GlobalKeyboardInstrument")).addAction(QStringLiteral("C"), QString(), 1);
    // An ordinary instrument's action on a pin is not a key.
    h->addInstrument(QStringLiteral("ProgramMeterInstrument")).addAction(QStringLiteral("Meter"), QString(), 1);

    manager->pressRemotePin(0);
    manager->releaseRemotePin(4);
    manager->pressRemotePin(-1);
    manager->pressRemotePin(5);
    EXPECT_EQ(RecordAction::log, (QStringList{"press A", "press C", "release B"}));
}

TEST_F(GroupList, KeyLinksListsAndRepairs)
{
    RecordGroup *g = addGroup(0);
    RecordInstrument &keys = g->addInstrument(QStringLiteral("GlobalKeyboardInstrument"));
    RecordAction &start = keys.addAction(QStringLiteral("Start"), QString(), 0, PresetAction::KeyFunctionPresetValue);
    start.m_label = QStringLiteral("Go");
    RecordAction &stop = keys.addAction(QStringLiteral("Stop"), QString(), 0, PresetAction::KeyFunctionOffValue);
    RecordAction &preset = keys.addAction(QStringLiteral("P"), QString(), 0, PresetAction::KeyFunctionPresetValue);
    RecordInstrument &meter = addGroup(1)->addInstrument(QStringLiteral("LoudnessSumInstrument"));
    // The second argument links the instrument action to the keyboard key "Start". "Gone" names no
    // key at all.
    RecordAction &reset = meter.addAction(QStringLiteral("Reset"), QStringLiteral("Start"));
    RecordAction &pause = meter.addAction(QStringLiteral("Pause"), QStringLiteral("Start"));
    RecordAction &orphan = meter.addAction(QStringLiteral("Hold"), QStringLiteral("Gone"));

    // Only a key that some instrument action links to counts as linked. "Reset" is an instrument
    // action's own name, not a key.
    EXPECT_TRUE(manager->hasLinkedInstrumentAction(QStringLiteral("Start")));
    EXPECT_FALSE(manager->hasLinkedInstrumentAction(QStringLiteral("Stop")));
    EXPECT_FALSE(manager->hasLinkedInstrumentAction(QStringLiteral("Reset"))); // a key name, not an action's
    EXPECT_TRUE(manager->hasGlobalKeyboardAction(QStringLiteral("Stop")));
    EXPECT_FALSE(manager->hasGlobalKeyboardAction(QStringLiteral("Reset")));
    // Links come back in the order the actions were added.
    const auto linked = manager->getLinkedInstrumentActions(QStringLiteral("Start"));
    ASSERT_EQ(linked.size(), 2);
    EXPECT_EQ(linked[0]->name(), QLatin1String("Reset"));
    EXPECT_EQ(linked[1]->name(), QLatin1String("Pause"));

    // Start has links, so it becomes an instrument key. Stop (off) and P (preset) have none and
    // keep their function. The clearing step empties Hold's link, because no keyboard has a key
    // called "Gone".
    manager->linkGlobalKeyboardActions();
    manager->clearUnlinkedGlobalActionNames();
    EXPECT_EQ(start.m_keyFunction, PresetAction::KeyFunctionInstrumentValue);
    EXPECT_EQ(stop.m_keyFunction, PresetAction::KeyFunctionOffValue);
    EXPECT_EQ(preset.m_keyFunction, PresetAction::KeyFunctionPresetValue);
    EXPECT_EQ(reset.m_globalName, QLatin1String("Start"));
    EXPECT_EQ(pause.m_globalName, QLatin1String("Start"));
    EXPECT_TRUE(orphan.m_globalName.isEmpty());
    // Labels are listed only for keys with the instrument function, as "Go" from m_label. Stop has
    // no label set, so once switched it appears by its name.
    EXPECT_EQ(manager->getInstrumentGlobalActionLabels(), QStringList{"Go"});
    stop.m_keyFunction = PresetAction::KeyFunctionInstrumentValue;
    EXPECT_EQ(manager->getInstrumentGlobalActionLabels(), (QStringList{"Go", "Stop"}));
}

// The repairs run on every accepted load: a key that instruments name
// becomes an instrument key whatever the file said, and a link to a key
// that no keyboard has is cleared.
TEST_F(GroupList, EveryLoadRepairsTheLinks)
{
    writePreset(QStringLiteral("KEYS.XML"),
                "<Config><Info><ConfigVersion>1</ConfigVersion><ScreenRotate>2</ScreenRotate><Domains/></Info>"
                "<InstrumentGroups><NonAudioGroup><Instruments><GlobalKeyboardInstrument>"
                "<Action><Name>K1</Name><KeyFunction>2</KeyFunction></Action>"
                "<Action><Name>K2</Name><KeyFunction>0</KeyFunction></Action>"
                "</GlobalKeyboardInstrument></Instruments></NonAudioGroup>"
                "<AudioGroup><Instruments><ProgramMeterInstrument>"
                "<Action><Name>Reset</Name><GlobalActionName>K1</GlobalActionName></Action>"
                "<Action><Name>Hold</Name><GlobalActionName>K9</GlobalActionName></Action>"
                "</ProgramMeterInstrument></Instruments></AudioGroup></InstrumentGroups></Config>");
    manager->load(QStringLiteral("KEYS"));
    ASSERT_EQ(manager->instrumentGroups().size(), 2);
    // Groups keep file order, so the keyboard group is index 0 and the meter group index 1.
    const auto &keys = group(*manager, 0)->m_instruments[0]->m_actions;
    const auto &meter = group(*manager, 1)->m_instruments[0]->m_actions;
    EXPECT_EQ(keys[0]->m_keyFunction, PresetAction::KeyFunctionInstrumentValue);
    EXPECT_EQ(keys[1]->m_keyFunction, PresetAction::KeyFunctionOffValue);
    // K1 was repaired into an instrument key, while Hold's link to K9, which no keyboard has, was
    // cleared.
    EXPECT_EQ(meter[0]->m_globalName, QLatin1String("K1"));
    EXPECT_TRUE(meter[1]->m_globalName.isEmpty());
}
