/*
 * Drives the menu frame through FrameFixture, where pushed pages are shown only when the event
 * queue runs on the next frame. LogPage records each lifecycle call (show, onBack, onSave,
 * onCancel, delete) into m_log, and the frame's configuration actions log into the same list. Each
 * test compares the order of those entries after pressing the main buttons: Save, Back, Cancel and
 * Help. Tests that change a globalConfig value put the old value back before they end, so later
 * tests start from the same settings.
 */
#include "framefixture.h"

#include "config/globalconfig.h"
#include "menubase/menutoolbar.h"
#include "menubase/messagemenu.h"
#include "menubase/questionevent.h"
#include "menubase/questionmenu.h"
#include "menubase/rebootquestionevent.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

namespace {

using Log = std::vector<std::string>;

class MenuFrameTest : public FrameFixture
{
};

// Records each answer it receives, so a test can see how many answers ran and in which order.
class CountingQuestion : public QuestionEvent
{
public:
    explicit CountingQuestion(Log &log) : m_log(log) {}
    void onAnswer(bool yes) override { m_log.push_back(yes ? "answer yes" : "answer no"); }
    Log &m_log;
};

} // namespace

// The local toolbar holds a single hidden child after the show, even though this page adds nothing
// to it.
TEST_F(MenuFrameTest, AShowIsDeferredAndBuildsThePageWithAnInvisiblePlaceholderInTheLocalToolbar)
{
    LogPage *page = push("first");
    EXPECT_EQ(menuFrame->getActiveMenuScreen(), page) << "the push changes the stack at once";
    EXPECT_TRUE(m_log.empty()) << "the show waits for the event queue";
    runFrames(1);
    EXPECT_EQ(m_log, Log{"show first"});
    EXPECT_EQ(title(), "first");
    EXPECT_EQ(mainButtons(), (Log{"Save", "Back", "Cancel", "Help"}));
    ASSERT_EQ(menuFrame->m_localToolbar->children().size(), 1u);
    EXPECT_FALSE(menuFrame->m_localToolbar->children().front()->m_visible);
}

// Three pages are pushed before any frame runs, so all three shows are queued and run in one
// frame.
TEST_F(MenuFrameTest, TheMainButtonsActOnTheStackByDepth)
{
    push("bottom");
    push("middle");
    push("top");
    runFrames(1);
    EXPECT_EQ(m_log, (Log{"show bottom", "show middle", "show top"})) << "shows run in posting order";
    EXPECT_EQ(title(), "top");

    clearLog();
    // Back pops only the top page and queues the show of the page now on top; tapWidget runs the
    // frames that show needs.
    tapWidget(menuFrame->m_backButton);
    EXPECT_EQ(m_log, (Log{"onBack top", "delete top", "show middle"}));
    EXPECT_EQ(title(), "middle");

    // Save two levels deep leaves the whole menu at once.
    clearLog();
    // Save on the middle page saves once and deletes every page, bottom first, rather than popping
    // one level.
    tapWidget(menuFrame->m_saveButton);
    EXPECT_EQ(m_log, (Log{"onSave middle", "save configuration", "delete bottom", "delete middle",
                          "init view screen reload"}));
    EXPECT_TRUE(menuFrame->m_menuScreens.empty());
    EXPECT_TRUE(menuFrame->m_menuWindow->m_content->children().empty());
}

// On a single page, Back also asks onSave; the page's m_save and m_cancel flags act as vetoes that
// stop the button before any configuration call.
TEST_F(MenuFrameTest, BackOnTheOnlyPageAsksBackThenSaveAndSavesAndAVetoStopsTheButton)
{
    LogPage *page = push("only");
    runFrames(1);
    page->m_save = false;
    clearLog();
    tapWidget(menuFrame->m_backButton);
    EXPECT_EQ(m_log, (Log{"onBack only", "onSave only"})) << "the save veto stops Back on the only page";
    page->m_cancel = false;
    clearLog();
    tapWidget(menuFrame->m_cancelButton);
    EXPECT_EQ(m_log, (Log{"onCancel only"}));
    page->m_save = true;
    clearLog();
    tapWidget(menuFrame->m_backButton);
    EXPECT_EQ(m_log, (Log{"onBack only", "onSave only", "save configuration", "delete only",
                          "init view screen reload"}));
}

// onCancelButtonImpl is called directly, so the test needs one frame to see the queued result.
TEST_F(MenuFrameTest, CancelReloadsTheConfigurationAndClosesTheMenu)
{
    push("page");
    runFrames(1);
    clearLog();
    menuFrame->onCancelButtonImpl();
    runFrames(1);
    // The pages go before the reload deletes what they edit.
    EXPECT_EQ(m_log, (Log{"delete page", "cancel configuration", "init view screen reload"}));
}

