#include "application/instrumentservices.h"
#include "application/measuringscreenservices.h"
#include "datamodel/configxmlnode.h"
#include "datamodel/enumitems.h"
#include "menubase/globalaction.h"
#include "support/corefixture.h"

namespace {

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

class RepaintCounter : public Widget
{
public:
    RepaintCounter() : Widget(0, 0, 1, 1, nullptr) {}
    void repaint() override
    {
        ++m_repaints;
        Widget::repaint();
    }
    int m_repaints = 0;
};

class ActionTest : public CoreFixture
{
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        if (enumItems<RemotePin>().empty())
            initActionDefines();
        actionLog = &m_log;
    }

    static ActionPtr makeAction(const QString &name = "START", const QString &label = "Start")
    {
        auto action = std::make_shared<Action>(nullptr, name, label);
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
    EXPECT_TRUE(m_log.empty());
    runFrames(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"pressed"}));
    EXPECT_FALSE(plain->m_toggleState);

    m_log.clear();
    ActionPtr toggle = makeAction();
    toggle->m_toggles = true;
    toggle->press();
    EXPECT_TRUE(toggle->m_toggleState);
    toggle->press();
    EXPECT_FALSE(toggle->m_toggleState);
    runFrames(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"pressed", "toggled", "pressed", "toggled"}));

    m_log.clear();
    plain->click();
    runFrames(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"pressed", "released"}));
}

TEST_F(ActionTest, RemovingCallbacksDoesNotStopEventsAlreadyPosted)
{
    ActionPtr action = makeAction();
    action->press();
    action->removeAllCallbacks();
    action->press();
    runFrames(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"pressed"}));
}

TEST_F(ActionTest, UpdateButtonRepaintsTheButtonAndTheBarsAndSuppressesThePopUp)
{
    RepaintCounter mainBar;
    RepaintCounter actionBar;
    m_app->m_mainControlbar = &mainBar;
    m_app->m_actionControlbar = &actionBar;
    ActionPtr action = makeAction();
    action->updateButton();
    EXPECT_EQ(mainBar.m_repaints, 1);
    EXPECT_EQ(actionBar.m_repaints, 1);
    EXPECT_EQ(m_app->controlbar().popUpSuppressFrames(), 5);

    auto *button = new RepaintCounter;
    action->setButton(button);
    action->release();
    EXPECT_EQ(button->m_repaints, 1);
    // The button dies before its action: the action forgets it.
    delete button;
    EXPECT_EQ(action->getButton(), nullptr);
    action->press();
    EXPECT_EQ(mainBar.m_repaints, 3);
    m_app->m_mainControlbar = nullptr;
    m_app->m_actionControlbar = nullptr;
}

TEST_F(ActionTest, AnActionPressSuppressesAPendingControlbarPopUp)
{
    struct PopUps : MeasuringScreenServices
    {
        void showControlbarImpl() override { ++m_count; }
        int m_count = 0;
    } screen;
    MeasuringScreenServices::install(&screen);
    const int &popUps = screen.m_count;
    m_app->controlbar().requestPopUp(2);
    ActionPtr action = makeAction();
    action->press();
    runFrames(6);
    EXPECT_EQ(popUps, 0);
    m_app->controlbar().requestPopUp(2);
    runFrames(1);
    EXPECT_EQ(popUps, 0);
    runFrames(1);
    EXPECT_EQ(popUps, 1) << "two frames after the request";
}

TEST_F(ActionTest, ButtonTextIsTheLabelOrElseTheName)
{
    EXPECT_EQ(Action(nullptr, "START", "").getButtonText(), "START");
    EXPECT_EQ(Action(nullptr, "START", "Start").getButtonText(), "Start");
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

    root->addValue("Label", "Changed");
    Action loaded(nullptr, "HOLD", "Hold");
    loaded.load(root.get());
    EXPECT_EQ(loaded.m_label.getValue(), "Hold");
    EXPECT_EQ(loaded.m_preset.getValue(), "NEWS");
    EXPECT_EQ(loaded.m_remotePin.getValue(), RemotePin3);
}

TEST_F(ActionTest, AGlobalActionIsActiveWhenAnyMemberIs)
{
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

    key.pressAll();
    key.releaseAll();
    runFrames(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"pressed", "pressed", "released", "released"}));
}

TEST_F(ActionTest, AnOwnedActionJoinsItsOwnersList)
{
    std::vector<Action *> owned;
    auto *owner = reinterpret_cast<Instrument *>(&owned);
    struct Owners : InstrumentServices
    {
        Owners(Instrument *owner, std::vector<Action *> &owned) : m_owner(owner), m_owned(owned) {}
        void registerInstrumentAction(Instrument *who, Action *action) override
        {
            EXPECT_EQ(who, m_owner);
            m_owned.push_back(action);
        }
        Instrument *m_owner;
        std::vector<Action *> &m_owned;
    } owners(owner, owned);
    InstrumentServices::install(&owners);
    Action mine(owner, "A", "");
    Action loose(nullptr, "B", "");
    EXPECT_EQ(owned, (std::vector<Action *>{&mine}));
}
