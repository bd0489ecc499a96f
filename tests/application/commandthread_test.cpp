#include "application/commandthread.h"
#include "support/corefixture.h"

#include <QTimer>

#include <unistd.h>

namespace {

class CommandThreadTest : public CoreFixture
{
protected:
    // Runs the command thread on `input` as its standard input; true when
    // the application's event loop was asked to quit.
    bool run(const std::string &input)
    {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        EXPECT_EQ(write(fds[1], input.data(), input.size()), ssize_t(input.size()));
        close(fds[1]);
        coreServices().printRouting = [this] { m_log.push_back("routing"); };
        coreServices().envPrintAll = [this] { m_log.push_back("environment"); };
        CommandThread thread(fds[0]);
        thread.start();
        EXPECT_TRUE(thread.wait(5000));
        close(fds[0]);
        // The thread has ended, so a quit request is already posted and ends
        // the loop before the guard fires.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(20);
        return QCoreApplication::exec() == 0;
    }
};

} // namespace

TEST_F(CommandThreadTest, OnlyAnExactQQuitsAndNothingIsReadAfterIt)
{
    EXPECT_TRUE(run("Q\n q\nquit\nd\ne\nd\nq\ne\nd\n"));
    EXPECT_EQ(m_log, (std::vector<std::string>{"routing", "environment", "routing"}));
}

TEST_F(CommandThreadTest, EndOfInputEndsTheThreadWithoutQuitting)
{
    EXPECT_FALSE(run("e\nx"));
    EXPECT_EQ(m_log, (std::vector<std::string>{"environment"}));
    EXPECT_FALSE(run(""));
}

TEST_F(CommandThreadTest, AThreadWaitingOnAnIdleConsoleStopsWhenAsked)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    CommandThread thread(fds[0]);
    thread.start();
    thread.requestInterruption();
    EXPECT_TRUE(thread.wait(5000));
    close(fds[0]);
    close(fds[1]);
}
