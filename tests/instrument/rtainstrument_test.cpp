/*
 * Covers RtaInstrument on the analyser fixture: the defaults it saves, its key order and labels,
 * resolution cycling, reference stepping and its limits, locking keys under display hold, the
 * ballistics page, input combinations with the switch to the LF range for the LFE, and behaviour
 * without a processor. The make helper hooks a CountedEvent onto each instrument's peak-hold reset
 * action, so peakResets counts every reset that the instrument's own keys trigger.
 */
#include "analyserfixture.h"

#include "datamodel/configxmlnode.h"
#include "instrument/rtainstrument.h"

#include <memory>

namespace {

class RtaInstrumentTest : public AnalyserFixture
{
protected:
    std::unique_ptr<RtaInstrument> make(AudioGroup *group)
    {
        auto rta = std::make_unique<RtaInstrument>(group);
        // Callbacks are initialised before the peak-hold reset action is fetched to hook the
        // counter.
        rta->initActionCallbacks();
        // Counts the peak-hold resets, as the view does with its own.
        rta->peakholdResetAction()->addPressedEvent(
            std::make_shared<CountedEvent>(&peakResets));
        return rta;
    }
    // Returns the first action whose m_name matches, or nullptr when none does.
    static ActionPtr named(const std::vector<ActionPtr> &actions, const QString &name)
    {
        for (const ActionPtr &action : actions) {
            if (action->m_name.getValue() == name)
                return action;
        }
        return nullptr;
    }
    // Each processed event adds one to the fixture's counter, which outlives the test's
    // instruments.
    class CountedEvent : public Event
    {
    public:
        explicit CountedEvent(int *count) : m_count(count) {}
        void process() override { ++*m_count; }
        int *m_count;
    };

    int peakResets = 0;
};

TEST_F(RtaInstrumentTest, ANewInstrumentSavesItsDefaultsAndItsKeysInOrder)
{
    auto rta = make(stereoGroup());
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("RtaInstrument"));
    rta->save(root.get());
    const struct { const char *key; const char *value; } saved[] = {
        {"Range", "RtaRangeNorm"}, {"Filter", "RtaFilter_1_3"}, {"HighpassFilter", "1"},
        {"BarNormalColorIndex", "13"}, {"BarOverColorIndex", "28"}, {"BarBackgroundColorIndex", "0"},
        {"BarOrganization", "RtaBarOrganizationSingle"}, {"Resolution", "RtaResolution9dB"},
        {"Ballistics", "RtaBallisticsFast"}, {"WeightingFilter", "RtaWeightingFilterLinear"},
        {"PeakholdFallbackTime", "PeakholdFallbackTime1"}, {"InputIndex", "0"},
    };
    for (const auto &s : saved)
        EXPECT_EQ(root->getString(s.key), QLatin1String(s.value)) << s.key;
    // The reference level is stored as the Settings text and starts at 0.
    EXPECT_EQ(root->getString("Settings").toFloat(), 0.0f);
    EXPECT_EQ(names(rta->getAllActions()),
              QStringList({"InputSelect", "Resolution", "Range", "Ballistics", "PeakholdReset",
                           "RefPlus", "RefMinus", "DisplayHold"}));
    EXPECT_FALSE(named(rta->getAllActions(), "InputSelect")->m_userAssignable);
    EXPECT_FALSE(named(rta->getAllActions(), "Ballistics")->m_userAssignable);
    // Display Hold is a toggle key, and the display starts out not held.
    EXPECT_TRUE(rta->displayHoldAction()->m_toggles);
    EXPECT_EQ(rta->getLabel(), "RTA");
    EXPECT_EQ(rta->controlbarPage(), 0);
    EXPECT_FALSE(rta->isDisplayHeld());
}

TEST_F(RtaInstrumentTest, MainPageHasTheInputKeyOnlyWithAChoice)
{
    // Stereo offers L+R, L and R: eight keys; a group without mode none.
    EXPECT_EQ(labels(make(stereoGroup())->getCurrentControlbarActions()),
              QStringList({"Input\nSelect", "Resolution\n3 6 {9} dB", "Range\nLF {Norm}", "Ballistics",
                           "Display\nHold", "Peakhold\nReset", "REF +", "REF -"}));
    // Whatever the first argument means, a group built with null and the channels L and R offers
    // no keys at all.
    EXPECT_TRUE(make(group(nullptr, {"L", "R"}))->getCurrentControlbarActions().empty());
}

TEST_F(RtaInstrumentTest, ResolutionCyclesAndNamesItsScale)
{
    auto rta = make(stereoGroup());
    const ActionPtr resolution = named(rta->getCurrentControlbarActions(), "Resolution");
    // Starting from the default of 9 dB, each press advances and wraps around to 3 dB first.
    const struct { const char *label; const char *scale; } steps[] = {
        {"Resolution\n{3} 6 9 dB", "Rta3dB"}, {"Resolution\n3 {6} 9 dB", "Rta6dB"},
        {"Resolution\n3 6 {9} dB", "Rta9dB"},
    };
    int resets = 0;
    for (const auto &step : steps) {
        press(resolution);
        rta->getCurrentControlbarActions();
        EXPECT_EQ(resolution->m_label.getValue(), step.label);
        EXPECT_EQ(rta->getResolutionName(), step.scale);
        // Every resolution change resets the peak hold once.
        EXPECT_EQ(peakResets, ++resets);
    }
}

