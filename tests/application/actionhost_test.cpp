// The application's answers to the actions: the control bars repaint, a
// pending pop-up waits, and an owned action joins its instrument's list.
#include "application/instrumentservices.h"
#include "application/measuringscreenservices.h"
#include "datamodel/enumitems.h"
#include "menubase/action.h"
#include "support/corefixture.h"

namespace {

// A one-pixel parentless widget that counts its repaints and still runs the base repaint.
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
        // initActionDefines runs only while the RemotePin items are still empty, so fixtures after
        // the first reuse the defines.
        if (enumItems<RemotePin>().empty())
            initActionDefines();
    }
};

} // namespace

TEST_F(ActionTest, UpdateButtonRepaintsTheButtonAndTheBarsAndSuppressesThePopUp)
{
    RepaintCounter mainBar;
    RepaintCounter actionBar;
    // The counters stand in as the application's two control bars. They are cleared at the end
    // because they live on this test's stack.
    m_app->m_mainControlbar = &mainBar;
    m_app->m_actionControlbar = &actionBar;
    auto action = std::make_shared<Action>(nullptr, "START", "Start");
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
    // Three main-bar repaints in all across updateButton, release and press, while the action no
    // longer holds the deleted button.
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
    // Reads the counter through a reference after each step.
    const int &popUps = screen.m_count;
    m_app->controlbar().requestPopUp(2);
    auto action = std::make_shared<Action>(nullptr, "START", "Start");
    action->press();
    // The first request stays hidden through six frames after the press. A second request then
    // shows on its second frame, so the press cancelled the pending pop-up instead of delaying it.
    runFrames(6);
    EXPECT_EQ(popUps, 0);
    m_app->controlbar().requestPopUp(2);
    runFrames(1);
    EXPECT_EQ(popUps, 0);
    runFrames(1);
    EXPECT_EQ(popUps, 1) << "two frames after the request";
}

TEST_F(ActionTest, AnOwnedActionJoinsItsOwnersList)
{
    std::vector<Action *> owned;
    // The owner pointer is only passed along and compared in this test, so any distinct address
    // serves; the vector's is reused.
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
    // Only the action with an owner reaches registerInstrumentAction; the ownerless one does not.
    EXPECT_EQ(owned, (std::vector<Action *>{&mine}));
}
