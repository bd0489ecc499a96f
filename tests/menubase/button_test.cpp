/*
 * Checks how a Button works with its Action: the two-way link, when pictures are drawn again,
 * press and release hit testing, and a ButtonKit giving a panel of keys one shared font size. Each
 * test builds its widgets by hand on top of the menu frame that FrameFixture installs.
 */
#include "framefixture.h"

#include "menubase/action.h"
#include "menubase/button.h"
#include "menubase/buttonkit.h"
#include "view/imagesprite.h"

namespace {

class ButtonTest : public FrameFixture
{
};

} // namespace

TEST_F(ButtonTest, PicturesAreRenderedAgainOnlyWhenTheToggleStateChanged)
{
    Widget root(0, 0, 480, 272, nullptr);
    // The button is deleted by hand at the end, so the test can check that its Action forgets it.
    auto *key = new Button(0, 0, 80, 46, QString(), &root);
    auto action = std::make_shared<Action>(nullptr, QString(), "Edit\nInstrument");
    // Binding works both ways: the action can then return this button, and the button takes the
    // action's text as its own.
    key->setAction(action);
    EXPECT_EQ(action->getButton(), key);
    EXPECT_EQ(key->m_text.toStdString(), "Edit\nInstrument");
    EXPECT_TRUE(key->needsUpdate()) << "no pictures yet";
    // Before init there are no pictures, so needsUpdate is true; init draws them and measures the
    // two-line text, so both text sizes become positive.
    key->init();
    EXPECT_FALSE(key->needsUpdate());
    EXPECT_GT(key->m_textWidth, 0);
    EXPECT_GT(key->m_textHeight, 0);
    action->m_toggles = true;
    action->press();
    // A press on a toggling action flips its state, so the pictures must be drawn again; the next
    // call, with nothing changed between, reports false.
    EXPECT_TRUE(key->needsUpdate());
    EXPECT_FALSE(key->needsUpdate());
    action->m_toggles = false;
    // A press that does not toggle leaves the state as it was, so no new pictures are needed.
    action->press();
    EXPECT_FALSE(key->needsUpdate());
    // The action is held by the shared_ptr and outlives the button; deleting the button unlinks
    // it.
    delete key;
    EXPECT_EQ(action->getButton(), nullptr);
}

TEST_F(ButtonTest, APressInsidePressesTheActionAndAReleaseAnywhereReleasesIt)
{
    Widget root(0, 0, 480, 272, nullptr);
    auto *key = new Button(10, 10, 80, 46, QString(), &root);
    auto action = std::make_shared<Action>(nullptr, QString(), "Go");
    key->setAction(action);
    // The key spans 10..90 across and 10..56 down, so (200, 200) misses it: the press is refused
    // and the key stays up.
    EXPECT_FALSE(key->mousePressed(200, 200));
    EXPECT_FALSE(key->m_pressed);
    EXPECT_TRUE(key->mousePressed(20, 20));
    EXPECT_TRUE(key->m_pressed);
    // The release lands outside the key but still clears the pressed state, so a finger that
    // slides off never leaves the key stuck down.
    key->mouseReleased(300, 200);
    EXPECT_FALSE(key->m_pressed);
}

TEST_F(ButtonTest, TheKitBuildsKeyPanelsWithOneTextSize)
{
    ButtonKit kit;
    ActionButtonKit::install(&kit);
    Widget panel(0, 0, 300, 60, nullptr);
    std::vector<std::shared_ptr<Action>> actions;
    for (const char *label : {"One", "Two", "Three"}) {
        actions.push_back(std::make_shared<Action>(nullptr, QString(), label));
        // Each action is marked enabled; the panel then gets one key for each of the three
        // actions.
        actions.back()->m_buttonEnabled.value = true;
    }
    panel.addActions(actions, 1);
    ActionButtonKit::install(nullptr);
    ASSERT_EQ(panel.children().size(), 3u);
    // The first key's size is the reference; every key must match it exactly, however long its own
    // label is.
    const float size = static_cast<Button *>(panel.children()[0])->m_fontPointSize;
    EXPECT_GE(size, 2.0f);
    for (Widget *child : panel.children())
        EXPECT_EQ(static_cast<Button *>(child)->m_fontPointSize, size);
}
