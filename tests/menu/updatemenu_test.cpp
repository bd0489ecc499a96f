/*
 * Drives the firmware update page against scripts copied into the test board's folder, each of
 * which appends its command line to commands.log so a test can check what ran and in which order.
 * open pushes the system page first, so that Back from a finished update has a page to return to,
 * then shows an UpdateMenu for fixed firmware and file names. runUntilDone pumps frames until the
 * page's state leaves Running. The tests then check that state, the status label, the main buttons
 * and the requested program end. Failures come from board.conf's bin.fail entry or from a script,
 * written over the update program, that waits for a file named go.
 */
#include "menupagesfixture.h"

#include "hardware/systemutils.h"
#include "menu/updatemenu.h"
#include "menubase/label.h"
#include "support/eventually.h"
#include "support/filetext.h"

#include <filesystem>

namespace {

class UpdateMenuTest : public MenuPagesFixture
{
protected:
    void SetUp() override
    {
        MenuPagesFixture::SetUp();
        // The device folder's stand-ins for the external programs.
        for (const char *folder : {"bin", "lib"})
            std::filesystem::copy(std::string(TEST_SOURCE_DIR) + "/device/board/" + folder, m_board.path(folder),
                                  std::filesystem::copy_options::recursive);
    }
    // Every program run appends a line, so the log grows over a test and is compared whole,
    // earlier lines included.
    std::string commands() { return readFile(m_board.path("commands.log")); }

