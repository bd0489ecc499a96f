/*
 * Checks the vectorscope instrument on the groups AnalyserFixture provides (stereo, 5.1, 3.1 and
 * custom ones): the defaults it saves, factory and offer checks by element name, the keys each
 * channel mode shows, the grid and mode toggles, the input-pair list page and its Close key, the
 * fallback for a pair index out of range, a preset round trip, and key handling with no processor
 * attached. Every instrument comes from make(), so its keys are wired before any press.
 */
#include "analyserfixture.h"

#include "datamodel/configxmlnode.h"
#include "instrument/instrument.h"
#include "instrument/vectorscopeinstrument.h"

#include <memory>

namespace {

class VectorscopeInstrumentTest : public AnalyserFixture
{
protected:
    std::unique_ptr<VectorscopeInstrument> make(AudioGroup *group)
    {
        // initActionCallbacks is called on every instrument before it is handed out, so a press
        // always reaches its handlers.
        auto scope = std::make_unique<VectorscopeInstrument>(group);
        scope->initActionCallbacks();
        return scope;
    }
};

TEST_F(VectorscopeInstrumentTest, ANewInstrumentSavesItsDefaultsAndIsMadeByItsElementName)
{
    auto scope = make(stereoGroup());
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("VectorscopeInstrument"));
    scope->save(root.get());
    // A new instrument saves these values as strings; enum settings are written by name, indices
    // as numbers.
    const struct { const char *key; const char *value; } saved[] = {
        {"WaveformColorIndex", "31"}, {"GridColorIndex", "30"},
        {"GridLine", "VectorscopeGridLineFine"}, {"GridType", "VectorscopeGridTypeLR"},
        {"Agc", "VectorscopeAgcFast"}, {"ChannelMode", "VectorscopeChannelMode2"},
        {"InputIndex", "0"},
    };
    for (const auto &s : saved)
        EXPECT_EQ(root->getString(s.key), QLatin1String(s.value)) << s.key;
    EXPECT_EQ(scope->getClassName(), "VectorscopeInstrument");
    EXPECT_EQ(scope->getMinPixelWidth(), 150);
    EXPECT_EQ(scope->pointMode(), 2);
    EXPECT_EQ(scope->dualDspSlot(), 2);

    std::unique_ptr<Instrument> made(
        Instrument::createByType(QStringLiteral("VectorscopeInstrument"), stereoGroup()));
    EXPECT_NE(dynamic_cast<VectorscopeInstrument *>(made.get()), nullptr);
    // Stereo and 5.1 groups are offered the vectorscope, but a group with the single label "1" is
    // refused.
    EXPECT_TRUE(Instrument::isAllowed(QStringLiteral("VectorscopeInstrument"), stereoGroup(), nullptr));
    EXPECT_TRUE(Instrument::isAllowed(QStringLiteral("VectorscopeInstrument"), fiveOneGroup(), nullptr));
    EXPECT_FALSE(Instrument::isAllowed(QStringLiteral("VectorscopeInstrument"), group(nullptr, {"1"}), nullptr));
}

TEST_F(VectorscopeInstrumentTest, KeysOfEachChannelMode)
{
    struct Case
    {
        AudioGroup *group;
        QStringList page0;
        QStringList all;
    };
    // Page-0 labels brace the current choice, as in "{L/R} M/S". Stereo gets only the Grid key,
    // 5.1 gets input and mode keys, 3.1 only the input key, and the last custom group gets no keys
    // at all.
    const Case cases[] = {
        {stereoGroup(), {"Grid\n{L/R} M/S"}, {"Grid"}},
        {fiveOneGroup(), {"Input\nSelect", "Mode\n{2 Ch} 4 Ch"}, {"InputSelect", "Mode"}},
        {threeOneGroup(), {"Input\nSelect"}, {"InputSelect"}},
        {group(nullptr, {"L", "R"}, true), {}, {}},
    };
    for (const Case &c : cases) {
        auto scope = make(c.group);
        EXPECT_EQ(labels(scope->getCurrentControlbarActions()), c.page0);
        EXPECT_EQ(names(scope->getAllActions()), c.all);
    }
    // The input key of the 5.1 page cannot be reassigned by the user.
    EXPECT_FALSE(make(fiveOneGroup())->getAllActions().front()->m_userAssignable);
}

TEST_F(VectorscopeInstrumentTest, GridKeyTogglesTheGridAndRepaints)
{
    auto scope = make(stereoGroup());
    const ActionPtr grid = scope->getCurrentControlbarActions().front();
    // One press switches L/R to M/S, moves the braces in the label and asks for exactly one bar
    // update and one repaint; a second press goes back to L/R.
    press(grid);
    EXPECT_EQ(scope->GridType.getValue(), VectorscopeGridTypeMS);
    EXPECT_EQ(labels(scope->getCurrentControlbarActions()), QStringList{"Grid\nL/R {M/S}"});
    EXPECT_EQ(screen.controlbarUpdates, 1);
    EXPECT_EQ(screen.repaints, 1);
    press(grid);
    EXPECT_EQ(scope->GridType.getValue(), VectorscopeGridTypeLR);
}

