#include "application/commandthread.h"
#include "application/fpgaservices.h"
#include "application/hardwareservices.h"
#include "support/corefixture.h"

#include <QCoreApplication>
#include <QEvent>

#include <unistd.h>

namespace {

class CommandThreadTest : public CoreFixture
{
protected:
    // The two printouts the commands ask for, logged.
    struct Routing : FpgaServices
    {
        explicit Routing(std::vector<std::string> &log) : m_log(log) {}
        void printRouting() override { m_log.push_back("routing"); }
        std::vector<std::string> &m_log;
    };
    struct Environment : HardwareServices
    {
        explicit Environment(std::vector<std::string> &log) : m_log(log) {}
        void envPrintAll() override { m_log.push_back("environment"); }
        std::vector<std::string> &m_log;
    };

    // Takes the queued calls posted to the application object and drops
    // them, so that a quit the thread asked for is seen without running the
    // event loop (and without a guard timer racing it on a busy machine).
    struct QueuedCalls : QObject
    {
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (watched != QCoreApplication::instance() || event->type() != QEvent::MetaCall)
                return false;
            ++count;
            return true;
        }
        int count = 0;
    };

    // Runs the command thread on `input` as its standard input; true when
    // it asked the application's event loop to quit.
    bool run(const std::string &input)
    {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        EXPECT_EQ(write(fds[1], input.data(), input.size()), ssize_t(input.size()));
        close(fds[1]);
        FpgaServices::install(&m_routing);
        HardwareServices::install(&m_environment);
        CommandThread thread(fds[0]);
        thread.start();
        EXPECT_TRUE(thread.wait(5000));
        close(fds[0]);
        // The thread has ended, so whatever it asked of the GUI thread is
        // posted already.
        QueuedCalls calls;
        QCoreApplication::instance()->installEventFilter(&calls);
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
        QCoreApplication::instance()->removeEventFilter(&calls);
        return calls.count > 0;
    }

    Routing m_routing{m_log};
    Environment m_environment{m_log};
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