    // An update program of the test's own in place of the stand-in: it
    // writes a megabyte to each output, then waits for the file "go" below
    // the board and exits with the status in it.
    void installSlowProgram()
    {
        const std::string path = m_board.path("bin/firmware-update");
        // The copied program is removed first so the new script takes its path.
        std::filesystem::remove(path);
        // Both megabytes are written before the wait, so the script reaches its loop only if the
        // page reads both outputs while it runs.
        writeFile(path, "#!/bin/bash\n"
                        "board=$(dirname \"$0\")/..\n"
                        "echo \"firmware-update $*\" >> \"$board/commands.log\"\n"
                        "head -c 1000000 /dev/zero\n"
                        "head -c 1000000 /dev/zero >&2\n"
                        "while [ ! -s \"$board/go\" ]; do sleep 0.01; done\n"
                        "exit $(cat \"$board/go\")\n");
        // owner_all gives the owner read, write and execute, which the #! line needs for the file
        // to be started directly.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }

    UpdateMenu *open(int timeoutMs = UpdateMenu::defaultTimeoutMs)
    {
        auto *page = new UpdateMenu("abc-fw-1-2", "ABC-FW-1-2.bin", timeoutMs);
        // The system page lies beneath the update page in the history, which is where Back leads
        // after a failure.
        push("system");
        runFrames(5);
        menuFrame->showMenuScreenAndAddToHistory(page);
        runFrames(5);
        return page;
    }
    // Runs frames (a second of them at a time) until the update ended; the
    // frame loop keeps running meanwhile. The update is a child process: on
    // a busy machine it may take as long as any running program's state.
    bool runUntilDone(UpdateMenu *page)
    {
        // False once programStateSeconds have passed with the page still Running.
        return eventually(
            [&] {
                runFrames(60);
                return page->m_state != UpdateMenu::Running;
            },
            qint64(programStateSeconds * 1000));
    }
    static std::string status(UpdateMenu *page) { return page->m_statusLabel->m_text.toStdString(); }
};

} // namespace

TEST_F(UpdateMenuTest, ASuccessfulUpdateReportsAndReboots)
{
    UpdateMenu *page = open();
    EXPECT_EQ(title(), "Firmware Update");
    EXPECT_TRUE(mainButtons().empty()) << "no way out while the update runs";
    const std::string tree = dumpWidgetTree(menuFrame->m_menuWindow);
    EXPECT_NE(tree.find("\"Firmware: abc-fw-1-2\""), std::string::npos) << tree;

    ASSERT_TRUE(runUntilDone(page));
    // The reboot is asked for; its command runs after the program's shutdown.
    EXPECT_EQ(requestedProgramEnd(), ProgramEnd::Reboot);
    // Only this runs the reboot commands, which log as sync, sync, reboot.
    finishProgramEnd();
    const std::string reboot = "sync\nsync\nreboot\n";
    EXPECT_EQ(page->m_state, UpdateMenu::Succeeded);
    EXPECT_EQ(status(page), "Update finished, click Reboot");
    EXPECT_EQ(mainButtons(), (std::vector<std::string>{"Reboot"}));
    // The space after abc-fw-1-2 is the empty mount path passed as the third argument.
    EXPECT_EQ(commands(), "firmware-update ABC-FW-1-2.bin abc-fw-1-2 \n" + reboot)
        << "the program's arguments in order (no stick: an empty mount path), then the stand-ins' reboot";
    tapText("Reboot");
    EXPECT_EQ(requestedProgramEnd(), ProgramEnd::Reboot);
    finishProgramEnd();
    EXPECT_EQ(commands(), "firmware-update ABC-FW-1-2.bin abc-fw-1-2 \n" + reboot + reboot);
}

TEST_F(UpdateMenuTest, AFailingExitStatusIsReportedWithBack)
{
    // This entry makes the copied update program exit with status 3.
    writeFile(m_board.path("board.conf"), "bin.fail=firmware-update:3\n");
    UpdateMenu *page = open();
    ASSERT_TRUE(runUntilDone(page));
    EXPECT_EQ(page->m_state, UpdateMenu::Failed);
    EXPECT_EQ(status(page), "Update failed, error code 3");
    EXPECT_EQ(mainButtons(), (std::vector<std::string>{"Back"}));
    EXPECT_EQ(commands(), "firmware-update ABC-FW-1-2.bin abc-fw-1-2 \n") << "no reboot";
    tapText("Back");
    EXPECT_EQ(title(), "system");
}

TEST_F(UpdateMenuTest, ProgressWhileATalkativeProgramRuns)
{
    installSlowProgram();
    UpdateMenu *page = open();
    // Sampling starts only once the script has run, so the star count lines up with the seconds
    // below.
    ASSERT_TRUE(eventually([&] { return commands().find("firmware-update") != std::string::npos; }));
    const std::string progress = "Update in progress. This will take up to 10 minutes. ";
    std::vector<std::string> lines;
    // One star is added each second: seven at index 6, none at index 7, then one again at index 8.
    for (int second = 0; second < 9; ++second) {
        runFrames(60);
        lines.push_back(status(page));
    }
    EXPECT_EQ(lines[0], progress + "*");
    EXPECT_EQ(lines[2], progress + "***");
    EXPECT_EQ(lines[6], progress + "*******");
    EXPECT_EQ(lines[7], progress) << "after seven stars a line without";
    EXPECT_EQ(lines[8], progress + "*");
    EXPECT_EQ(page->m_state, UpdateMenu::Running);
    // The script's loop ends on a non-empty go file, and its content, 2, becomes the exit status.
    writeFile(m_board.path("go"), "2");
    ASSERT_TRUE(runUntilDone(page)) << "its output was drained, so it could end";
    EXPECT_EQ(status(page), "Update failed, error code 2");
}

TEST_F(UpdateMenuTest, AProgramPastItsTimeOutIsEndedAndFails)
{
    installSlowProgram();
    // With a 200 ms limit and no go file, the script never ends by itself; the page ends it and
    // reports -1.
    UpdateMenu *page = open(200);
    ASSERT_TRUE(runUntilDone(page));
    EXPECT_EQ(status(page), "Update failed, error code -1");
    EXPECT_EQ(mainButtons(), (std::vector<std::string>{"Back"}));
}

TEST_F(UpdateMenuTest, PictureOfAFailedUpdate)
{
    writeFile(m_board.path("board.conf"), "bin.fail=firmware-update:3\n");
    UpdateMenu *page = open();
    ASSERT_TRUE(runUntilDone(page));
    // More frames, so that the failed state is painted before the picture is taken.
    runFrames(3);
    EXPECT_TRUE(matchesReference(framePicture(), reference("update")));
}
