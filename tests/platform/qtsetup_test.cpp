/*
 * Checks QtSetup. prepare chooses the offscreen platform only when QT_QPA_PLATFORM is unset, and
 * it routes Qt messages to standard output, with a fatal one ending the process with status 1.
 * pinFont makes DejaVu Sans the font of a running QGuiApplication. The fixture restores the
 * platform variable and the default message handler after each test.
 */
#include "platform/qws/qtsetup.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

class QtSetupTest : public ::testing::Test
{
protected:
    // Keeps whether the variable was set apart from its value, so an empty value is put back
    // rather than unset.
    void SetUp() override
    {
        const char *platform = std::getenv("QT_QPA_PLATFORM");
        m_platform = platform ? platform : "";
        m_hadPlatform = platform != nullptr;
    }
    void TearDown() override
    {
        // Passing nullptr reinstates Qt's default handler in place of the one prepare installed.
        qInstallMessageHandler(nullptr);
        if (m_hadPlatform)
            setenv("QT_QPA_PLATFORM", m_platform.c_str(), 1);
        else
            unsetenv("QT_QPA_PLATFORM");
    }
    std::string m_platform;
    bool m_hadPlatform = false;
};

TEST_F(QtSetupTest, OffscreenUnlessAPlatformIsGiven)
{
    unsetenv("QT_QPA_PLATFORM");
    QtSetup::prepare();
    EXPECT_STREQ(std::getenv("QT_QPA_PLATFORM"), "offscreen");
    setenv("QT_QPA_PLATFORM", "minimal", 1);
    QtSetup::prepare();
    EXPECT_STREQ(std::getenv("QT_QPA_PLATFORM"), "minimal");
}

TEST_F(QtSetupTest, MessagesGoToStandardOutput)
{
    QtSetup::prepare();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Messages come out as formatted, each with one newline and no level prefix.
    qDebug("lade %s", "\"pleasewait.png\"");
    qWarning("warning: Dsp::boot: %d", 7);
    qCritical("critical");
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "lade \"pleasewait.png\"\nwarning: Dsp::boot: 7\ncritical\n");
    EXPECT_EQ(err, "");
}

// A fatal message is printed on standard output and ends the process with
// status 1. The death test's matcher reads standard error, so inside the child
// standard output goes there and standard error goes nowhere.
TEST_F(QtSetupTest, FatalMessageEndsWithStatusOne)
{
    // The threadsafe style re-runs the test binary for the child instead of forking the running
    // process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const int nowhere = open("/dev/null", O_WRONLY);
            dup2(2, 1);
            dup2(nowhere, 2);
            QtSetup::prepare();
            qFatal("can't open file %s", "BASISA.PBL");
        },
        testing::ExitedWithCode(1), "can't open file BASISA.PBL\n");
}

TEST_F(QtSetupTest, DejaVuSansIsTheApplicationFont)
{
    QtSetup::prepare();
    // QGuiApplication keeps references to argc and argv, so they are static to outlive app.
    static int argc = 1;
    static char name[] = "test";
    static char *argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    ASSERT_TRUE(QtSetup::pinFont());
    EXPECT_EQ(QGuiApplication::font().family(), QString("DejaVu Sans"));
    EXPECT_EQ(QFontInfo(QGuiApplication::font()).family(), QString("DejaVu Sans"));
    QFont bold = QGuiApplication::font();
    bold.setBold(true);
    EXPECT_EQ(QFontInfo(bold).family(), QString("DejaVu Sans"));
}

} // namespace
