/*
 * Exercises Process, which starts a program from an argument vector with pipes to its input,
 * output and errors, and reports its exit status through wait. The tests cover a status kept for a
 * repeated wait, and -1 for a child that was killed or never started. They also cover 127 for a
 * program that cannot run, draining of unread output, feeding and collecting through pipe, bare
 * names under the simulated board, and finish with a deadline. The fixture writes shell scripts
 * into a temporary folder and clears INSTRUMENTS_SIMBOARD after every test.
 */
#include "platform/systempath.h"
#include "support/eventually.h"
#include "support/tempfolder.h"
#include "utility/process.h"

#include <QBuffer>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class ProcessTest : public testing::Test
{
protected:
    // TearDown also runs after GTEST_SKIP, so the variable set by the board test never leaks into
    // later tests.
    void TearDown() override { unsetenv("INSTRUMENTS_SIMBOARD"); }

    // An executable shell script; returns its path.
    QByteArray script(const std::string &name, const std::string &body)
    {
        const std::string path = m_dir + "/" + name;
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before chmod and before any run.
        std::ofstream(path) << "#!/bin/sh\n" << body;
        chmod(path.c_str(), 0755);
        return QByteArray::fromStdString(path);
    }

    TempFolder m_folder;
    // Initialized from m_folder, which works only because m_folder is declared first and members
    // initialize in declaration order.
    std::string m_dir = m_folder.dir();
};

} // namespace

TEST_F(ProcessTest, OutputAndExitStatusKeptForASecondWait)
{
    Process process(script("abc", "printf abc\nexit 3\n"), {});
    ASSERT_TRUE(process.isStarted());
    EXPECT_EQ(process.readStdout(), "abc");
    EXPECT_EQ(process.wait(), 3);
    // The second wait returns the same 3: the status is kept once the child has been collected.
    EXPECT_EQ(process.wait(), 3);
}

TEST_F(ProcessTest, ArgumentsArriveAsAVectorNeverThroughAShell)
{
    // The script prints the argument count and then each argument in brackets, so any splitting or
    // shell interpretation would change the count or the pieces.
    const QByteArray echo = script("args", "echo \"$#\"\nfor a in \"$@\"; do echo \"[$a]\"; done\n");
    {
        Process none(echo, {});
        EXPECT_EQ(none.readStdout(), "0\n");
    }
    ProcessArguments arguments;
    // addArgument returns the arguments, so calls chain. The shell characters arrive as one
    // bracketed argument.
    addArgument(addArgument(arguments, "-n"), "a b; rm -rf $HOME");
    Process two(echo, arguments);
    EXPECT_EQ(two.readStdout(), "2\n[-n]\n[a b; rm -rf $HOME]\n");
    EXPECT_EQ(two.wait(), 0);
}

TEST_F(ProcessTest, KilledChildReportsMinusOne)
{
    Process process(script("selfkill", "kill -9 $$\n"), {});
    // A child ended by a signal reports -1, not an exit code.
    EXPECT_EQ(process.wait(), -1);
}

TEST_F(ProcessTest, ChildWaitingForInputEndsWhenTheInputCloses)
{
    {
        Process process(script("cat", "exec cat\n"), {});
        process.writeString("hello");
        // Without closing the input, cat would never see its end, and readStdout would wait for
        // output that never ends.
        process.closeStdin();
        EXPECT_EQ(process.readStdout(), "hello");
        EXPECT_EQ(process.wait(), 0);
    }
    Process waiting(script("read", "read line\nexit 4\n"), {});
    // The script reaches exit 4 only if its read meets end of input, although nothing was written
    // and closeStdin was never called.
    EXPECT_EQ(waiting.wait(), 4);
}

TEST_F(ProcessTest, ProgramThatCannotRunEndsWith127)
{
    Process process(QByteArray::fromStdString(m_dir + "/does-not-exist"), {});
    // Starting counts as successful even for a missing file; the failure shows only in the status
    // 127.
    ASSERT_TRUE(process.isStarted());
    EXPECT_EQ(process.readStdout(), "");
    EXPECT_EQ(process.wait(), 127);
}

// Far more than a pipe holds, on both outputs: a caller that only waits
// must not leave the child blocked for ever.
TEST_F(ProcessTest, UnreadOutputAndErrorsAreDrained)
{
    // 3000 lines of 40 bytes each put 120 000 bytes on each stream, more than a pipe buffers, so
    // wait must read both while it waits.
    Process process(script("loud", "i=0\nwhile [ $i -lt 3000 ]; do\n"
                                   "  echo 'a line of forty characters of output...'\n"
                                   "  echo 'a line of forty characters of errors...' >&2\n"
                                   "  i=$((i+1))\ndone\nexit 5\n"),
                    {});
    EXPECT_EQ(process.wait(), 5);
}

