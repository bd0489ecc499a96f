// The running meter's web server answers while the frame loop waits for the
// vertical blank, not only between frames, and the frames keep their rate
// meanwhile: one GUI thread serves both.
#include "hardwarepage.h"
#include "runningmeterfixture.h"
#include "webclientrequest.h"
#include "support/loopbackport.h"
#include "support/programrun.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>

namespace {


class WebWhileFrames : public RunningMeterFixture
{
protected:
    void SetUp() override
    {
        RunningMeterFixture::SetUp();
        std::filesystem::copy(TEST_SOURCE_DIR "/device/app/webinterface", appPath("webinterface"));
        m_port = freePort();
        ASSERT_GT(m_port, 0);
        m_knobs += "web.port=" + std::to_string(m_port) + "\n";
    }

    QJsonObject client(const std::vector<std::string> &arguments) { return webClientRequest(m_port, arguments); }

    // `clients` clients (threads of one client program) asking for /info
    // over and over for `seconds`, at the lowest priority or at the
    // meter's: the client's report.
    QJsonObject rate(int clients, bool lowestPriority, int seconds)
    {
        std::vector<std::string> args{ClientScript, std::to_string(m_port), "rate", std::to_string(clients),
                                      std::to_string(seconds), "/info"};
        std::string launcher = PythonProgram;
        if (lowestPriority) {
            args.insert(args.begin(), {"-n", "19", PythonProgram});
            launcher = "/usr/bin/nice";
        }
        const ProgramResult run = runProgram(launcher, args);
        EXPECT_EQ(run.status, 0) << run.err;
        return QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    }

    // The frame rate the program measured last (every 180 frames), from its
    // hardware page; 0 when the page has none.
    double measuredFrameRate()
    {
        return frameRateOnHardwarePage(
            QByteArray::fromBase64(client({"get", "/hardwareinfo"})["body"].toString().toLatin1()));
    }

    // The program's measurement after the one read last: once the program
    // has shown as many frames as a measurement counts, one has ended since
    // (where the frames keep the blanks' pace exactly, its rate repeats the
    // one before, so that a change of the rate cannot tell).
    double nextFrameRate()
    {
        EXPECT_TRUE(waitForShownFrames(boardPath(""), 180));
        return measuredFrameRate();
    }

    int m_port = 0;
};

// Clients that ask again as soon as they are answered. Served only between
// frames, a request waits through several frames (accepting, reading and
// answering each take a pass of the event loop, and each pass waits for a
// frame); served while the frames wait for their blank, it is answered
// within a frame. The frame rates are the program's own measurements over
// 180 frames: one drawn while clients asked, and one before and one after,
// drawn without them.
TEST_F(WebWhileFrames, RequestsAreAnsweredWithinAFrameWhileTheFramesKeepTheirRate)
{
    auto child = start();
    ASSERT_TRUE(child->waitForOutput("Starting application.", startSeconds)) << child->output();
    ASSERT_TRUE(waitFor([this] { return accepts(m_port); })) << child->output();
    // The first measurement holds the start-up's frames.
    ASSERT_TRUE(waitFor([&] { return measuredFrameRate() > 0.0; })) << child->output();
    const double before = nextFrameRate();
    // Long enough that a whole measurement of 180 frames falls inside it.
    // These clients run at the lowest priority: on the unit they are other
    // machines, and here their own work would take the processors from the
    // meter's frames.
    const QJsonObject crowd = rate(4, true, 8);
    const double frameRate = measuredFrameRate();
    // The measurement under way when the clients stopped holds some of
    // their frames.
    nextFrameRate();
    const double after = nextFrameRate();
    std::printf("4 clients at the lowest priority: %.0f answers a second; %.2f frames a second (%.2f before, "
                "%.2f after)\n",
                crowd["perSecond"].toDouble(), frameRate, before, after);
    // The unit's rate is 57.7 to 60 Hz, and the clients cost it little: a
    // loaded machine under the sanitizers keeps about 55 Hz with or without
    // them. A machine busy beside the meter slows the measurements alike
    // (30 Hz seen on two cores with the suite beside it).
    EXPECT_GT(frameRate, 0.75 * std::min(before, after));
    EXPECT_GT(crowd["perSecond"].toDouble(), 0.0);

    // The time each request takes, for a client that gets the processors as
    // the meter does: one, whose requests wait for no other thread of the
    // client program.
    const QJsonObject asked = rate(1, false, 4);
    const double frameMs = 1000.0 / measuredFrameRate();
    std::printf("1 client: %.0f answers a second, median %.1f ms, shortest %.1f ms; a frame %.1f ms\n",
                asked["perSecond"].toDouble(), asked["medianMs"].toDouble(), asked["fastestMs"].toDouble(), frameMs);
    // Served only between frames, a request waits for a frame at each of
    // its three passes of the event loop (accepting, reading, answering):
    // half of them waited five frames or more (86 ms at 58 Hz when
    // measured, four clients asking), and none can be answered within a
    // frame. Served while the frames wait, they are answered well within
    // one frame (a median of 4.5 ms, a quarter of a frame, for four
    // clients); a loaded machine adds the delays of the client's own
    // process to most of them (the median of four clients reached 2.9
    // frames with the suite beside it on two cores), but some still come
    // through at once.
    EXPECT_LT(asked["fastestMs"].toDouble(), frameMs) << "no request is answered within a frame";
    child->write("q\n");
    EXPECT_EQ(child->waitForExit(endSeconds), 0) << child->output();
}

} // namespace
