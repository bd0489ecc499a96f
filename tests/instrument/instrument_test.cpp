/*
 * Checks the Instrument base through KeyedInstrument: the order it saves geometry, key panel and
 * actions in, dropping action callbacks, loading the older Buttons and Controlbar texts and stored
 * actions, a save and load round trip, the answers given without an audio group, and that deleting
 * an instrument removes the views it made. RootViews installs itself as the view factory for its
 * lifetime and makes every view a child of one root widget, so a test can count the views left.
 * Each test holds an InstrumentWorld while it runs.
 */
#include "datamodel/configxmlnode.h"
#include "instrument/instrumentviewfactory.h"
#include "instrumentworld.h"
#include "keyedinstrument.h"
#include "menubase/event.h"
#include "view/widget.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Root = std::unique_ptr<ConfigXmlNode>;

Root element()
{
    return Root(ConfigXmlNode::createRoot("KeyedInstrument"));
}

// Element names in order, leaving text nodes out.
QStringList childNames(const ConfigXmlNode *node)
{
    QStringList names;
    for (const ConfigXmlNode *child : node->children) {
        if (!child->isText)
            names << child->content;
    }
    return names;
}

// Views made as the view layer would: children of one root.
class RootViews : public InstrumentViewFactory
{
public:
    // Installed while it exists and uninstalled in its destructor, so in a test it is declared
    // before the instruments and outlives them.
    RootViews() { install(this); }
    ~RootViews() { install(nullptr); }
    Widget *createView(Instrument *, int x, int y, int width, int height) override
    {
        // Giving &root as the parent puts each view in the root's children, which the last test
        // counts.
        return new Widget(x, y, width, height, &root);
    }
    Widget *createButtonsView(Instrument *, ButtonsConfig *config, int x, int y, int width,
                              int height) override
    {
        // Records the panel passed in, so a test can check which one was used.
        lastConfig = config;
        return new Widget(x, y, width, height, &root);
    }
    Widget root{0, 0, 480, 272, nullptr};
    ButtonsConfig *lastConfig = nullptr;
};

class InstrumentTest : public ::testing::Test
{
protected:
    InstrumentWorld world;
};

TEST_F(InstrumentTest, SavesGeometryKeyPanelThenActionsAlsoWhenThereAreNone)
{
    // With false the instrument has no actions, as the empty Actions element below shows.
    KeyedInstrument bare(nullptr, false);
    Root root = element();
    bare.save(root.get());
    EXPECT_EQ(childNames(root.get()).join(","),
              "Visible,RasterX0,RasterY0,RasterWidth,RasterHeight,PixelX0,PixelY0,PixelWidth,"
              "PixelHeight,ButtonsConfig,Actions");
    // Actions is written even when there are none.
    EXPECT_TRUE(childNames(root->findChild("Actions")).isEmpty());
    EXPECT_EQ(childNames(root->findChild("ButtonsConfig")).last(), "Orientation");

    KeyedInstrument keyed;
    Root full = element();
    keyed.save(full.get());
    ConfigXmlNode *actions = full->findChild("Actions");
    ASSERT_EQ(childNames(actions), QStringList({"Action", "Action", "Action"}));
    EXPECT_EQ(actions->children[1]->getString("Name"), "Memory");
}

TEST_F(InstrumentTest, ActionsJoinTheirInstrumentAndLoseCallbacksOnRebuild)
{
    KeyedInstrument keyed;
    ASSERT_EQ(keyed.getActions().size(), 3u);
    class Nothing : public Event
    {
    public:
        void process() override {}
    };
    keyed.m_second->addPressedEvent(std::make_shared<Nothing>());
    ASSERT_FALSE(keyed.m_second->m_pressed.isEmpty());
    keyed.removeActionCallbacks();
    // removeActionCallbacks empties the pressed events of the instrument's actions.
    EXPECT_TRUE(keyed.m_second->m_pressed.isEmpty());
}

TEST_F(InstrumentTest, OlderButtonsAndControlbarTextsAreSubstringTests)
{
    struct Case
    {
        const char *buttons;
        const char *controlbar;
        bool buttonEnabled[3];
        bool controlbarEnabled[3];
    } cases[] = {
        // Without the texts every key is off the panel, the bar unchanged.
        {nullptr, nullptr, {false, false, false}, {true, true, true}},
        {"Start,Memory", "", {true, true, false}, {true, true, true}},
        // "ResetMemory" contains "Memory": both count as listed.
        {"ResetMemory", "ResetMemory", {false, true, true}, {true, false, false}},
        {"start", "MEMORY", {false, false, false}, {true, true, true}},
    };
    // Each case starts from a fresh instrument with every key enabled, so the texts' effect shows:
    // Buttons lists the keys on the panel, and Controlbar lists the keys taken off the bar; a
    // missing or empty Controlbar, or one that matches nothing, leaves the bar as it was. The
    // matching is case-sensitive, so "start" and "MEMORY" match no key.
    for (const Case &c : cases) {
        KeyedInstrument keyed;
        keyed.enableAllButtons();
        Root root = element();
        if (c.buttons)
            root->addValue("Buttons", c.buttons);
        if (c.controlbar)
            root->addValue("Controlbar", c.controlbar);
        keyed.load(root.get());
        const ActionPtr actions[] = {keyed.m_first, keyed.m_second, keyed.m_third};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(actions[i]->m_buttonEnabled.value, c.buttonEnabled[i]) << c.buttons << i;
            EXPECT_EQ(actions[i]->m_controlbarEnabled.value, c.controlbarEnabled[i]) << i;
        }
        // The instrument counts as having buttons when any key is on the panel.
        EXPECT_EQ(keyed.isButtonEnabled(), c.buttonEnabled[0] || c.buttonEnabled[1] || c.buttonEnabled[2]);
    }
}

