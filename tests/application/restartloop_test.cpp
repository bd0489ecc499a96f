// The run script's loop around the meter, on the device folder as the run
// script assembles it: a meter that ends itself for a restart (a saved
// language) or a reboot (the web page's) is started again, as the unit's
// start script does; "q" ends the meter and the loop.
#include "assembleddevicefixture.h"
#include "webclientrequest.h"

namespace {

// How often `text` stands in `output`.
int occurrences(const std::string &output, const std::string &text)
{
    int count = 0;
    for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + text.size()))
        ++count;
    return count;
}

const std::string started = "Initialization finished.";

class RestartLoopTest : public AssembledDeviceFixture
{
protected:
    void TearDown() override
    {
        // A loop still running ends with its meter.
        if (m_loop) {
            m_loop->write("q\n");
            m_loop->waitForExit(endSeconds);
        }
    }

    // A menu page is light grey in the middle and where its Cancel key lies;
    // the measuring screen's Menu key is dark there.
    static bool menuShown(const QImage &shot)
    {
        return !shot.isNull() && qGray(shot.pixel(136, 300)) > 180 && qGray(shot.pixel(168, 448)) > 180;
    }

    // A touch on a menu page, and the page it opens: the screen changes.
    void tapAndWaitForChange(int x, int y)
    {
        const QImage before = screenshot();
        tap(x, y);
        EXPECT_TRUE(waitFor([&] { return screenshot() != before; })) << "no change after the touch at " << x << ", "
                                                                    << y;
    }

    // Until the loop's output holds `text` `count` times.
    bool waitForCount(const std::string &text, int count)
    {
        return waitFor([&] { return occurrences(m_loop->output(), text) >= count; });
    }

    std::unique_ptr<ChildProcess> m_loop;
};

TEST_F(RestartLoopTest, ALanguageSaveAndTheWebPagesRebootStartTheMeterAgain)
{
    m_loop = start(true);
    ASSERT_TRUE(m_loop->waitForOutput("Starting application.", startSeconds)) << m_loop->output();

    // On the measuring screen Menu; then System, Language, "deutsch" and
    // Save, each once the page before it is up; then Save on the page that
    // says the change needs a restart.
    tap(168, 448);
    ASSERT_TRUE(waitFor([this] { return menuShown(screenshot()); })) << m_loop->output();
    const struct
    {
        int x, y;
    } taps[] = {{136, 62}, {182, 146}, {192, 240}, {41, 454}};
    for (const auto &point : taps)
        tapAndWaitForChange(point.x, point.y);
    tap(41, 454);
    ASSERT_TRUE(waitForCount(started, 2)) << m_loop->output();
    std::string output = m_loop->output();
    EXPECT_EQ(occurrences(output, "ending the program for a restart"), 1) << output;
    EXPECT_EQ(occurrences(output, "starting it again"), 1) << output;
    EXPECT_NE(output.find("language file loaded: ../language/de/instruments", output.rfind("starting it again")),
              std::string::npos)
        << output;

    // The web page's reboot: on the unit the device comes up again with the
    // meter; here the loop starts it again.
    ASSERT_TRUE(waitFor([this] { return accepts(m_port); })) << m_loop->output();
    EXPECT_EQ(webClientRequest(m_port, {"get", "/reboot"})["status"].toInt(), 200);
    ASSERT_TRUE(waitForCount(started, 3)) << m_loop->output();
    EXPECT_EQ(occurrences(m_loop->output(), "ending the program for a reboot"), 1) << m_loop->output();

    // "q" leaves no exit marker: the loop ends with the meter's status.
    m_loop->write("q\n");
    EXPECT_EQ(m_loop->waitForExit(endSeconds), 0) << m_loop->output();
    output = m_loop->output();
    EXPECT_EQ(occurrences(output, started), 3) << output;
    EXPECT_EQ(occurrences(output, "starting it again"), 2) << output;
    EXPECT_EQ(output.find("exit marker"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(boardPath("tmp/instruments-exit")));
    m_loop.reset();
}

TEST_F(RestartLoopTest, AFailedStartEndsTheLoopWithItsStatus)
{
    // No signal-processor images: the start fails and nothing is started again.
    std::filesystem::remove_all(appPath("dsp"));
    m_loop = start(true);
    const int status = m_loop->waitForExit(startSeconds);
    EXPECT_NE(status, 0) << m_loop->output();
    EXPECT_NE(status, -1) << m_loop->output();
    EXPECT_EQ(occurrences(m_loop->output(), "starting it again"), 0) << m_loop->output();
    m_loop.reset();
}

} // namespace
