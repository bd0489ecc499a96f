// The running meter's web server answers while the frame loop waits for the
// vertical blank, not only between frames, and the frames keep their rate
// meanwhile: one GUI thread serves both.
#include "runningmeterfixture.h"
#include "webclientrequest.h"
#include "support/loopbackport.h"
#include "support/programrun.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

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

    // The frame rate the program measured last (every 180 frames), from its
    // hardware page; 0 when the page has none.
    double measuredFrameRate()
    {
        const QByteArray page = QByteArray::fromBase64(client({"get", "/hardwareinfo"})["body"].toString().toLatin1());
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("fps: *([0-9.]+) Hz")).match(QString::fromLatin1(page));
        return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
    }

    int m_port = 0;
};

// Clients that ask again as soon as they are answered. Served only between
// frames, a request waits through several frames (accepting, reading and
// answering each take a pass of the event loop, and each pass waits for a
// frame); served while the frames wait for their blank, it is answered
// within a frame. The rates are the program's own measurements over 180
// frames: one drawn before the clients came, one drawn while they asked.
TEST_F(WebWhileFrames, RequestsAreAnsweredWithinAFrameWhileTheFramesKeepTheirRate)
{
    auto child = start();
    ASSERT_TRUE(child->waitForOutput("Starting application.", startSeconds)) << child->output();
    ASSERT_TRUE(waitFor([this] { return accepts(m_port); })) << child->output();
    // The rate without clients: a measurement that began after the first,
    // which holds the start-up's frames.
    double firstRate = 0.0;
    ASSERT_TRUE(waitFor([&] { return (firstRate = measuredFrameRate()) > 0.0; })) << child->output();
    double quietRate = 0.0;
    ASSERT_TRUE(waitFor([&] {
        quietRate = measuredFrameRate();
        return quietRate != firstRate;
    })) << child->output();
    // Long enough that a whole measurement of 180 frames falls inside it.
    const QJsonObject asked = client({"rate", "4", "8", "/info"});
    const double frameRate = measuredFrameRate();
    const double medianMs = asked["medianMs"].toDouble();
    std::printf("4 clients: %.0f answers a second, median %.1f ms; %.2f frames a second (%.2f without clients)\n",
                asked["perSecond"].toDouble(), medianMs, frameRate, quietRate);
    // The unit's rate is 57.7 to 60 Hz, and the clients cost it little: a
    // loaded machine under the sanitizers keeps about 55 Hz with or without
    // them. A machine busy with more than the meter and its clients slows
    // both measurements alike, and the clients' own processes take their
    // share of its processors.
    EXPECT_GT(frameRate, 0.75 * quietRate);
    ASSERT_GT(frameRate, 0.0);
    EXPECT_GT(asked["perSecond"].toDouble(), 0.0);
    // Served only between frames, half the requests wait five frames or
    // more (86 ms at 58 Hz when measured); served while the frames wait,
    // they wait well under one frame on a quiet machine. Two frames leave
    // room for a loaded machine under the sanitizers (26 ms seen at 52 Hz,
    // with the whole suite running beside it) and still tell the two apart.
    EXPECT_LT(medianMs, 2 * 1000.0 / frameRate) << "a request waits longer than two frames";
    child->write("q\n");
    EXPECT_EQ(child->waitForExit(endSeconds), 0) << child->output();
}

} // namespace
