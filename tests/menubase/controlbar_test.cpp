/*
 * Checks the Controlbar at the bottom of an instrument screen in screen mode. Its actions are laid
 * out in slots page by page: "Close" goes to the end of each page and "More" is added when the
 * actions do not fit. The tests also cover key geometry, the single wide message key, and what the
 * Menu, Help, Edit Instrument and message keys do through the recording Host and Pages. When a
 * key's handler can delete the bar together with the screen, the test sets m_bar to null, so the
 * pointer is not used again.
 */
#include "framefixture.h"

#include "config/globalconfig.h"
#include "menubase/action.h"
#include "menubase/button.h"
#include "menubase/controlbar.h"

namespace {

using Log = std::vector<std::string>;

class ControlbarTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        // Screen mode: the bar stands on a bare instrument screen of 480x272 that the Host owns,
        // not inside a menu page.
        m_bench.showNewMenu(false);
        m_host.m_screen = new Widget(0, 0, 480, 272, nullptr);
        // A bar 60 high at y 212 fills the bottom of the 272-pixel screen. Its parent is the
        // Host's screen, so deleting that screen also removes the bar.
        m_bar = new Controlbar(0, 212, 480, 60, m_host.m_screen);
        // The screen becomes the bench's root so that posted touches reach the bar's keys.
        m_bench.setScreenRoot(m_host.m_screen);
        // Every bar is a button area, in every mode, or a tap on its keys
        // would be taken for a gesture.
        EXPECT_EQ(m_log, Log{"add area"});
        m_log.clear();
    }

    void setActions(const std::vector<std::string> &names)
    {
        // The old actions are cleared first; each name then becomes one Action whose button text
        // is that name.
        m_bar->resetActions();
        for (const std::string &name : names)
            m_bar->m_actions.push_back(std::make_shared<Action>(nullptr, QString(), QString::fromStdString(name)));
    }

    // The slots as texts, page after page; "-" for an empty slot.
    std::vector<std::string> slotTexts() const
    {
        // One entry per slot across all pages, so the number of entries is the number of pages
        // times the slot count.
        std::vector<std::string> texts;
        for (const auto &slot : m_bar->m_slots)
            texts.push_back(slot ? slot->getButtonText().toStdString() : "-");
        return texts;
    }

    std::vector<std::string> buttonTexts() const
    {
        // Only the keys of the page currently shown; every child of the bar is taken to be a
        // Button.
        std::vector<std::string> texts;
        for (Widget *child : m_bar->children())
            texts.push_back(static_cast<Button *>(child)->m_text.toStdString());
        return texts;
    }

    Controlbar *m_bar = nullptr;
};

} // namespace

TEST_F(ControlbarTest, SlotsPageWithCloseAtTheEndOfEveryPageAndMoreWhenTheyDoNotFit)
{
    // A list of actions and the expected slots for six keys. For example, seven plain actions give
    // two pages: five actions and More, then the other two, three empty slots and More.
    struct Case
    {
        std::vector<std::string> actions;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{}, {"-", "-", "-", "-", "-", "-"}},
        {{"a0", "a1", "a2", "a3", "a4", "a5"}, {"a0", "a1", "a2", "a3", "a4", "a5"}},
        {{"a0", "a1", "a2", "a3", "a4", "a5", "a6"},
         {"a0", "a1", "a2", "a3", "a4", "More", "a5", "a6", "-", "-", "-", "More"}},
        {{"a0", "Close", "a1", "a2"}, {"a0", "a1", "a2", "-", "-", "Close"}},
        {{"a0", "a1", "Close", "a2", "a3", "a4"},
         {"a0", "a1", "a2", "a3", "Close", "More", "a4", "-", "-", "-", "Close", "More"}},
        {{"a0", "a1", "a2", "a3", "Close", "a4", "a5", "a6", "a7"},
         {"a0", "a1", "a2", "a3", "Close", "More", "a4", "a5", "a6", "a7", "Close", "More"}},
    };
    // The Host reports six keys for the focused view, which sets the number of slots per page.
    m_host.m_buttonCount = 6;
    for (const Case &c : cases) {
        setActions(c.actions);
        m_bar->update();
        EXPECT_EQ(slotTexts(), c.expected) << c.actions.size() << " actions";
        // The bar always holds as many keys as there are slots, with blank keys on empty slots.
        EXPECT_EQ(m_bar->children().size(), 6u);
    }
}

TEST_F(ControlbarTest, MoreShowsTheNextPageAndWrapsToTheFirst)
{
    m_host.m_buttonCount = 6;
    setActions({"a0", "a1", "a2", "a3", "a4", "a5", "a6"});
    m_bar->update();
    EXPECT_EQ(buttonTexts(), (Log{"a0", "a1", "a2", "a3", "a4", "More"}));
    // onMore moves to the next page; update() is needed to build that page's keys.
    m_bar->onMore();
    m_bar->update();
    EXPECT_EQ(buttonTexts(), (Log{"a5", "a6", "", "", "", "More"}));
    // From the last page, More goes back to page start 0. Each onMore asks the Host to update the
    // bar, which gives the two log entries.
    m_bar->onMore();
    EXPECT_EQ(m_bar->m_pageStart, 0);
    EXPECT_EQ(m_log, (Log{"update controlbar", "update controlbar"}));
}

TEST_F(ControlbarTest, ABarWithTooFewSlotsForCloseAndMoreKeepsOnePage)
{
    // With two slots, only Close and More fit; the plain actions get no slot.
    m_host.m_buttonCount = 2;
    setActions({"a0", "a1", "Close", "a2"});
    m_bar->update();
    EXPECT_EQ(slotTexts(), (Log{"Close", "More"}));
}

