/*
 * Drives a dialnorm instrument's stopwatch through its Start, Stop and Reset actions on a clock
 * the test moves, and checks its saved settings, interval limits, channel label and the groups it
 * is offered for. SetUp installs testClock as the microsecond clock before the instrument is
 * built, and TearDown destroys the instrument before clearing the clock. press fires actions by
 * name, lit reads an action's active flag by its position in getAllActions, and wait advances the
 * shared time. The measurement's end is only seen when a test calls update.
 */
#include "support/immediateeventsink.h"

#include "datamodel/configxmlnode.h"
#include "instrument/dialnorminstrument.h"
#include "instrumentworld.h"
#include "menubase/action.h"
#include "utility/microseconds.h"

#include <gtest/gtest.h>

namespace {

// Microseconds, read by testClock and moved only by SetUp and wait.
int64_t now = 0;
int64_t testClock()
{
    return now;
}

// A dialnorm instrument on a group of the instrument world, its keys bound,
// on a clock the test moves.
class DialnormInstrumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every test starts from this same time.
        now = 1000000000;
        setMicrosecondClock(testClock);
        m_record = m_world.addGroup();
        m_dialnorm = std::make_unique<DialnormInstrument>(InstrumentWorld::audioGroup(m_record));
        m_dialnorm->initActionCallbacks();
    }
    void TearDown() override
    {
        m_dialnorm.reset();
        setMicrosecondClock(nullptr);
    }

    void press(const char *name)
    {
        // Every action with a matching name is pressed; a name that no action has presses nothing.
        for (const ActionPtr &action : m_dialnorm->getAllActions()) {
            if (action->m_name.getValue() == QLatin1String(name))
                action->press();
        }
    }
    // Position 0 is the key lit while running, 1 the one lit while stopped, as the tests use them.
    bool lit(int key) const { return m_dialnorm->getAllActions()[size_t(key)]->m_active; }
    // Seconds become microseconds: wait(10) adds 10,000,000.
    static void wait(int64_t seconds) { now += seconds * 1000000; }
    void setInterval(int h, int m, int s)
    {
        m_dialnorm->Hour.value = h;
        m_dialnorm->Minute.value = m;
        m_dialnorm->Second.value = s;
    }

    InstrumentWorld m_world;
    ImmediateEventSink m_sink;
    GroupRecord *m_record = nullptr;
    std::unique_ptr<DialnormInstrument> m_dialnorm;
};

TEST_F(DialnormInstrumentTest, SettingsAndKeysInTheirOrder)
{
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("DialnormInstrument"));
    m_dialnorm->save(root.get());
    QStringList names;
    for (const ConfigXmlNode *child : root->children)
        names << child->content;
    const int hour = names.indexOf("Hour");
    ASSERT_GE(hour, 0);
    // Only the children from Hour on are checked; the ones saved before them belong to the base.
    EXPECT_EQ(names.mid(hour).join(','), "Hour,Minute,Second,SelectedChannels,Mode,Actions");
    EXPECT_EQ(root->getString("SelectedChannels"), QStringLiteral("0,1"));
    EXPECT_EQ(root->getString("Mode"), QStringLiteral("DialnormModeAuto"));
    // The default interval is 2:59:59, which is 10799 seconds.
    EXPECT_EQ(m_dialnorm->getDialnormAutoSeconds(), 2 * 3600 + 59 * 60 + 59);
    ASSERT_EQ(m_dialnorm->getAllActions().size(), 3u);
    EXPECT_EQ(m_dialnorm->getAllActions()[2]->m_name.getValue(), "Reset");
    EXPECT_EQ(m_dialnorm->getMinPixelWidth(), 210);
    EXPECT_EQ(m_dialnorm->getMinPixelHeight(), 160);
    // Stopped at the start: Stop lit.
    EXPECT_FALSE(lit(0));
    EXPECT_TRUE(lit(1));
}

TEST_F(DialnormInstrumentTest, StartStopAndResetMoveTheStopwatch)
{
    press("Start");
    EXPECT_TRUE(m_dialnorm->isRunning());
    EXPECT_TRUE(lit(0));
    EXPECT_FALSE(lit(1));
    wait(10);
    press("Stop");
    wait(100);
    // Only running time counts: 10 s running, then 100 s stopped, gives 10.
    EXPECT_EQ(m_dialnorm->elapsedSeconds(), 10);
    EXPECT_FALSE(lit(0));
    EXPECT_TRUE(lit(1));
    // Start again continues where it stopped.
    press("Start");
    wait(5);
    // Elapsed time carries on from the stop: 10 + 5 = 15.
    EXPECT_EQ(m_dialnorm->elapsedSeconds(), 15);
    // Reset while running restarts at 0 and keeps running.
    press("Reset");
    EXPECT_TRUE(m_dialnorm->isRunning());
    wait(3);
    EXPECT_EQ(m_dialnorm->elapsedSeconds(), 3);
    // Without the processor's group the keys only move the stopwatch.
    EXPECT_EQ(m_dialnorm->getSplDialnorm(), 0);
    EXPECT_EQ(m_dialnorm->getSplLeq(), 0);
}

