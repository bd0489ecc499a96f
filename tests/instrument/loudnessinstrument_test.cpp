/*
 * Tests the loudness sum, numeric and range instruments on groups of the instrument world. It
 * covers the keys shared across a group, key order and labels, empty answers when outputs are
 * missing, the numeric offset, bar layouts and tolerances, old presets, readings and the factory.
 * Each test builds a group record, fills its output positions through makeOutputs when it needs
 * readings, and then drives the instruments by pressing their keys or calling them directly. Any
 * output data a test creates belongs to the processor controller, which frees it when the fixture
 * tears down.
 */
#include "support/immediateeventsink.h"

#include "config/loudnesstype/ebuloudnesstype.h"
#include "datamodel/configxmlnode.h"
#include "instrument/itubarconfig.h"
#include "instrument/loudnessnumericinstrument.h"
#include "instrument/loudnesssuminstrument.h"
#include "instrument/lrainstrument.h"
#include "loudnessfixture.h"
#include "menubase/action.h"
#include "utility/dspvalueformat.h"

#include <algorithm>

namespace {

class LoudnessInstrumentTest : public LoudnessFixture
{
protected:
    ImmediateEventSink sink;

    static bool active(const ActionPtr &action) { return action->m_active; }
    // Searches the instrument's current action list by name and gives null when no action has that
    // name.
    static ActionPtr named(Instrument &instrument, const char *name)
    {
        for (const ActionPtr &action : instrument.getAllActions()) {
            if (action->m_name.getValue() == QLatin1String(name))
                return action;
        }
        return nullptr;
    }
    // Takes the child out of the node's list before deleting it, so the tree is left holding no
    // pointer to freed memory.
    static void removeChild(ConfigXmlNode *node, const char *name)
    {
        ConfigXmlNode *child = node->findChild(name);
        auto &children = node->children;
        children.erase(std::remove(children.begin(), children.end(), child), children.end());
        delete child;
    }
    static void press(Instrument &instrument, const char *name) { named(instrument, name)->press(); }
};

// Both instruments share one group, so a key on either must reach the group's flag, its outputs
// and both instruments' key states.
TEST_F(LoudnessInstrumentTest, KeysOnOneInstrumentActOnEveryLoudnessInstrumentOfTheGroup)
{
    GroupRecord *record = addGroup();
    makeOutputs(record);
    LoudnessSumInstrument sum(audio(record));
    LoudnessNumericInstrument numeric(audio(record));
    // The world's start and stop reach only the instruments listed here, so the list is set before
    // any key is pressed.
    record->instruments = {&sum, &numeric};
    sum.initActionCallbacks();
    numeric.initActionCallbacks();
    // Later checks read the range output; makeOutputs built a real one because withRange defaults
    // to true.
    ASSERT_TRUE(sum.getLraOutputData());

    press(sum, "Stop");
    EXPECT_FALSE(record->loudnessRunning);
    EXPECT_FALSE(integrated->isRunning());
    EXPECT_FALSE(sum.getLraOutputData()->isRunning());
    for (MaxOutputData *maximum : maxima)
        EXPECT_FALSE(maximum->isRunning());
    for (LoudnessInstrument *instrument : {static_cast<LoudnessInstrument *>(&sum),
                                           static_cast<LoudnessInstrument *>(&numeric)}) {
        EXPECT_FALSE(instrument->isMeasuring());
        // The Stop key shows active and the Start key inactive on both instruments, not only on
        // the one that was pressed.
        EXPECT_TRUE(active(named(*instrument, "Stop")));
        EXPECT_FALSE(active(named(*instrument, "Start")));
    }

    // Pause toggles: running again, then stopped again.
    press(numeric, "Pause");
    EXPECT_TRUE(record->loudnessRunning);
    EXPECT_TRUE(integrated->isRunning());
    EXPECT_TRUE(active(named(sum, "Start")));
    press(numeric, "Pause");
    EXPECT_FALSE(record->loudnessRunning);
    EXPECT_FALSE(maxima[0]->isRunning());

    // Feeding a momentary level of -10 gives the first maximum data, so a count of 0 after
    // StartWithReset shows that the reset took place.
    momentary->numeric = FedOutputData::wordOf(-10.0);
    maxima[0]->update();
    press(sum, "StartWithReset");
    EXPECT_TRUE(record->loudnessRunning);
    EXPECT_TRUE(maxima[0]->isRunning());
    EXPECT_EQ(maxima[0]->getDataNum(), 0);

    // Reset leaves the running state alone.
    press(sum, "Stop");
    // After Stop, a reset clears the readings but leaves the group stopped.
    press(numeric, "ResetLoudness");
    EXPECT_FALSE(record->loudnessRunning);
    EXPECT_FALSE(integrated->isRunning());
}

TEST_F(LoudnessInstrumentTest, KeyOrderAndLabels)
{
    GroupRecord *record = addGroup();
    LoudnessNumericInstrument numeric(audio(record));
    QStringList names;
    for (const ActionPtr &action : numeric.getAllActions())
        names << action->m_name.getValue();
    // Key order is fixed: the three start and stop forms, then reset, then pause last.
    EXPECT_EQ(names, QStringList({"Start", "Stop", "ResetLoudness", "StartWithReset", "Pause"}));
    // The label holds a line break, so it shows on two lines.
    EXPECT_EQ(named(numeric, "StartWithReset")->m_label.getValue(), "Start\nwith Reset");
}

TEST_F(LoudnessInstrumentTest, MissingOutputsGiveEmptyAnswersNeverANull)
{
    // No outputs at all (before the set-up), then a set with empty places.
    GroupRecord *record = addGroup();
    LoudnessSumInstrument sum(audio(record));
    // Indices -1 and 7 lie outside the seven positions; they, and the positions inside, answer 0
    // or an empty string while no outputs exist.
    for (int index : {-1, 0, 2, 3, 7}) {
        EXPECT_EQ(sum.getDspData(index), 0);
        EXPECT_EQ(sum.getDspDataNum(index), 0);
        EXPECT_STREQ(sum.getNumDisplayValue(index), "");
    }
    EXPECT_EQ(sum.getShortOutputData(), nullptr);
    // An empty short-term reading is -100 dB, while an empty integrated reading is 0.
    EXPECT_EQ(sum.getShortDb(), -100.0f);
    EXPECT_EQ(sum.getIntegratedDb(), 0.0f);
    EXPECT_EQ(sum.getLraOutputData(), nullptr);
    // Start, stop, reset and update must all run without outputs.
    sum.start();
    sum.stop();
    sum.resetLoudness();
    sum.updateInThread();

    makeOutputs(record, false);
    // With withRange false the range position holds an EmptyOutputData, which the instrument
    // reports as having no range output.
    EXPECT_EQ(sum.getLraOutputData(), nullptr);
    EXPECT_STREQ(sum.getNumDisplayValue(LoudnessInstrument::LraOutput), "");

    // An instrument without a group at all.
    LoudnessNumericInstrument orphan(nullptr);
    // A null group gives a stopped instrument with no output data, and its key callbacks still
    // run.
    EXPECT_FALSE(orphan.isRunning());
    EXPECT_TRUE(orphan.getOutputData().empty());
    orphan.onStart();
    orphan.onPause();
}

// EBU with a numeric offset of -18, as a correction-scaled scale gives it
// at that target.
class OffsetEbuLoudnessType : public EbuLoudnessType
{
public:
    OffsetEbuLoudnessType() : EbuLoudnessType(nullptr) {}
    // The group is null here; only the offset is changed.
    int getNumericOffset() const override { return -18; }
};

// The numeric offset of the loudness type turns the processor's level
// relative to the target into a level; a range in LU is a difference of
// levels and takes no offset.
TEST_F(LoudnessInstrumentTest, RangeTextTakesNoLevelOffset)
{
    GroupRecord *record = addGroup(QString());
    OffsetEbuLoudnessType type;
    record->loudnessType = &type;
    makeOutputs(record);
    LoudnessNumericInstrument numeric(audio(record));
    // The processor controller takes both over.
    auto *range = new FedOutputData;
    auto *level = new FedOutputData;
    record->loudnessOutputs[LoudnessInstrument::LraOutput] = range;
    record->loudnessOutputs[LoudnessInstrument::IntegratedOutput] = level;
    numeric.start();
    // A range word as the range calculator makes it: 7 LU above 0, the
    // reciprocal of the level word of -7 dB.
    range->numeric = FedOutputData::wordOf(-7.0) | dspReciprocalBit;
    level->numeric = FedOutputData::wordOf(-5.0);
    // Integrated level: the processor's -5 plus the type's offset of -18 gives -23.0.
    EXPECT_STREQ(numeric.getNumDisplayValue(LoudnessInstrument::IntegratedOutput), "-23.0");
    // Range: the reciprocal bit turns the -7 word into +7 and no offset is added, so the text is
    // 7.0 rather than -11.0.
    EXPECT_STREQ(numeric.getNumDisplayValue(LoudnessInstrument::LraOutput), "7.0");
}

TEST_F(LoudnessInstrumentTest, BarBlocksOfTheKinds)
{
    GroupRecord *record = addGroup();
    LoudnessSumInstrument sum(audio(record));
    LoudnessNumericInstrument numeric(audio(record));
    // The sum has 3 bars, all enabled; the numeric has 7.
    ASSERT_EQ(sum.getBarConfig()->getBarAttributes().size(), 3u);
    EXPECT_EQ(sum.getBarConfig()->getEnabledBarAttributesCount(), 3);
    ASSERT_EQ(numeric.getBarConfig()->getBarAttributes().size(), 7u);
    // Short-term and integrated only.
    std::vector<bool> enabled;
    for (const BarAttribute *bar : numeric.getBarConfig()->getBarAttributes()) {
        enabled.push_back(bar->BargraphEnabled.value);
        EXPECT_EQ(bar->NormalColorIndex.value, 31);
    }
    // Only positions 1 and 2, short-term and integrated, are enabled; every bar uses color index
    // 31.
    EXPECT_EQ(enabled, std::vector<bool>({false, true, true, false, false, false, false}));
    EXPECT_EQ(numeric.getBarConfig()->getChannelLabels().size(), 7);

    EXPECT_TRUE(sum.isIntegratedNeeded());
    // Turning off the sum's bar at index 2 removes its need for the integrated output.
    sum.getBarConfig()->barAttributeAt(2)->BargraphEnabled.setValue(false);
    EXPECT_FALSE(sum.isIntegratedNeeded());
    EXPECT_TRUE(sum.isMaxNeeded());
    EXPECT_FALSE(numeric.isLraNeeded());
    // Turning on the numeric's bar at index 3 makes it need the range output.
    numeric.getBarConfig()->barAttributeAt(3)->BargraphEnabled.setValue(true);
    EXPECT_TRUE(numeric.isLraNeeded());

    GroupRecord *bare = addGroup(QString());
    // A group with no loudness type gives the bar config no channel labels.
    ItuBarConfig config(audio(bare), false, false);
    EXPECT_TRUE(config.getChannelLabels().isEmpty());
}

TEST_F(LoudnessInstrumentTest, SumToleranceFollowsTheStandard)
{
    const struct
    {
        const char *standard;
        int tolerance;
    } cases[] = {{"EBU", 1}, {"ITU_BS_1771", 2}, {"ATSC", 2}, {"ARIB", 0}};
    for (const auto &c : cases) {
        LoudnessSumInstrument sum(audio(addGroup(c.standard)));
        for (const BarAttribute *bar : sum.getBarConfig()->getBarAttributes())
            EXPECT_EQ(bar->ToleranceRange.value, c.tolerance) << c.standard;
    }
    LoudnessSumInstrument none(audio(addGroup(QString())));
    // A group with no loudness type gives a tolerance of 0.
    EXPECT_EQ(none.getBarConfig()->barAttributeAt(0)->ToleranceRange.value, 0);
}

TEST_F(LoudnessInstrumentTest, SumLoadConvertsPresetsWithoutPerBarTolerance)
{
    const struct
    {
        int area;
        int tolerance;
    } cases[] = {{-3, 0}, {4, 4}};
    for (const auto &c : cases) {
        LoudnessSumInstrument stored(audio(addGroup()));
        stored.getBarConfig()->OperationIndicatorArea.value = c.area;
        std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("LoudnessSumInstrument"));
        stored.save(root.get());
        // An old preset: no ToleranceRange element in any bar.
        ConfigXmlNode *bars = root->findChild("BarConfig/BarAttributes");
        ASSERT_TRUE(bars);
        for (ConfigXmlNode *bar : bars->children)
            removeChild(bar, "ToleranceRange");
        LoudnessSumInstrument loaded(audio(addGroup()));
        loaded.load(root.get());
        EXPECT_EQ(loaded.getBarConfig()->OperationIndicatorArea.value, std::max(c.area, 0));
        for (const BarAttribute *bar : loaded.getBarConfig()->getBarAttributes())
            EXPECT_EQ(bar->ToleranceRange.value, c.tolerance);
    }
    // Per-bar values are kept.
    LoudnessSumInstrument stored(audio(addGroup()));
    // When per-bar values are stored, bar 1's 7 survives and bar 0 keeps the EBU value of 1.
    stored.getBarConfig()->barAttributeAt(1)->ToleranceRange.value = 7;
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("LoudnessSumInstrument"));
    stored.save(root.get());
    LoudnessSumInstrument loaded(audio(addGroup()));
    loaded.load(root.get());
    EXPECT_EQ(loaded.getBarConfig()->barAttributeAt(1)->ToleranceRange.value, 7);
    EXPECT_EQ(loaded.getBarConfig()->barAttributeAt(0)->ToleranceRange.value, 1);
}