TEST_F(ControlbarTest, KeysFillTheBarAndAMessageBecomesOneWideKey)
{
    m_host.m_buttonCount = 6;
    setActions({"a0"});
    m_bar->update();
    // inner = 480 - 15 - 18 = 447: five keys of 74, the first 77.
    std::vector<std::string> geometry;
    for (Widget *key : m_bar->children())
        geometry.push_back(std::to_string(key->m_x0) + "," + std::to_string(key->m_y0) + " " +
                           std::to_string(key->m_width) + "x" + std::to_string(key->m_height));
    EXPECT_EQ(geometry, (Log{"9,5 77x46", "89,5 74x46", "166,5 74x46", "243,5 74x46", "320,5 74x46",
                             "397,5 74x46"}));
    // A message replaces every action with one key spanning the bar minus its 9-pixel margins on
    // both sides, 480 - 18 = 462.
    m_bar->m_messageText = "Sync Error";
    m_bar->update();
    ASSERT_EQ(m_bar->children().size(), 1u);
    EXPECT_EQ(m_bar->children().front()->m_width, 480 - 18);
    EXPECT_EQ(buttonTexts(), Log{"Sync Error"});
    EXPECT_TRUE(m_bar->m_messageAction->m_messageButton);
}

TEST_F(ControlbarTest, TheMenuKeyTearsDownTheScreenWithItsOwnBarUnderTheLockThenPushesTheMainMenu)
{
    // The main actions are Edit Instrument, Load Preset, Menu and Help; with no button count set,
    // they stay on one page.
    m_bar->addMainActions();
    m_bar->update();
    EXPECT_EQ(buttonTexts(), (Log{"Edit\nInstrument", "Load\nPreset", "Menu", "Help"}));
    Widget *menuKey = m_bar->children()[2];
    // The key presses its action at the touch; the handler runs in the next
    // frame's drain and deletes the bar (and the key) on its way.
    m_bench.postMousePressed(menuKey->getScreenX0() + 1, menuKey->getScreenY0() + 1);
    runFrames(1);
    // The Menu handler cleared the screen, which deleted the bar, so the pointer must not be used
    // again.
    m_bar = nullptr;
    // The release goes to an empty spot, since the key it would have hit no longer exists.
    m_bench.postMouseReleased(10, 10);
    runFrames(3);
    // Order matters: under the hardware lock, the focus is saved and the screen and its button
    // area are removed before menu mode and the configuration load; the main menu is shown only
    // after unlock.
    EXPECT_EQ(m_log, (Log{"lock", "save focus", "clear screen", "remove area", "menu mode", "load configuration", "unlock",
                          "show main"}));
    EXPECT_EQ(title(), "main");
}

TEST_F(ControlbarTest, HelpInDemoModeAsksToDisableTheDemoAboveTheHelpPage)
{
    const bool demo = globalConfig.Demo.value;
    globalConfig.Demo.value = true;
    m_host.m_buttonCount = 6;
    m_host.m_hasInstrument = true;
    m_bar->addMainActions();
    // In demo mode the Help key's text carries a second line.
    EXPECT_EQ(m_bar->m_actions[3]->getButtonText().toStdString(), "Help\nDemo");
    m_bar->onHelp();
    m_bar = nullptr;
    runFrames(1);
    // The help page for the focused instrument is looked up; the fixture's m_present set is empty,
    // so the lookup reports it missing.
    EXPECT_EQ(m_pages.m_looked, Log{"controlbar/Ppm.html"});
    // A question is shown in place of a page title: Yes, No and Help are the only visible main
    // buttons.
    EXPECT_EQ(title(), "");
    EXPECT_EQ(mainButtons(), (Log{"Yes", "No", "Help"}));
    m_log.clear();
    // The save button answers Yes: demo mode is turned off, the configuration is saved, and the
    // help index opens.
    menuFrame->onSaveButton();
    runFrames(1);
    EXPECT_FALSE(globalConfig.Demo.value);
    globalConfig.Demo.value = demo;
    EXPECT_EQ(m_log, (Log{"save configuration", "show help index.html"}));
    EXPECT_EQ(title(), "help index.html");
}

TEST_F(ControlbarTest, EditInstrumentDoesNothingOnTheDefaultPresetOrWithoutAFocusedInstrument)
{
    m_host.m_buttonCount = 6;
    m_host.m_preset = "DEFAULT";
    m_host.m_hasInstrument = true;
    // The "DEFAULT" preset blocks editing even though an instrument is focused.
    m_bar->onEditInstrument();
    m_host.m_preset = "Mine";
    m_host.m_hasInstrument = false;
    // A named preset with no focused instrument is blocked too; neither call logs anything or
    // opens a page.
    m_bar->onEditInstrument();
    runFrames(1);
    EXPECT_TRUE(m_log.empty());
    m_host.m_hasInstrument = true;
    // With both conditions met, the Host's saved-focus menu opens, and its LogPage is titled
    // "instrument".
    m_bar->onEditInstrument();
    m_bar = nullptr;
    runFrames(1);
    EXPECT_EQ(title(), "instrument");
}

TEST_F(ControlbarTest, TheMessageKeyOpensTheSystemPagesOnlyOnASyncError)
{
    // With no sync error the message key does nothing, not even in the next frame.
    m_bar->onMessageButton();
    runFrames(1);
    EXPECT_TRUE(m_log.empty());
    m_host.m_syncError = true;
    m_bar->onMessageButton();
    m_bar = nullptr;
    runFrames(1);
    EXPECT_EQ(title(), "system");
}
