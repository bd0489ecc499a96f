/*
 * Covers RadarInstrument: the settings it saves by default, its key list and the controlbar pages
 * for speed and resolution. It also covers the instrument-mode key, descriptor texts and captions,
 * and the momentary readout. Finally it checks that setupDsp brings the engine binding to Ready,
 * after which queued levels drive the descriptor texts and history, stop freezes the elapsed time
 * and resetLoudness clears them. The fixture installs a counting controlbar service and a counting
 * radar view, so the tests can count controlbar updates, action-index resets and radar resets.
 */
#include "support/eventually.h"
#include "support/immediateeventsink.h"

#include "datamodel/configxmlnode.h"
#include "instrument/instrumentscreenservices.h"
#include "instrument/radarinstrument.h"
#include "loudnessfixture.h"
#include "menubase/action.h"
#include "utility/stopwatch.h"

#include <QStringList>

#include <cmath>

namespace {

class CountingControlbar : public InstrumentScreenServices
{
public:
    // Installs itself as the instrument screen services for the test's lifetime and uninstalls in
    // the destructor, so no later code reaches a destroyed object.
    CountingControlbar() { install(this); }
    ~CountingControlbar() { install(nullptr); }
    void updateControlbar() override { ++updates; }
    void resetActionIndex() override { ++resets; }
    void repaintAll() override {}
    void recallPreset(const QString &) override {}
    int updates = 0;
    int resets = 0;
};

class CountingView : public RadarViewLink
{
public:
    // Counts radar resets, which the tests expect after a speed or resolution change and on the
    // return from statistics to radar mode.
    void resetRadar() override { ++resets; }
    int resets = 0;
};

class RadarInstrumentTest : public LoudnessFixture
{
protected:
    void SetUp() override
    {
        // The fixture's outputs are made for the group before the instrument is built on it.
        record = addGroup();
        makeOutputs(record);
        radar = std::make_unique<RadarInstrument>(audio(record));
        record->instruments = {radar.get()};
        // Callbacks are initialised before any key is pressed, and the counting view is attached
        // so its resets are seen.
        radar->initActionCallbacks();
        radar->setView(&view);
    }

    static QStringList labels(const std::vector<ActionPtr> &actions)
    {
        QStringList result;
        for (const ActionPtr &action : actions)
            result << action->m_label.getValue();
        return result;
    }

    // Searches all actions for a matching m_name and returns nullptr when none matches.
    ActionPtr named(const char *name)
    {
        for (const ActionPtr &action : radar->getAllActions()) {
            if (action->m_name.getValue() == QLatin1String(name))
                return action;
        }
        return nullptr;
    }

    // Members are destroyed in reverse order, so the radar goes before the view, the controlbar
    // and the sink it may use.
    ImmediateEventSink sink;
    CountingControlbar controlbar;
    CountingView view;
    GroupRecord *record = nullptr;
    std::unique_ptr<RadarInstrument> radar;
};

TEST_F(RadarInstrumentTest, ANewInstrumentSavesItsDefaults)
{
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("RadarInstrument"));
    ConfigXmlNode &element = *root;
    radar->save(&element);
    const struct { const char *key; const char *value; } saved[] = {
        {"InstrumentMode", "RadarInstrumentModeRadar"},
        {"SlidingLoudness", "QySlidingLoudness10s"},
        {"LoudnessMax", "QyLoudnessMax3s"},
        {"Resolution", "RadarResolution6"},
        {"Speed", "RadarSpeed4min"},
        {"Descriptor1", "RadarDescriptorLoudnessRange"},
        {"Descriptor2", "RadarDescriptorProgramLoudness"},
        {"LowLevelBelow", "-9"},
    };
    for (const auto &s : saved)
        EXPECT_EQ(element.getString(s.key), QLatin1String(s.value)) << s.key;
    EXPECT_EQ(radar->getClassName(), "RadarInstrument");
    EXPECT_FALSE(radar->isIntegratedNeeded());
    EXPECT_FALSE(radar->isLraNeeded());
    EXPECT_FALSE(radar->isMaxNeeded());
    QStringList names;
    for (const ActionPtr &action : radar->getAllActions())
        names << action->m_name.getValue();
    // The action order is fixed, and the controlbar pages rely on it.
    EXPECT_EQ(names, QStringList({"Start", "Stop", "ResetLoudness", "StartWithReset", "Pause",
                                  "Instrument Mode", "Speed", "Resolution"}));
    // The Speed key is not user-assignable, while Instrument Mode is.
    EXPECT_FALSE(named("Speed")->m_userAssignable);
    EXPECT_TRUE(named("Instrument Mode")->m_userAssignable);
}

