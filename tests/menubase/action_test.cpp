/*
 * Tests Action behaviour through the menu fixture: presses queue their callback events until the
 * next frame runs, a toggling action flips its state at the moment of the press, saving writes a
 * fixed set of settings, and a GlobalAction forwards presses to its members. The plain callbacks
 * reach the current fixture's log through a file-scope pointer, so SetUp must assign it before any
 * action fires. makeAction wires pressed, released and toggled callbacks that each append one
 * word, so each test can compare the log against an expected order.
 */
#include "menufixture.h"

#include "datamodel/configxmlnode.h"
#include "datamodel/enumitems.h"
#include "menubase/globalaction.h"

namespace {

// Points at the running fixture's m_log once SetUp has run; the callbacks dereference it
// unchecked, so posted events must only be delivered while a fixture is alive.
std::vector<std::string> *actionLog = nullptr;

void logPressed(Event *)
{
    actionLog->push_back("pressed");
}
void logReleased(Event *)
{
    actionLog->push_back("released");
}
void logToggled(Event *)
{
    actionLog->push_back("toggled");
}

class ActionTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // initActionDefines runs only while the RemotePin item list is empty, so later tests in
        // the same process skip it.
        if (enumItems<RemotePin>().empty())
            initActionDefines();
        actionLog = &m_log;
    }

    static ActionPtr makeAction(const QString &name = "START", const QString &label = "Start")
    {
        auto action = std::make_shared<Action>(nullptr, name, label);
        // Pressed callbacks go through addPressedEvent, while released and toggled ones are added
        // straight to their event lists.
        action->addPressedEvent(createCallEvent(&logPressed));
        action->m_released.addEvent(createCallEvent(&logReleased));
        action->m_toggled.addEvent(createCallEvent(&logToggled));
        return action;
    }
};

} // namespace

TEST_F(ActionTest, PressesPostTheirEventsForTheNextFrame)
{
    ActionPtr plain = makeAction();
    plain->press();
    // press only posts its events; nothing is logged until runFrames(1) delivers them.
    EXPECT_TRUE(m_log.empty());
    runFrames(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"pressed"}));
    EXPECT_FALSE(plain->m_toggleState);

    m_log.clear();
    ActionPtr toggle = makeAction();
    toggle->m_toggles = true;
    // The toggle state flips synchronously on each press, but the log fills a frame later, so two
    // presses give pressed, toggled twice, in posting order.
    toggle->press();
    EXPECT_TRUE(toggle->m_toggleState);
    toggle->press();
    EXPECT_FALSE(toggle->m_toggleState);
    runFrames(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"pressed", "toggled", "pressed", "toggled"}));

    m_log.clear();
    // click posts a press and then a release, delivered together on the next frame.
    plain->click();
    runFrames(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"pressed", "released"}));
}

TEST_F(ActionTest, RemovingCallbacksDoesNotStopEventsAlreadyPosted)
{
    ActionPtr action = makeAction();
    action->press();
    // Only the second press is affected: the first press's events are already queued and still log
    // "pressed" once.
    action->removeAllCallbacks();
    action->press();
    runFrames(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"pressed"}));
}

TEST_F(ActionTest, ButtonTextIsTheLabelOrElseTheName)
{
    EXPECT_EQ(Action(nullptr, "START", "").getButtonText(), "START");
    EXPECT_EQ(Action(nullptr, "START", "Start").getButtonText(), "Start");
    // The attribute labels are expected with the line break and the surrounding spaces collapsed
    // to single spaces, while getButtonText returns the raw label unchanged.
    Action twoLines(nullptr, "X", "  Peak\n  Hold ");
    EXPECT_EQ(twoLines.m_buttonEnabled.label, "Peak Hold");
    EXPECT_EQ(twoLines.m_controlbarEnabled.label, "Peak Hold");
    EXPECT_EQ(twoLines.m_globalActionName.label, "Peak Hold");
    EXPECT_EQ(twoLines.getButtonText(), "  Peak\n  Hold ");
}

TEST_F(ActionTest, SavingWritesEightSettingsAndNeverTheLabel)
{
    Action action(nullptr, "HOLD", "Hold");
    action.m_remotePin.setValue(RemotePin3);
    action.m_keyFunction.setValue(KeyFunctionPreset);
    action.m_preset.setValue("NEWS");
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("Action"));
    action.save(root.get());
    std::vector<QString> keys;
    for (const ConfigXmlNode *child : root->children)
        keys.push_back(child->content);
    EXPECT_EQ(keys, (std::vector<QString>{"ButtonEnabled", "GlobalButtonVisible", "ControlbarEnabled", "Name",
                                          "GlobalActionName", "Preset", "RemotePin", "KeyFunction"}));
    EXPECT_EQ(root->getString("RemotePin"), "RemotePin3");
    EXPECT_EQ(root->getString("KeyFunction"), "KeyFunctionPreset");

    // A Label entry added after saving is ignored by load, so the label keeps the value given to
    // the constructor.
    root->addValue("Label", "Changed");
    Action loaded(nullptr, "HOLD", "Hold");
    loaded.load(root.get());
    EXPECT_EQ(loaded.m_label.getValue(), "Hold");
    EXPECT_EQ(loaded.m_preset.getValue(), "NEWS");
    EXPECT_EQ(loaded.m_remotePin.getValue(), RemotePin3);
}

TEST_F(ActionTest, AGlobalActionIsActiveWhenAnyMemberIs)
{
    // isActive is true when the global action's own m_active is set or when any member's m_active
    // is set.
    GlobalAction key(nullptr, "KEY 1", "");
    EXPECT_FALSE(key.isActive());
    key.m_active = true;
    EXPECT_TRUE(key.isActive());
    key.m_active = false;
    ActionPtr idle = makeAction();
    ActionPtr running = makeAction();
    running->m_active = true;
    key.m_members = {idle, running};
    EXPECT_TRUE(key.isActive());

    // Both members are pressed before either is released, so the log holds both presses ahead of
    // both releases.
    key.pressAll();
    key.releaseAll();
    runFrames(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"pressed", "pressed", "released", "released"}));
}