TEST_F(RtaInstrumentTest, ReferenceStepsWithinItsRange)
{
    auto rta = make(stereoGroup());
    // Eight 3 dB steps from 0 would reach 24, but the level is held at 21, and all eight presses
    // still reset the peak hold.
    for (int i = 0; i < 8; ++i)
        rta->onRefPlus();
    // Runs the event sink before the counter is read.
    sink.run();
    EXPECT_EQ(rta->Settings.value, 21.0f);
    EXPECT_EQ(peakResets, 8);
    // Fourteen steps down from 21 would reach -21, but the level is held at -18.
    for (int i = 0; i < 14; ++i)
        rta->onRefMinus();
    EXPECT_EQ(rta->Settings.value, -18.0f);

    // Off the 3 dB steps: the step is taken but held to the limit, and a
    // level outside the range reaches the processor held to it.
    rta->Settings.value = 19.5f;
    rta->onRefPlus();
    EXPECT_EQ(rta->Settings.value, 21.0f);
    rta->Settings.value = 40.0f;
    EXPECT_EQ(rta->referenceLevel(), 21.0f);
    rta->Settings.value = -40.0f;
    EXPECT_EQ(rta->referenceLevel(), -18.0f);
}

TEST_F(RtaInstrumentTest, HeldDisplayLocksTheKeysThatChangeTheMeasurement)
{
    auto rta = make(stereoGroup());
    press(rta->displayHoldAction());
    ASSERT_TRUE(rta->isDisplayHeld());
    // While the display is held these keys report m_active, and pressing them changes no setting,
    // page or peak hold.
    for (const char *name : {"InputSelect", "Resolution", "Range", "Ballistics", "PeakholdReset", "RefPlus"})
        EXPECT_TRUE(named(rta->getAllActions(), name)->m_active) << name;
    for (const char *name : {"InputSelect", "Resolution", "Range", "Ballistics", "RefPlus", "RefMinus"})
        press(named(rta->getAllActions(), name));
    EXPECT_EQ(rta->controlbarPage(), 0);
    EXPECT_EQ(rta->Resolution.getValue(), RtaResolution9dB);
    EXPECT_EQ(rta->Range.getValue(), RtaRangeNorm);
    EXPECT_EQ(rta->Settings.value, 0.0f);
    EXPECT_EQ(peakResets, 0);
    // The peak-hold reset still works.
    press(rta->peakholdResetAction());
    EXPECT_EQ(peakResets, 1);
    press(rta->displayHoldAction());
    EXPECT_FALSE(named(rta->getAllActions(), "Range")->m_active);
}

TEST_F(RtaInstrumentTest, BallisticsPageMarksTheChosenKey)
{
    auto rta = make(stereoGroup());
    press(named(rta->getAllActions(), "Ballistics"));
    // Ballistics opens page 2 with the default "fast" marked.
    EXPECT_EQ(rta->controlbarPage(), 2);
    std::vector<ActionPtr> page = rta->getCurrentControlbarActions();
    EXPECT_EQ(labels(page), QStringList({"impulse", "fast", "slow", "peak", "Close"}));
    EXPECT_TRUE(page[1]->m_toggleState);
    // Pressing "slow" moves the mark and keeps page 2 open, and Close returns to page 0.
    press(page[2]);
    EXPECT_EQ(rta->Ballistics.getValue(), RtaBallisticsSlow);
    EXPECT_FALSE(page[1]->m_toggleState);
    EXPECT_TRUE(page[2]->m_toggleState);
    EXPECT_EQ(rta->controlbarPage(), 2);
    press(page.back());
    EXPECT_EQ(rta->controlbarPage(), 0);
}

TEST_F(RtaInstrumentTest, InputCombinationsSwitchTheRangeForTheLfe)
{
    auto rta = make(fiveOneGroup());
    press(named(rta->getAllActions(), "InputSelect"));
    ASSERT_EQ(rta->controlbarPage(), 1);
    std::vector<ActionPtr> page = rta->getCurrentControlbarActions();
    // A 5.1 group lists combinations before its single channels, and index 0, "All w/o LF", is
    // selected by default.
    EXPECT_EQ(labels(page), QStringList({"All w/o LF", "All", "Front", "Rear", "L+R", "L", "R", "C",
                                         "LFE", "LS", "RS", "Close"}));
    EXPECT_TRUE(page[0]->m_toggleState);
    // Index 8 is the LFE: choosing it switches the range to LF and sets the channel mask to bit 3,
    // the LFE's place among L, R, C, LFE, LS and RS.
    press(page[8]);
    EXPECT_EQ(rta->InputIndex.value, 8);
    EXPECT_TRUE(rta->isLfeSelected());
    EXPECT_EQ(rta->Range.getValue(), RtaRangeLF);
    EXPECT_EQ(rta->channelBitmask(), 1u << 3);
    press(page[1]);
    EXPECT_FALSE(rta->isLfeSelected()); // "All" holds the LFE but is not LFE-selected
    EXPECT_EQ(rta->Range.getValue(), RtaRangeNorm);
    EXPECT_EQ(rta->controlbarPage(), 1);

    // An index past the list gives an empty combination, a mask of 0 and no LFE selection.
    rta->InputIndex.value = 40;
    EXPECT_TRUE(rta->getChannelCombination().getChannelIndices().empty());
    EXPECT_EQ(rta->channelBitmask(), 0u);
    EXPECT_FALSE(rta->isLfeSelected());
}

TEST_F(RtaInstrumentTest, WithoutAProcessorTheBandsReadZeroAndKeysOnlyChangeSettings)
{
    auto rta = make(stereoGroup());
    // Without a processor, band data reads 0, yet the range and ballistics handlers still change
    // their settings.
    EXPECT_EQ(rta->rtaDsp(), nullptr);
    EXPECT_EQ(rta->getBandData(14), 0);
    rta->onRange();
    rta->onBallisticsPeak();
    EXPECT_EQ(rta->Range.getValue(), RtaRangeLF);
    EXPECT_EQ(rta->Ballistics.getValue(), RtaBallisticsPeak);
}

} // namespace