TEST_F(DialnormInstrumentTest, TheIntervalEndsTheMeasurementAndOnlyResetStartsAgain)
{
    // An interval of 60 s: after 59 s one is left, and the wait of one more second ends it at the
    // next update.
    setInterval(0, 1, 0);
    press("Start");
    wait(59);
    m_dialnorm->update();
    EXPECT_TRUE(m_dialnorm->isRunning());
    EXPECT_EQ(m_dialnorm->remainingSeconds(), 1);
    wait(1);
    m_dialnorm->update();
    EXPECT_FALSE(m_dialnorm->isRunning());
    EXPECT_TRUE(lit(0)); // at the end both keys are lit
    EXPECT_TRUE(lit(1));
    // After the end, Start alone does not run again; Reset must come first.
    press("Start");
    EXPECT_FALSE(m_dialnorm->isRunning());
    press("Reset");
    press("Start");
    EXPECT_TRUE(m_dialnorm->isRunning());

    // An interval of 0:00:00 is over at once.
    setInterval(0, 0, 0);
    press("Stop");
    press("Reset");
    press("Start");
    EXPECT_FALSE(m_dialnorm->isRunning());
    EXPECT_TRUE(lit(0));
    EXPECT_TRUE(lit(1));
}

TEST_F(DialnormInstrumentTest, ManualModeEndsAtTwoFiftyNineFiftyNineEvenWhenAFrameComesLate)
{
    m_dialnorm->Mode.setValue(DialnormModeManual);
    setInterval(0, 0, 1); // not used in manual mode
    press("Start");
    // MaxSeconds - 1 seconds elapsed, so the manual limit is not yet reached.
    wait(DialnormInstrument::MaxSeconds - 1);
    m_dialnorm->update();
    EXPECT_TRUE(m_dialnorm->isRunning());
    // The frame of 2:59:59 never came (a menu was open): the next ends it.
    wait(5);
    m_dialnorm->update();
    EXPECT_FALSE(m_dialnorm->isRunning());
    // Elapsed time is not clamped to the limit: it reports the 4 s past it.
    EXPECT_EQ(m_dialnorm->elapsedSeconds(), DialnormInstrument::MaxSeconds + 4);
}

TEST_F(DialnormInstrumentTest, TimesAreNeverNegative)
{
    // Stopped past a shortened interval, and a preset with a negative hour:
    // nothing is left, never less than nothing.
    setInterval(0, 10, 0);
    press("Start");
    wait(300);
    press("Stop");
    setInterval(0, 1, 0);
    // 300 s elapsed against a 60 s interval leaves 0, not -240.
    EXPECT_EQ(m_dialnorm->remainingSeconds(), 0);
    setInterval(-5, -1, -1);
    // Negative fields give an interval of 0.
    EXPECT_EQ(m_dialnorm->getDialnormAutoSeconds(), 0);
    EXPECT_EQ(m_dialnorm->remainingSeconds(), 0);
    setInterval(9, 99, 99);
    // 9:99:99 adds up to 38439 s, which is clamped to MaxSeconds.
    EXPECT_EQ(m_dialnorm->getDialnormAutoSeconds(), DialnormInstrument::MaxSeconds);
}

TEST_F(DialnormInstrumentTest, SelectedChannelsLabel)
{
    const struct
    {
        std::vector<int> channels;
        QStringList labels;
        const char *text;
    } cases[] = {
        {{}, {"L", "R"}, ""},
        {{0, 1}, {"L", "R"}, "L+R"},
        {{0, 1}, {"", "R"}, "R"},
    };
    // Labels of the selected channels are joined with '+', empty labels are skipped, and an empty
    // selection gives an empty text.
    for (const auto &c : cases) {
        m_record->labels = c.labels;
        static_cast<std::vector<int> &>(m_dialnorm->SelectedChannels) = c.channels;
        EXPECT_EQ(m_dialnorm->getSelectedChannelsLabel(), QString(c.text)) << c.text;
    }
    m_dialnorm->SelectedChannels = std::vector<int>{2};
    EXPECT_TRUE(m_dialnorm->isChannelSelected(2));
    EXPECT_FALSE(m_dialnorm->isChannelSelected(0));
}

TEST_F(DialnormInstrumentTest, OfferedForDigitalSurroundGroupsAndItsNumericReferenceIsFullScale)
{
    m_record->digital = true;
    // The instrument is offered only when the group is digital.
    EXPECT_TRUE(Instrument::isAllowed("DialnormInstrument", InstrumentWorld::audioGroup(m_record), nullptr));
    m_record->digital = false;
    EXPECT_FALSE(Instrument::isAllowed("DialnormInstrument", InstrumentWorld::audioGroup(m_record), nullptr));
    int word = 12345;
    m_dialnorm->adjustLoudnessBallistik(word);
    // The numeric reference is the largest 24-bit level word, 2^23 - 1, whatever the word held
    // before.
    EXPECT_EQ(word, 8388607);
    std::unique_ptr<Instrument> made(
        Instrument::createByType("DialnormInstrument", InstrumentWorld::audioGroup(m_record)));
    ASSERT_TRUE(dynamic_cast<DialnormInstrument *>(made.get()));
}

} // namespace