TEST_F(ProcessTest, PipeFeedsInputAndCollectsOutput)
{
    QByteArray input;
    for (int i = 0; i < 2000; ++i)
        input += "line " + QByteArray::number(i) + "\n";
    {
        QBuffer in(&input);
        in.open(QIODevice::ReadOnly);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        Process process(script("upper", "exec tr a-z A-Z\n"), {});
        // pipe writes the input and reads the output together, so tr is fed and drained at once;
        // the 18 890 input bytes come back upper-cased.
        process.pipe(&in, &out);
        EXPECT_EQ(out.data(), input.toUpper());
        EXPECT_EQ(process.wait(), 0);
    }
    {
        QBuffer in(&input);
        in.open(QIODevice::ReadOnly);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        Process process(script("upper2", "exec tr a-z A-Z\n"), {});
        process.pipe(&in, &out, 10);
        EXPECT_EQ(out.data(), "LINE 0\nLIN");
    }
    {
        QBuffer in(&input);
        in.open(QIODevice::ReadOnly);
        Process process(script("count", "exec wc -c\n"), {});
        process.writeStream(&in, 300);
        process.closeStdin();
        // trimmed drops the newline and padding that wc prints around the count.
        EXPECT_EQ(process.readStdout().trimmed(), "300");
    }
}

TEST_F(ProcessTest, WritingToAChildThatLeftDoesNotEndTheProgram)
{
    Process process(script("gone", "exit 0\n"), {});
    EXPECT_EQ(process.readStdout(), "");
    // The child has already exited, so this write goes to a pipe with no reader, which by default
    // raises SIGPIPE in the writer.
    process.writeString(QByteArray(100000, 'x'));
    EXPECT_EQ(process.wait(), 0);
}

TEST_F(ProcessTest, BareNamesRunTheSimulatedBoardsStandIns)
{
    fs::create_directories(m_dir + "/board/bin");
    const std::string path = m_dir + "/board/bin/ifconfig";
    std::ofstream(path) << "#!/bin/sh\necho \"stand-in $1\"\n";
    chmod(path.c_str(), 0755);
    setenv("INSTRUMENTS_SIMBOARD", (m_dir + "/board").c_str(), 1);
    // The unit's own build runs the system's programs: never its reboot.
    if (!SystemPath::isSimulated())
        GTEST_SKIP() << "built without the simulated board";
    ProcessArguments arguments;
    Process process("ifconfig", addArgument(arguments, "eth0"));
    EXPECT_EQ(process.readStdout(), "stand-in eth0\n");
    EXPECT_EQ(process.wait(), 0);
    // reboot is absent from the board's bin folder, so it cannot be found and ends with 127.
    Process missing("reboot", {});
    EXPECT_EQ(missing.wait(), 127); // never the host's program
}

TEST(ProcessWithoutChild, WaitReportsMinusOne)
{
    // A descriptor limit of three makes the pipes fail: no child, no exit.
    struct rlimit old;
    getrlimit(RLIMIT_NOFILE, &old);
    struct rlimit tight = old;
    tight.rlim_cur = 3;
    // With a limit of three, the standard descriptors already use every slot, so creating the
    // pipes fails.
    setrlimit(RLIMIT_NOFILE, &tight);
    {
        Process process("true", {});
        // The limit is restored right after the failed start, so the checks and the rest of the
        // suite run with the old limit.
        setrlimit(RLIMIT_NOFILE, &old);
        EXPECT_FALSE(process.isStarted());
        EXPECT_EQ(process.readStdout(), "");
        EXPECT_EQ(process.wait(), -1);
    }
}

// finish() collects both outputs and the status in time, and kills a child
// that outlives its time, also one that keeps its pipes open.
TEST_F(ProcessTest, FinishCollectsOutputsOrKillsAtTheDeadline)
{
    Process quick(script("quick", "echo out; echo err >&2; exit 4\n"), {});
    QByteArray out;
    QByteArray err;
    EXPECT_TRUE(quick.finish(5000, &out, &err));
    EXPECT_EQ(out, QByteArray("out\n"));
    EXPECT_EQ(err, QByteArray("err\n"));
    EXPECT_EQ(quick.wait(), 4);

    // What it wrote before its deadline is collected: the deadline starts
    // once it has written it (and then made the file), however slowly a
    // loaded machine starts it.
    const std::string started = m_dir + "/started";
    // exec replaces the shell with sleep, which then holds the pipes. The file is made only after
    // the echo, so the output already exists when the wait below ends.
    Process slow(script("slow", "echo started; : > '" + started + "'; exec sleep 30\n"), {});
    ASSERT_TRUE(waitFor([&started] { return fs::exists(started); }));
    QElapsedTimer clock;
    clock.start();
    out.clear();
    // A null error buffer leaves the errors uncollected. finish returns false at the deadline and
    // kills the child, so the elapsed time stays far below sleep's 30 seconds and wait reports -1.
    EXPECT_FALSE(slow.finish(200, &out, nullptr));
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(out, QByteArray("started\n"));
    EXPECT_EQ(slow.wait(), -1);
}