TEST_F(RadarInstrumentTest, SpeedListKeys)
{
    named("Speed")->press();
    EXPECT_EQ(radar->controlbarPage(), 1);
    std::vector<ActionPtr> keys = radar->getCurrentControlbarActions();
    EXPECT_EQ(labels(keys), QStringList({"1 min", "4 min", "12 min", "30 min", "1 hour", "2 hours",
                                         "4 hours", "12 hours", "24 hours", "Close"}));
    // The bound i + 1 < size skips the Close key, and only index 1 ("4 min", the saved
    // RadarSpeed4min default) is toggled on.
    for (size_t i = 0; i + 1 < keys.size(); ++i)
        EXPECT_EQ(keys[i]->m_toggleState, i == 1) << i;

    // Pressing "12 min" sets the speed, resets the view once and leaves the Speed page open.
    keys[2]->press();
    EXPECT_EQ(radar->Speed.getValue(), RadarSpeed12min);
    EXPECT_EQ(view.resets, 1);
    EXPECT_EQ(radar->controlbarPage(), 1);
    // The speed already set clears nothing.
    radar->getCurrentControlbarActions()[2]->press();
    EXPECT_EQ(view.resets, 1);

    const int updates = controlbar.updates;
    // Close returns to page 0, resets the action index once and updates the controlbar, and the
    // main page then holds 8 keys.
    radar->getCurrentControlbarActions().back()->press();
    EXPECT_EQ(radar->controlbarPage(), 0);
    EXPECT_EQ(controlbar.resets, 1);
    EXPECT_GT(controlbar.updates, updates);
    EXPECT_EQ(radar->getCurrentControlbarActions().size(), 8u);

    named("Resolution")->press();
    keys = radar->getCurrentControlbarActions();
    EXPECT_EQ(keys.size(), 7u);
    // On the 7-key Resolution page, index 5 sets RadarResolution12 and causes a second view reset.
    keys[5]->press();
    EXPECT_EQ(radar->Resolution.getValue(), RadarResolution12);
    EXPECT_EQ(view.resets, 2);
}

TEST_F(RadarInstrumentTest, InstrumentModeKey)
{
    // Actions are fetched first so that the mode key's label is refreshed, with braces around the
    // current mode.
    radar->getCurrentControlbarActions();
    EXPECT_EQ(named("Instrument Mode")->m_label.getValue(), "{Radar}\nStats");
    named("Instrument Mode")->press();
    EXPECT_EQ(radar->InstrumentMode.getValue(), RadarInstrumentModeStatistics);
    // Switching to statistics resets nothing, while switching back to radar resets the view once.
    EXPECT_EQ(view.resets, 0);
    radar->getCurrentControlbarActions();
    EXPECT_EQ(named("Instrument Mode")->m_label.getValue(), "Radar\n{Stats}");
    named("Instrument Mode")->press();
    EXPECT_EQ(radar->InstrumentMode.getValue(), RadarInstrumentModeRadar);
    EXPECT_EQ(view.resets, 1);
}