TEST_F(LoudnessInstrumentTest, SumResetPeakholdKeyOnlyWithPeakHold)
{
    LoudnessSumInstrument sum(audio(addGroup()));
    sum.getBarConfig()->PeakholdFallbackTime.setValue(PeakholdFallbackTimeOff);
    // The ResetPeakhold key exists only while a peak hold fall-back time is set: 5 keys when it is
    // off, 6 when it is on, with the extra key last.
    EXPECT_EQ(sum.getAllActions().size(), 5u);
    sum.getBarConfig()->PeakholdFallbackTime.setValue(PeakholdFallbackTime(2));
    ASSERT_EQ(sum.getAllActions().size(), 6u);
    EXPECT_EQ(sum.getAllActions().back()->m_name.getValue(), "ResetPeakhold");
}

TEST_F(LoudnessInstrumentTest, SumReadingsTakeTheirLabelsWithBounds)
{
    GroupRecord *record = addGroup();
    makeOutputs(record);
    momentary->numeric = FedOutputData::wordOf(-23.0);
    LoudnessSumInstrument sum(audio(record));
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("Readings"));
    sum.saveReadings(root.get());
    ConfigXmlNode *readings = root->findChild("LoudnessSumInstrument");
    ASSERT_TRUE(readings);
    // The fed momentary level is written as -23.0, while the unfed short-term output is written as
    // an empty level.
    EXPECT_EQ(readings->getString("Momentary/Level"), "-23.0");
    EXPECT_FALSE(readings->getString("Momentary/Name").isEmpty());
    EXPECT_EQ(readings->getString("Short/Level"), "");

    // The SPL type has one label, a group without type none: the other
    // names are empty.
    for (const QString &type : {QStringLiteral("SPL"), QString()}) {
        LoudnessSumInstrument few(audio(addGroup(type)));
        std::unique_ptr<ConfigXmlNode> node(ConfigXmlNode::createRoot("Readings"));
        few.saveReadings(node.get());
        // Neither an SPL group nor a group without a type writes a name for the integrated
        // reading.
        EXPECT_EQ(node->getString("LoudnessSumInstrument/Integrated/Name"), "");
    }
}

