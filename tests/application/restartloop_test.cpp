// The run script's loop around the meter: a meter that ends itself for a
// restart or a reboot is started again, as the unit's start script does;
// "q" ends the meter and the loop.
#include "runningmeterfixture.h"
#include "webclientrequest.h"

#include "support/loopbackport.h"

#include <chrono>
#include <thread>

namespace {

const char *const loopScript = TEST_SOURCE_DIR "/scripts/restartloop.sh";

// How often `text` stands in `output`.
int occurrences(const std::string &output, const std::string &text)
{
    int count = 0;
    for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + text.size()))
        ++count;
    return count;
}

class RestartLoopTest : public RunningMeterFixture
{
protected:
    // Waits until the loop's output holds `text` `count` times.
    bool waitForCount(ChildProcess &loop, const std::string &text, int count, double seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (occurrences(loop.output(), text) < count) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    bool waitForWebServer(int port, double seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!accepts(port)) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }
};

TEST_F(RestartLoopTest, AMeterThatEndsForARebootIsStartedAgainAndQEndsTheLoop)
{
    const int port = freePort();
    ASSERT_GT(port, 0);
    m_knobs += "web.port=" + std::to_string(port) + "\n";
    writeKnobs("spi.log=0\ni2c.log=0\n" + m_knobs);
    ChildProcess loop("/bin/bash", {loopScript, program, "instruments"}, m_dir, appPath("bin"),
                      {"DISPLAY=", "WAYLAND_DISPLAY="});
    const std::string started = "Initialization finished.";
    ASSERT_TRUE(loop.waitForOutput(started, startSeconds)) << loop.output();
    ASSERT_TRUE(waitForWebServer(port, startSeconds)) << loop.output();

    // The web page's reboot: on the unit the device comes up again with the
    // meter; here the loop starts it again.
    EXPECT_EQ(webClientRequest(port, {"get", "/reboot"})["status"].toInt(), 200);
    ASSERT_TRUE(waitForCount(loop, started, 2, startSeconds + endSeconds)) << loop.output();
    EXPECT_EQ(occurrences(loop.output(), "starting it again"), 1) << loop.output();

    // "q" leaves no exit marker: the loop ends with the meter's status.
    loop.write("q\n");
    EXPECT_EQ(loop.waitForExit(endSeconds), 0) << loop.output();
    EXPECT_EQ(occurrences(loop.output(), started), 2) << loop.output();
    EXPECT_FALSE(std::filesystem::exists(boardPath("tmp/instruments-exit")));
}

TEST_F(RestartLoopTest, AFailedStartEndsTheLoopWithItsStatus)
{
    // No signal-processor images: the start fails and nothing is started again.
    std::filesystem::remove_all(appPath("dsp"));
    writeKnobs("spi.log=0\ni2c.log=0\n" + m_knobs);
    ChildProcess loop("/bin/bash", {loopScript, program, "instruments"}, m_dir, appPath("bin"),
                      {"DISPLAY=", "WAYLAND_DISPLAY="});
    const int status = loop.waitForExit(startSeconds);
    EXPECT_NE(status, 0) << loop.output();
    EXPECT_NE(status, -1) << loop.output();
    EXPECT_EQ(occurrences(loop.output(), "starting it again"), 0) << loop.output();
}

} // namespace