TEST_F(VectorscopeInstrumentTest, InputListChoosesAPairAndStaysOpenUntilClose)
{
    auto scope = make(fiveOneGroup());
    // The input key opens page 1 and resets the action index once.
    press(scope->getCurrentControlbarActions().front());
    EXPECT_EQ(scope->controlbarPage(), 1);
    EXPECT_EQ(screen.actionIndexResets, 1);
    std::vector<ActionPtr> list = scope->getCurrentControlbarActions();
    // Six channel pairs and a Close key; the stored pair, index 0 (L/R), is the toggled one.
    EXPECT_EQ(labels(list), QStringList({"L/R", "LS/RS", "L/C", "C/R", "L/LS", "R/RS", "Close"}));
    EXPECT_TRUE(list[0]->m_toggleState);
    EXPECT_EQ(scope->getLChannelLabel(), "L");

    // Pair 3 is C/R; in the 5.1 group C is channel 2 and R is channel 1, hence {2, 1}. The list
    // stays open and the toggle moves to the new pair.
    press(list[3]);
    EXPECT_EQ(scope->InputIndex.value, 3);
    EXPECT_EQ(scope->getLChannelLabel(), "C");
    EXPECT_EQ(scope->getRChannelLabel(), "R");
    EXPECT_EQ(scope->selectedChannels(), (std::vector<int>{2, 1}));
    EXPECT_EQ(scope->controlbarPage(), 1);
    list = scope->getCurrentControlbarActions();
    EXPECT_FALSE(list[0]->m_toggleState);
    EXPECT_TRUE(list[3]->m_toggleState);

    // Only Close returns to page 0, and it resets the action index a second time.
    press(list.back());
    EXPECT_EQ(scope->controlbarPage(), 0);
    EXPECT_EQ(screen.actionIndexResets, 2);
}

TEST_F(VectorscopeInstrumentTest, FourChannelDisplayLightsAndLocksTheInputKey)
{
    auto scope = make(fiveOneGroup());
    std::vector<ActionPtr> keys = scope->getCurrentControlbarActions();
    // The mode key switches to four channels, marks the input key active and moves the braces to
    // "4 Ch".
    press(keys[1]);
    EXPECT_EQ(scope->ChannelMode.getValue(), VectorscopeChannelMode4);
    EXPECT_TRUE(keys[0]->m_active);
    EXPECT_EQ(labels(scope->getCurrentControlbarActions())[1], "Mode\n2 Ch {4 Ch}");
    EXPECT_EQ(screen.repaints, 1);
    // In four-channel mode the input key no longer opens the list, and the LS and RS labels are
    // available.
    press(keys[0]);
    EXPECT_EQ(scope->controlbarPage(), 0);
    EXPECT_EQ(scope->getLSChannelLabel(), "LS");
    EXPECT_EQ(scope->getRSChannelLabel(), "RS");
    // Switching back to two channels clears the input key's active mark.
    press(keys[1]);
    EXPECT_FALSE(keys[0]->m_active);
}

TEST_F(VectorscopeInstrumentTest, ASelectionOutsideThePairsFallsBackToLAndR)
{
    auto scope = make(fiveOneGroup());
    // Only indices 0 to 5 name a pair, so 7 falls back to channels 0 and 1, with an empty
    // combination and no selected channels.
    scope->InputIndex.value = 7;
    EXPECT_EQ(scope->getLChannelIndex(), 0);
    EXPECT_EQ(scope->getRChannelIndex(), 1);
    EXPECT_TRUE(scope->getChannelCombination().getChannelIndices().empty());
    EXPECT_TRUE(scope->selectedChannels().empty());

    // Without a channel mode there is no channel to name.
    auto bare = make(group(nullptr, {"A", "B"}, true));
    EXPECT_EQ(bare->getLChannelIndex(), -1);
    EXPECT_EQ(bare->getLChannelLabel(), "");
    EXPECT_TRUE(bare->channelCombinations().empty());
}

TEST_F(VectorscopeInstrumentTest, AStoredPairSurvivesThePresetRoundTrip)
{
    auto scope = make(fiveOneGroup());
    // Pair 5 is R/RS, which the loaded instrument must name again after load.
    scope->InputIndex.value = 5;
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("VectorscopeInstrument"));
    scope->save(root.get());
    auto loaded = make(fiveOneGroup());
    loaded->load(root.get());
    EXPECT_EQ(loaded->InputIndex.value, 5);
    EXPECT_EQ(loaded->getLChannelLabel(), "R");
    EXPECT_EQ(loaded->getRChannelLabel(), "RS");
}

TEST_F(VectorscopeInstrumentTest, KeysWithoutAProcessorChangeOnlyTheSettings)
{
    auto scope = make(fiveOneGroup());
    // No processor is attached; the handlers still change the settings: mode goes from two to four
    // channels and the input index to 2.
    ASSERT_EQ(scope->vscDsp(), nullptr);
    scope->onMode();
    scope->onInputChannelCombination(2);
    EXPECT_EQ(scope->ChannelMode.getValue(), VectorscopeChannelMode4);
    EXPECT_EQ(scope->InputIndex.value, 2);
}

} // namespace
