// The meter left running: its frame loop, its menus opened and closed by
// touches and its web server answering all the while, its resident memory
// levels off instead of growing with the time it runs.
#include "runningmeterfixture.h"
#include "webclientrequest.h"
#include "support/loopbackport.h"
#include "support/programrun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {


// Taps of the upright portrait screen: the main menu and one of its pages
// opened and closed again, over and over.
const RunningMeterFixture::Tap presetManagement{136, 81};

// Seconds of the run after the measuring screen came up: a first part in
// which caches fill, then two halves whose growth is compared. Under the
// sanitizers, with the web server answering hundreds of requests a second,
// the allocator's caches take about 15 s to fill (an optimised build levels
// off at about +1.8 MB within 35 s of such clients).
const int settleSeconds = 16;
const int halfSeconds = 22;

// The resident memory of a process in kB; 0 when it has ended.
long residentKb(pid_t pid)
{
    std::istringstream status(readFile("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

class LongRunningMeter : public RunningMeterFixture
{
protected:
    void SetUp() override
    {
        RunningMeterFixture::SetUp();
        std::filesystem::copy(TEST_SOURCE_DIR "/device/app/webinterface", appPath("webinterface"));
        writeFile(root() + "/configfs/global.xml",
                  "<GlobalConfig>\n\t<ControlbarMode>ControlbarModePermanent</ControlbarMode>\n</GlobalConfig>\n");
        m_port = freePort();
        ASSERT_GT(m_port, 0);
        m_knobs += "web.port=" + std::to_string(m_port) + "\n";
    }

    // One client asking for `path` over and over for `seconds`.
    std::thread requests(const std::string &path, int seconds)
    {
        return std::thread([this, path, seconds] {
            const ProgramResult result = runProgram(
                PythonProgram, {ClientScript, std::to_string(m_port), "rate", "1", std::to_string(seconds), path});
            EXPECT_EQ(result.status, 0) << path << ": " << result.err;
            std::printf("%s: %s", path.c_str(), result.out.c_str());
        });
    }

    int m_port = 0;
};

TEST_F(LongRunningMeter, ResidentMemoryLevelsOffThroughFramesMenusAndWebRequests)
{
    const int seconds = settleSeconds + 2 * halfSeconds;
    std::vector<Tap> taps;
    // The taps start two seconds in, one a second.
    for (int tapped = 0; tapped + 4 < seconds; tapped += 4)
        taps.insert(taps.end(), {MenuKey, presetManagement, BackKey, BackKey});
    scriptTaps(taps);
    // AddressSanitizer holds freed blocks back (256 MB by default) before it
    // uses them again, which reads as growth however steady the program is:
    // the meter's quarantine is kept small. Leak checks stay on.
    const char *sanitizer = std::getenv("ASAN_OPTIONS");
    auto child = start({"DISPLAY=", "WAYLAND_DISPLAY=",
                        "ASAN_OPTIONS=" + std::string(sanitizer ? sanitizer : "") + ":quarantine_size_mb=1"});
    ASSERT_TRUE(child->waitForOutput("Starting application.", startSeconds)) << child->output();
    ASSERT_TRUE(waitFor([this] { return accepts(m_port); })) << child->output();
    std::vector<std::thread> clients;
    for (const char *path : {"/info", "/screenshot", "/hardwareinfo", "/get?key=version"})
        clients.push_back(requests(path, seconds));
    // A sample every tenth of a second of the clients' time, by the clock:
    // on a loaded machine a sample may come late, and it counts for the
    // time it was taken.
    struct Sample
    {
        double second;
        long kb;
    };
    std::vector<Sample> samples;
    const auto started = std::chrono::steady_clock::now();
    for (;;) {
        const double second = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (second >= seconds)
            break;
        samples.push_back({second, residentKb(child->pid())});
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (std::thread &client : clients)
        client.join();
    child->write("q\n");
    EXPECT_EQ(child->waitForExit(endSeconds), 0) << child->output();
    // The highest level of each part: the first half may still fill caches
    // (pages, pictures, connections seen for the first time); the second
    // adds at most 2 MB (about 90 kB a second: a leak of one web request's
    // text or a frame's picture each second shows), or less than half of
    // what the first half added.
    auto highest = [&samples](int from, int to) {
        long kb = 0;
        for (const Sample &sample : samples) {
            if (sample.second >= from && sample.second < to)
                kb = std::max(kb, sample.kb);
        }
        return kb;
    };
    const long settled = highest(0, settleSeconds);
    const long firstHalf = highest(settleSeconds, settleSeconds + halfSeconds);
    const long secondHalf = highest(settleSeconds + halfSeconds, seconds);
    std::ostringstream series;
    for (size_t i = 0; i < samples.size(); i += 10)
        series << samples[i].kb << ' ';
    std::printf("resident memory of the meter: %ld kB settled, %ld kB first half, %ld kB second half\n", settled,
                firstHalf, secondHalf);
    EXPECT_LE(secondHalf - firstHalf, std::max((firstHalf - settled) / 2, 2048L))
        << "kB each second: " << series.str();
}

} // namespace