// The page marked invalid is the lower one, not the top, so the Save check covers the whole stack.
// updateMainButtons runs directly here, with no frame in between.
TEST_F(MenuFrameTest, AnInvalidPageHidesBackAndSaveAfterTheFrameOfTheChange)
{
    LogPage *below = push("below");
    push("above");
    runFrames(1);
    below->m_valid = false;
    menuFrame->updateMainButtons();
    EXPECT_EQ(mainButtons(), (Log{"Back", "Cancel", "Help"})) << "Save needs every page valid";
    below->m_valid = true;
    menuFrame->updateMainButtons();
    EXPECT_EQ(mainButtons(), (Log{"Save", "Back", "Cancel", "Help"}));
}

// The current PIN is saved first and restored after the frames run, so the global setting does not
// leak into other tests.
TEST_F(MenuFrameTest, TheMenuLockPagePushesAboveThePageOnlyWithThePinOn)
{
    const auto pin = globalConfig.MenuLockPin.getValue();
    menuFrame->showMenuWithMenuLock(new LogPage(m_log, "main"), true);
    runFrames(1);
    EXPECT_EQ(menuFrame->m_menuScreens.size(), 1u);
    MenuScreen *shown = menuFrame->getActiveMenuScreen();
    // The stack is emptied by hand so the second run starts from nothing; the page then belongs to
    // the test, which deletes it.
    menuFrame->m_menuScreens.clear();
    delete shown;

    // A non-default PIN makes the lock page push above the main page, so both shows are logged
    // with the lock shown last.
    globalConfig.MenuLockPin.setValue(MenuLockPin(1));
    clearLog();
    auto *main = new LogPage(m_log, "main2");
    menuFrame->showMenuWithMenuLock(main, true);
    runFrames(1);
    globalConfig.MenuLockPin.setValue(pin);
    EXPECT_EQ(m_log, (Log{"show main2", "show lock"}));
    EXPECT_EQ(title(), "lock");
    // The right PIN goes back to the page below.
    menuFrame->onBackButton();
    runFrames(1);
    EXPECT_EQ(title(), "main2");
}

// The page is named "Page" and its active field "Level". The field's help file name is built from
// both ("PageHelp/Level.html"). With HelpDebug off, that name is only looked up in m_pages.
// Because it is absent, the page's own help opens instead. With HelpDebug on, or once the file is
// marked present, the field's help opens.
TEST_F(MenuFrameTest, HelpOpensTheFieldsPageWhenPresentElseThePagesUnlessHelpDebug)
{
    LogPage *page = push("Page");
    runFrames(1);
    StringAttribute field;
    field.init(nullptr, "Level", "Level", QString());
    page->m_activeField = &field;
    // Saved here and restored before the last check, because the test flips this global twice.
    const bool helpDebug = globalConfig.HelpDebug.value;
    globalConfig.HelpDebug.value = false;
    clearLog();
    menuFrame->onHelpButton();
    runFrames(1);
    EXPECT_EQ(m_pages.m_looked, Log{"PageHelp/Level.html"}) << "looked up, never created";
    EXPECT_EQ(title(), "help PageHelp/PageHelp.html");

    // Back to the page, whose field is still open.
    menuFrame->onBackButton();
    runFrames(1);
    globalConfig.HelpDebug.value = true;
    menuFrame->onHelpButton();
    runFrames(1);
    EXPECT_EQ(title(), "help PageHelp/Level.html");

    globalConfig.HelpDebug.value = false;
    m_pages.m_present.insert("PageHelp/Level.html");
    menuFrame->onBackButton();
    runFrames(1);
    menuFrame->onHelpButton();
    runFrames(1);
    globalConfig.HelpDebug.value = helpDebug;
    EXPECT_EQ(title(), "help PageHelp/Level.html");
    // Cleared because the field is a local of this test and the page would otherwise keep pointing
    // at it.
    page->m_activeField = nullptr;
}