TEST_F(LoudnessInstrumentTest, NumericLoadCompletesOldBarLists)
{
    LoudnessNumericInstrument stored(audio(addGroup()));
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("LoudnessNumericInstrument"));
    stored.save(root.get());
    ConfigXmlNode *bars = root->findChild("BarConfig/BarAttributes");
    ASSERT_TRUE(bars);
    // Cuts the stored list down to its first four bars, as an older numeric preset held.
    while (bars->children.size() > 4) {
        delete bars->children.back();
        bars->children.pop_back();
    }
    LoudnessNumericInstrument loaded(audio(addGroup()));
    loaded.load(root.get());
    // Loading fills the list back up to seven bars with their new defaults: bar 2 is enabled and
    // bar 6 is not.
    ASSERT_EQ(loaded.getBarConfig()->getBarAttributes().size(), 7u);
    EXPECT_TRUE(loaded.getBarConfig()->barAttributeAt(2)->BargraphEnabled.value);
    EXPECT_FALSE(loaded.getBarConfig()->barAttributeAt(6)->BargraphEnabled.value);
    // The minimum size of 100 by 30 and orientation 0 come through the load unchanged.
    EXPECT_EQ(loaded.getMinPixelWidth(), 100);
    EXPECT_EQ(loaded.getMinPixelHeight(), 30);
    EXPECT_EQ(loaded.getOrientation(), 0);
}