TEST_F(InstrumentTest, StoredActionsMatchByPositionWithoutLabelAndByNameWithLabel)
{
    KeyedInstrument keyed;
    Root root = element();
    ConfigXmlNode *actions = root->addChild("Actions");
    // Position 0, no label: taken whatever its Name says.
    ConfigXmlNode *first = actions->addChild("Action");
    first->addValue("Name", "Renamed");
    first->addValue("ButtonEnabled", "1");
    // Position 1 holds the third action's settings: the labelled action at
    // position 1 is matched by Name, so the third one takes them.
    ConfigXmlNode *second = actions->addChild("Action");
    second->addValue("Name", "ResetMemory");
    second->addValue("ButtonEnabled", "1");
    second->addValue("ControlbarEnabled", "0");
    // Surplus children: matched by name, unknown names ignored.
    ConfigXmlNode *third = actions->addChild("Action");
    third->addValue("Name", "Nobody");
    third->addValue("ButtonEnabled", "1");
    ConfigXmlNode *fourth = actions->addChild("Action");
    fourth->addValue("Name", "Memory");
    fourth->addValue("GlobalButtonVisible", "0");
    keyed.load(root.get());

    // The first action took the position-0 entry, Name included.
    EXPECT_TRUE(keyed.m_first->m_buttonEnabled.value);
    EXPECT_EQ(keyed.m_first->m_name.getValue(), "Renamed");
    EXPECT_TRUE(keyed.m_third->m_buttonEnabled.value);
    EXPECT_FALSE(keyed.m_third->m_controlbarEnabled.value);
    // The second action got nothing from position 1; only the fourth entry, matched by its Name,
    // set its GlobalButtonVisible, and "Nobody" changed nothing.
    EXPECT_FALSE(keyed.m_second->m_buttonEnabled.value);
    EXPECT_FALSE(keyed.m_second->m_globalButtonVisible.value);
}

TEST_F(InstrumentTest, SaveAndLoadRoundTripKeepsGeometryPanelAndKeys)
{
    KeyedInstrument source;
    source.Visible.setValue(true);
    source.RasterX0.value = 3;
    source.RasterWidth.value = 7;
    source.getButtonsConfig()->Visible.setValue(true);
    source.getButtonsConfig()->setOrientation(1);
    source.m_second->m_buttonEnabled.setValue(true);
    Root root = element();
    source.save(root.get());

    KeyedInstrument copy;
    copy.load(root.get());
    EXPECT_TRUE(copy.Visible.value);
    EXPECT_EQ(copy.RasterX0.value, 3);
    EXPECT_EQ(copy.RasterWidth.value, 7);
    EXPECT_TRUE(copy.getButtonsConfig()->Visible.value);
    EXPECT_EQ(copy.getButtonsConfig()->getOrientation(), 1);
    EXPECT_TRUE(copy.m_second->m_buttonEnabled.value);
    // The first key was never enabled in the source, and the copy does not enable it either.
    EXPECT_FALSE(copy.m_first->m_buttonEnabled.value);
}

TEST_F(InstrumentTest, GroupQuestionsWithoutAudioGroupWarnAndAnswerTrue)
{
    GroupRecord *nonAudio = world.addGroup();
    nonAudio->audio = false;
    KeyedInstrument orphan;
    KeyedInstrument inNonAudio(InstrumentWorld::group(nonAudio));
    for (KeyedInstrument *instrument : {&orphan, &inNonAudio}) {
        // The warnings go to standard output and are captured to compare their text.
        testing::internal::CaptureStdout();
        EXPECT_TRUE(instrument->isStereo());
        EXPECT_TRUE(instrument->isDigital());
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, "warning: Instrument::isStereo: no group\n"
                       "warning: Instrument::isDigital: no group\n");
        // Without an audio group the label is empty and no audio group is returned.
        EXPECT_EQ(instrument->getUserChannelLabel(0), QString());
        EXPECT_EQ(instrument->getAudioGroup(), nullptr);
    }
    GroupRecord *audio = world.addGroup();
    audio->stereo = false;
    audio->digital = false;
    KeyedInstrument inAudio(InstrumentWorld::group(audio));
    EXPECT_FALSE(inAudio.isStereo());
    EXPECT_FALSE(inAudio.isDigital());
    // Channel 1 of this group is labelled "R"; channel 2 lies past its labels and gives an empty
    // text.
    EXPECT_EQ(inAudio.getUserChannelLabel(1), "R");
    EXPECT_EQ(inAudio.getUserChannelLabel(2), QString());
    // The panel reports the group of its instrument.
    EXPECT_EQ(inAudio.getButtonsConfig()->getInstrumentGroup(), InstrumentWorld::group(audio));
}

TEST_F(InstrumentTest, DeletingAnInstrumentRemovesTheViewsItMade)
{
    RootViews views;
    auto keyed = std::make_unique<KeyedInstrument>();
    Widget *first = keyed->createView(0, 0, 100, 100);
    ASSERT_NE(first, nullptr);
    // A rebuild deletes the old view with the old root page first.
    delete first;
    keyed->createView(0, 0, 100, 100);
    // The buttons view is made through the factory with the instrument's own panel.
    keyed->createButtonsView(0, 0, 40, 40);
    EXPECT_EQ(views.lastConfig, keyed->getButtonsConfig());
    KeyedInstrument other;
    other.createView(0, 0, 50, 50);
    // Deleting the instrument removes its two views; the other instrument's 50-pixel view stays.
    keyed.reset();
    // Only the other instrument's view is left in the tree.
    ASSERT_EQ(views.root.children().size(), 1u);
    EXPECT_EQ(views.root.children()[0]->getWidth(), 50);
}

} // namespace
