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

    // A page with no title: the unit's message or question page. A page
    // with a title has dark letters in its title's field.
    static bool untitledPageShown(const QImage &shot)
    {
        if (!menuShown(shot))
            return false;
        for (int y = 12; y < 23; ++y) {
            for (int x = 10; x < 80; ++x) {
                if (qGray(shot.pixel(x, y)) < 100)
                    return false;
            }
        }
        return true;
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

// The unit starts with its factory preset. A change to it is kept under a
// new name, and the screen says so before the menu closes. The screen then
// turned by the System menu, the restart leaves the upright preset in the
// upright folder only: the lying screen's folder gets no copy of it.
TEST_F(RestartLoopTest, AnEditedFactoryPresetIsNamedOnScreenAndStaysUprightThroughARotation)
{
    m_loop = start(true);
    ASSERT_TRUE(m_loop->waitForOutput("Starting application.", startSeconds)) << m_loop->output();
    ASSERT_NE(m_loop->output().find("0_ANALOG_TO_SPDIF"), std::string::npos) << m_loop->output();

    // Edit Instrument on the key bar; on the programme meter's page a peak
    // hold of 1 s; Save.
    tap(40, 440);
    ASSERT_TRUE(waitFor([this] { return menuShown(screenshot()); })) << m_loop->output();
    const struct
    {
        int x, y;
    } peakHold[] = {{211, 131}, {192, 240}, {41, 454}};
    for (const auto &point : peakHold)
        tapAndWaitForChange(point.x, point.y);
    ASSERT_TRUE(m_loop->waitForOutput("0_ANALOG_TO_SPDIF is a factory preset and stays as shipped: the changes are "
                                      "saved as P-01",
                                      programStateSeconds))
        << m_loop->output();
    // The message page, not the measuring screen; its OK closes it.
    EXPECT_TRUE(waitFor([this] { return untitledPageShown(screenshot()); })) << "no page says where the changes are";
    tapAndWaitForChange(104, 454);
    EXPECT_TRUE(waitFor([this] { return !menuShown(screenshot()); }));
    EXPECT_TRUE(std::filesystem::exists(devicePath("configfs/kv5v/preset/P-01.XML")));

    // Menu, System, Special, the screen's rotation off, Save, and Save on
    // the page that says the change needs a restart.
    tap(168, 448);
    ASSERT_TRUE(waitFor([this] { return menuShown(screenshot()); })) << m_loop->output();
    const struct
    {
        int x, y;
    } rotation[] = {{136, 62}, {236, 423}, {135, 61}, {192, 240}, {41, 454}};
    for (const auto &point : rotation)
        tapAndWaitForChange(point.x, point.y);
    tap(41, 454);
    ASSERT_TRUE(waitForCount(started, 2)) << m_loop->output();
    EXPECT_TRUE(std::filesystem::exists(devicePath("configfs/kv5v/preset/P-01.XML")));
    EXPECT_FALSE(std::filesystem::exists(devicePath("configfs/kv5h/preset/P-01.XML")))
        << "the upright preset was written for the lying screen";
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