TEST_F(LoudnessInstrumentTest, FactoryKnowsTheLoudnessInstruments)
{
    GroupRecord *record = addGroup();
    for (const char *name : {"LoudnessSumInstrument", "LoudnessNumericInstrument", "LraInstrument"}) {
        std::unique_ptr<Instrument> instrument(Instrument::createByType(name, audio(record)));
        ASSERT_TRUE(instrument) << name;
        EXPECT_EQ(instrument->getClassName(), name);
        // The loudness type answers (by its group's channel mode).
        EXPECT_EQ(Instrument::isAllowed(name, audio(record), record->loudnessType),
                  record->loudnessType->isLoudnessSumAllowed());
        EXPECT_FALSE(Instrument::isAllowed(name, audio(record), nullptr));
    }
}

} // namespace

namespace {

TEST_F(LoudnessInstrumentTest, RangeInstrumentSettingsScalesAndSizes)
{
    GroupRecord *record = addGroup();
    LraInstrument range(audio(record));
    EXPECT_EQ(range.getBarConfig()->getBarAttributes().size(), 4u);
    EXPECT_EQ(range.Mode.getValue(), LraModeBar);
    EXPECT_EQ(range.Range.getValue(), LraRange10);
    EXPECT_EQ(range.ColorAssignment.getValue(), LraColorAssignmentBlend);
    EXPECT_EQ(range.CenterRange.value, 2.0f);
    // The centre range starts at 2 while its stored default is 1.
    EXPECT_EQ(range.CenterRange.defaultValue, 1.0f);
    EXPECT_EQ(range.ComfortZone.value, 4.0f);
    EXPECT_TRUE(range.isLraNeeded());

    const LoudnessType *type = record->loudnessType;
    const struct
    {
        int mode;
        int range;
        QString scale;
    } cases[] = {
        {LraModeBar, LraRange10, "LRA10ABS"},
        {LraModeBar, LraRange30, "LRA30ABS"},
        {LraModeMagicEyeAbsolute, LraRange30, "LRA30"},
        {LraModeMagicEyeAbsolute, 9, "LRA10"},
        {LraModeMagicEyeRelative, LraRange6, type->ScaleName.getValue()},
        {LraModeMagicEyeRelativeNumeric, LraRange20, type->ScaleName.getValue()},
        {7, LraRange20, type->ScaleName.getValue()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LraInstrument::scaleNameFor(c.mode, c.range, type), c.scale) << c.mode << " " << c.range;
    // Without a loudness type, a relative mode yields no scale name.
    EXPECT_EQ(LraInstrument::scaleNameFor(LraModeMagicEyeRelative, LraRange10, nullptr), "");

    EXPECT_EQ(range.getMinPixelWidth(), 43);
    EXPECT_EQ(range.getMinPixelHeight(), 89);
    range.BarOrientation.setValue(BarOrientationHorizontal);
    // Vertical gives 43 by 89, while horizontal gives 119 by 43 rather than the vertical size
    // swapped.
    EXPECT_EQ(range.getMinPixelWidth(), 119);
    EXPECT_EQ(range.getMinPixelHeight(), 43);
}

TEST_F(LoudnessInstrumentTest, RangeInstrumentWithoutRangeOutputShowsNothing)
{
    GroupRecord *record = addGroup();
    LraInstrument range(audio(record));
    // Before any set-up, and with a group whose range place is empty.
    EXPECT_STREQ(range.getLraText(), "");
    EXPECT_EQ(range.getLra(), 0.0f);
    makeOutputs(record, false);
    // setupDsp prints to standard output, so its output is captured and discarded.
    testing::internal::CaptureStdout();
    range.setupDsp();
    testing::internal::GetCapturedStdout();
    // Even after set-up, an empty range position gives empty text, and the keys below still run.
    EXPECT_STREQ(range.getLraText(), "");
    range.start();
    range.stop();
    range.resetLoudness();
}

TEST_F(LoudnessInstrumentTest, RangeInstrumentKeysReachItsRangeOutput)
{
    GroupRecord *record = addGroup();
    makeOutputs(record);
    LraInstrument range(audio(record));
    // The instrument is listed so that group-wide start and stop would reach it.
    record->instruments = {&range};
    testing::internal::CaptureStdout();
    range.setupDsp();
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(range.getLraOutputData());
    range.onStop();
    // Stop and start on the instrument reach its range output directly.
    EXPECT_FALSE(range.getLraOutputData()->isRunning());
    range.onStart();
    EXPECT_TRUE(range.getLraOutputData()->isRunning());
    // Set-up also gives the instrument a meter scale.
    EXPECT_TRUE(range.meterScale());
}

} // namespace