TEST(RadarInstrumentTexts, DescriptorTexts)
{
    // Descriptor 1 in LUFS shows ">0.0" for values at or just below zero but plain "0.0" without
    // LUFS, while descriptor 3 in LUFS shows "0.0". Descriptor 0 is empty, and -95, -120, 250 and
    // NaN all show "-". Values round to one decimal, so -23.04 gives "-23.0" and 12.34 gives
    // "12.3".
    const struct { int descriptor; float value; bool lufs; const char *text; } cases[] = {
        {1, -0.04f, false, "0.0"}, {1, 0.0f, false, "0.0"}, {1, -0.04f, true, ">0.0"},
        {1, 0.0f, true, ">0.0"}, {3, 0.0f, true, "0.0"}, {0, -23.0f, false, ""},
        {1, -95.0f, false, "-"}, {1, -120.0f, true, "-"}, {2, 250.0f, false, "-"},
        {4, std::nanf(""), false, "-"}, {2, -23.04f, true, "-23.0"}, {3, 12.34f, false, "12.3"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RadarInstrument::formatDescriptor(c.descriptor, c.value, c.lufs), QLatin1String(c.text))
            << c.descriptor << " " << c.value;
}

TEST_F(RadarInstrumentTest, CaptionsAndValuesBeforeTheFirstFrame)
{
    // The chosen max time of 0.4 s appears in descriptor 2's caption.
    radar->LoudnessMax.setValue(QyLoudnessMax04s);
    EXPECT_EQ(radar->getDescriptorLabel(2), "Max 0.4 s LU");
    EXPECT_EQ(radar->getDescriptorLabel(3), "Range LU");
    EXPECT_EQ(radar->getDescriptorLabel(4), "Sliding 10 s LU");
    EXPECT_EQ(radar->getDescriptorLabel(0), "");
    EXPECT_EQ(radar->getDescriptorUnit(3), "LU");
    // A damaged value falls back to the first item's label.
    radar->SlidingLoudness.setValue(QySlidingLoudness(42));
    EXPECT_EQ(radar->getDescriptorLabel(4), "Sliding 3 s LU");
    // Before any frame, texts read "-", an unknown descriptor 7 reads 0, and the history reports
    // NotInitialised.
    EXPECT_EQ(radar->getDescriptor1Text(), "-");
    EXPECT_EQ(radar->getTruePeakMaxText(), "-");
    EXPECT_FLOAT_EQ(radar->getDescriptorValue(7), 0.0f);
    RadarHistory history;
    EXPECT_EQ(radar->getHistory(history), RadarLoudnessEngine::NotInitialised);
}

TEST_F(RadarInstrumentTest, MomentaryTenthsTreatAZeroWordAsOne)
{
    // A zero momentary word reads the same tenths as the word 1, and a -23 dB word reads about
    // -230 tenths.
    momentary->numeric = 0;
    const int zero = radar->getMomentaryTenths();
    momentary->numeric = 1;
    EXPECT_EQ(radar->getMomentaryTenths(), zero);
    momentary->numeric = FedOutputData::wordOf(-23.0);
    EXPECT_NEAR(radar->getMomentaryTenths(), -230, 1);
}

// The processor controller takes over the outputs its set-up builds, so
// this radar's group has none of the fixture's.
TEST_F(RadarInstrumentTest, SetupStartsTheEngineAndKeysDriveIt)
{
    // The fixture's radar is replaced by one on a fresh group, and the old group's instrument list
    // is cleared so it no longer holds the destroyed instrument.
    GroupRecord *own = addGroup();
    radar = std::make_unique<RadarInstrument>(audio(own));
    own->instruments = {radar.get()};
    record->instruments.clear();
    // setupDsp prints to standard output, which is captured and dropped.
    testing::internal::CaptureStdout();
    radar->setupDsp();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(radar->engine().engineState(), RadarEngineBinding::Ready);
    RadarEngineSettings settings{};
    ASSERT_TRUE(radar->engine().settings(settings));
    // The engine gets the defaults shown on save: target -23, sliding 10 s and max 3 s.
    EXPECT_FLOAT_EQ(settings.target, -23.0f);
    EXPECT_FLOAT_EQ(settings.slidingTime, 10.0f);
    EXPECT_FLOAT_EQ(settings.maxTime, 3.0f);
    EXPECT_FALSE(radar->isEngineFailed());

    radar->engine().setCorrection(1.0f);
    // 600 frames, about ten seconds, are queued straight into the engine, and updateInThread
    // processes them.
    for (int i = 0; i < 600; ++i)
        radar->engine().queueLevels(FedOutputData::wordOf(-23.0), -23.0f);
    radar->updateInThread();
    EXPECT_NE(radar->getDescriptorText(1), "-");
    RadarHistory history;
    EXPECT_EQ(radar->getHistory(history), 0);

    radar->stop();
    const ElapsedTime stopped = radar->getElapsedTime();
    // A running watch of the same clock has moved on meanwhile.
    Stopwatch running;
    running.start();
    // Waits until a running stopwatch shows at least 1 ms, so a clock still counting would have
    // moved the radar's elapsed time.
    ASSERT_TRUE(eventually([&running] {
        const ElapsedTime passed = running.elapsed();
        return passed.seconds > 0 || passed.microseconds >= 1000;
    }));
    EXPECT_EQ(radar->getElapsedTime().microseconds, stopped.microseconds);
    EXPECT_EQ(radar->getElapsedTime().seconds, stopped.seconds);

    // The new radar needs the view attached before its reset can be counted, and resetLoudness
    // clears the descriptors and sets the elapsed time to zero.
    radar->setView(&view);
    radar->resetLoudness();
    EXPECT_EQ(view.resets, 1);
    EXPECT_EQ(radar->getDescriptorText(1), "-");
    EXPECT_EQ(radar->getElapsedTime().seconds, 0);
    EXPECT_EQ(radar->getElapsedTime().microseconds, 0);
}

} // namespace