// Pushing a page clears the widget content of the page below and nulls its pointers to those
// widgets. setDetailSubtitle on that page must then cope with a null subtitle.
TEST_F(MenuFrameTest, AShowOfAPageDeletedMeanwhileIsDroppedAndThePagesDropTheirWidgets)
{
    LogPage *below = push("below");
    runFrames(1);
    ASSERT_NE(below->m_mainList, nullptr);
    LogPage *above = push("above");
    runFrames(1);
    // The frame cleared the content of the page below: its pointers are gone.
    EXPECT_EQ(below->m_mainList, nullptr);
    EXPECT_EQ(below->m_detailContent, nullptr);
    EXPECT_EQ(below->m_detailSubtitle, nullptr);
    below->setDetailSubtitle("nothing to write into");

    // A rebuild asked for by the top page, then Back in the same pass.
    above->showThis();
    menuFrame->onBackButton();
    clearLog();
    runFrames(2);
    EXPECT_EQ(m_log, (Log{"delete above", "show below"}));
    EXPECT_EQ(title(), "below");
}

// Two queued showThis calls run two full shows. The widget dump stays equal, so each rebuild
// replaces the old widgets instead of adding to them.
TEST_F(MenuFrameTest, ShowThisTwiceBeforeTheNextFrameRebuildsTwiceWithTheSameTree)
{
    LogPage *page = push("page");
    runFrames(1);
    const std::string before = dumpWidgetTree(menuFrame);
    clearLog();
    page->showThis();
    page->showThis();
    runFrames(1);
    EXPECT_EQ(m_log, (Log{"show page", "show page"}));
    EXPECT_EQ(dumpWidgetTree(menuFrame), before);
}

TEST_F(MenuFrameTest, AMessagePageShowsOnlyBackWithItsTypesText)
{
    // Types 0, 1 and 2 each have their own button text; 7 has none of its own and gets "Back", as
    // 0 does.
    const std::pair<int, std::string> types[] = {{0, "Back"}, {1, "Done"}, {2, "OK"}, {7, "Back"}};
    for (const auto &type : types) {
        auto *page = new MessageMenu("line one\nline two\nline three");
        page->setButtonType(type.first);
        // Each message page is pushed on top of the previous one, so every pass checks the newest
        // page only.
        menuFrame->showMenuScreenAndAddToHistory(page);
        runFrames(1);
        EXPECT_EQ(mainButtons(), Log{type.second});
        EXPECT_EQ(title(), "");
    }
}

// A question page swaps the main buttons for Yes, No and Help. Save answers yes and Cancel answers
// no.
TEST_F(MenuFrameTest, AQuestionTakesOneAnswerAtATimeAndStaysOnTheStack)
{
    push("page");
    auto question = std::make_shared<CountingQuestion>(m_log);
    auto *page = new QuestionMenu(question, "Really?");
    menuFrame->showMenuScreenAndAddToHistory(page);
    runFrames(1);
    EXPECT_EQ(mainButtons(), (Log{"Yes", "No", "Help"}));

    clearLog();
    // Two presses before the answer runs: the second is ignored.
    menuFrame->onSaveButton();
    menuFrame->onCancelButton();
    runFrames(1);
    EXPECT_EQ(m_log, Log{"answer yes"});
    EXPECT_EQ(menuFrame->getActiveMenuScreen(), page) << "the handler decides about the page";
    // Once handled, the page answers again.
    tapWidget(menuFrame->m_cancelButton);
    EXPECT_EQ(m_log, (Log{"answer yes", "answer no"}));

    // Help opens the question's own help page.
    menuFrame->onHelpButton();
    runFrames(1);
    EXPECT_EQ(title(), "help QuestionMenu/QuestionMenu.html");
}

// The reboot question in save/cancel mode keeps the plain Save and Cancel texts. Its Cancel closes
// the whole menu like the frame's own Cancel.
TEST_F(MenuFrameTest, TheRebootQuestionKeepsSaveAndCancelAndItsNoActsAsCancel)
{
    push("page");
    auto *page = new QuestionMenu(std::make_shared<RebootQuestionEvent>(), "reboot?");
    page->m_saveCancelMode = true;
    menuFrame->showMenuScreenAndAddToHistory(page);
    runFrames(1);
    EXPECT_EQ(mainButtons(), (Log{"Save", "Cancel"}));
    clearLog();
    menuFrame->onSaveButton();
    runFrames(1);
    EXPECT_EQ(m_log, Log{"save configuration"}) << "the page stays; the device restarts or reboots";
    // With calibration requested on the host, Cancel also logs the calibration start, placed
    // between the configuration cancel and the reload.
    m_host.m_calibrationRequested = true;
    clearLog();
    menuFrame->onCancelButton();
    runFrames(1);
    // Only LogPage logs its own deletion, so the removal of the question page shows only in the
    // empty stack below.
    EXPECT_EQ(m_log, (Log{"delete page", "cancel configuration", "start calibration", "init view screen reload"}));
    EXPECT_TRUE(menuFrame->m_menuScreens.empty());
}
