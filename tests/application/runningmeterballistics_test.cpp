// The programme meters of the running meter against tones of known timing
// and level: two stereo groups side by side, the analogue inputs on the DIN
// scale (10 ms, peak hold 2 s, true-peak overs shown) and the AES inputs on
// the digital VU scale. What the meter shows is read over its web server
// (the read-outs) and from the page its display shows (bars, marks and
// lamps); where a test needs the time, a second channel plays a tone that
// rises evenly in dB, so that its own reading on the same page or in the
// same reply tells how far the audio has run.
#include "runningmeterfixture.h"
#include "support/loopbackport.h"
#include "support/tonewave.h"

#include <QElapsedTimer>
#include <QTcpSocket>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

const int analogGroup = 1;
const int aesGroup = 2;
// The analogue converter's full scale in dBu; the DIN scale's 0 dB is +6 dBu.
const double dinZeroDbfs = 6.0 - 24.0;
// The VU scale on digital inputs: 0 VU at -18 dBFS.
const double vuZeroDbfs = -18.0;
// The bars of the DIN meter on the page: rows 35 (+5 dB) to 277, 243 rows
// long; between -20 and 0 dB 32 per mille of it a dB.
const int barTop = 35;
const int barBottom = 277;
const double dinRowsPerDb = 0.032 * (barBottom - barTop + 1);

// The read-outs of a meter's two channels in one reply, dB (NaN: none).
struct ReadOuts
{
    double left;
    double right;
};

class RunningMeterBallistics : public RunningMeterFixture
{
protected:
    void SetUp() override
    {
        RunningMeterFixture::SetUp();
        std::filesystem::copy(TEST_SOURCE_DIR "/device/app/scale", appPath("scale"));
        std::filesystem::create_directories(root() + "/configfs/kv5v/preset");
        std::filesystem::copy_file(TEST_SOURCE_DIR "/tests/application/presets/BALLISTICS.XML",
                                   root() + "/configfs/kv5v/preset/BALLISTICS.XML");
        writeFile(root() + "/configfs/global.xml",
                  "<GlobalConfig>\n\t<StartupPreset>BALLISTICS</StartupPreset>\n</GlobalConfig>\n");
        m_port = freePort();
        ASSERT_GT(m_port, 0);
    }

    // The inputs play the tones: the wave file's first channel on every
    // left input, its second on every right one.
    void play(const ToneWave &tones)
    {
        const std::string file = root() + "/tones.wav";
        tones.write(file);
        m_knobs = "audio.signal=wav\naudio.wav=" + file + "\n";
    }

    // The meter, up with its web server.
    std::unique_ptr<ChildProcess> startMeter()
    {
        m_knobs += "web.port=" + std::to_string(m_port) + "\n";
        auto child = start();
        EXPECT_TRUE(child->waitForOutput("Starting application.", startSeconds)) << child->output();
        EXPECT_TRUE(waitFor([this] { return accepts(m_port); })) << child->output();
        return child;
    }

    void endMeter(std::unique_ptr<ChildProcess> &child)
    {
        child->write("q\n");
        EXPECT_EQ(child->waitForExit(endSeconds), 0) << child->output();
    }

    // The body of a GET, read until the meter ends the connection (an
    // HTTP/1.0 answer is whole then), however long a loaded machine takes;
    // empty when there was no answer.
    QByteArray get(const std::string &path)
    {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(m_port));
        if (!socket.waitForConnected(5000))
            return QByteArray();
        socket.write(QByteArray::fromStdString("GET " + path + " HTTP/1.0\r\n\r\n"));
        QByteArray reply;
        QElapsedTimer timer;
        timer.start();
        while (socket.state() == QAbstractSocket::ConnectedState && timer.elapsed() < programStateSeconds * 1000) {
            socket.waitForReadyRead(100);
            reply += socket.readAll();
        }
        reply += socket.readAll();
        const int body = reply.indexOf("\r\n\r\n");
        return body < 0 || socket.state() == QAbstractSocket::ConnectedState ? QByteArray() : reply.mid(body + 4);
    }

    // The programme meter's read-outs of a group's two channels, both of
    // the same frame; NaN for an empty one.
    ReadOuts readOuts(int group)
    {
        const QByteArray body = get("/AudioGroup/" + std::to_string(group) + "/ProgramMeterInstrument/read");
        const int peak = body.indexOf("<PeakNumeric>");
        double levels[2] = {std::nan(""), std::nan("")};
        int at = peak;
        for (double &level : levels) {
            at = peak < 0 ? -1 : body.indexOf("<Level>", at);
            if (at < 0)
                break;
            at += 7;
            bool ok = false;
            const double value = body.mid(at, body.indexOf('<', at) - at).trimmed().toDouble(&ok);
            if (ok)
                level = value;
        }
        return {levels[0], levels[1]};
    }

    // Columns `columns` (all of them when none is given) of the page the
    // display shows, upright as the portrait unit draws it, each from the
    // top down in the panel's RGB565; none when no page is shown. The
    // number of the page in the frame buffer goes to `number` when given.
    // The upright point (x, y) is the frame buffer's (width - 1 - y, x): a
    // column is a line of the frame buffer, and a test that looks at a few
    // every few milliseconds takes little of the processor from the meter.
    std::vector<std::vector<uint16_t>> shownColumns(std::vector<int> columns = {}, int *number = nullptr)
    {
        std::ifstream shown(boardPath("fb0.shown"));
        int page = -1, width = 0, height = 0;
        shown >> page >> width >> height;
        if (page < 0 || width <= 0 || height <= 0)
            return {};
        if (number)
            *number = page;
        if (columns.empty()) {
            columns.resize(size_t(height));
            std::iota(columns.begin(), columns.end(), 0);
        }
        std::ifstream memory(boardPath("fb0"), std::ios::binary);
        std::vector<std::vector<uint16_t>> read;
        for (int x : columns) {
            std::vector<uint16_t> line(static_cast<size_t>(width));
            memory.seekg((std::streamoff(page) * height + x) * width * 2);
            memory.read(reinterpret_cast<char *>(line.data()), std::streamsize(line.size() * 2));
            if (x < 0 || x >= height || !memory)
                return {};
            read.emplace_back(line.rbegin(), line.rend());
        }
        return read;
    }

    // The whole page the display shows, upright; null when none is shown.
    QImage shownPage()
    {
        const std::vector<std::vector<uint16_t>> columns = shownColumns();
        if (columns.empty())
            return QImage();
        const int width = int(columns.size());
        QImage picture(width, int(columns.front().size()), QImage::Format_RGB16);
        for (int y = 0; y < picture.height(); ++y) {
            auto *line = reinterpret_cast<uint16_t *>(picture.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] = columns[size_t(x)][size_t(y)];
        }
        return picture.convertToFormat(QImage::Format_RGB32);
    }

    int m_port = 0;
};

// The colour of a lit over lamp (red).
bool isLit(QRgb pixel)
{
    return qRed(pixel) - qGreen(pixel) > 60;
}

// The top row of a bar's peak-hold mark: the first row in which the three
// columns `columns[first]` to `columns[first + 2]` (inside the bar, clear of
// its dotted lines) are all white, the marks' colour; -1 when there is none.
int markRow(const std::vector<std::vector<uint16_t>> &columns, size_t first)
{
    const uint16_t white = 0xFFFF;
    for (int y = barTop; y <= barBottom; ++y) {
        if (std::all_of(columns.begin() + first, columns.begin() + first + 3,
                        [&](const std::vector<uint16_t> &column) { return column[size_t(y)] == white; }))
            return y;
    }
    return -1;
}

// The tones of a return or a peak hold, a loop of `loop` seconds: the left
// inputs play a tone at the DIN scale's 0 dB for half a second, then
// nothing; the right inputs, from the moment the left stops, a tone that
// rises evenly from `start` dB by 10 dB a second up to the top of the scale
// (+5 dB), then nothing. The right read-out (or bar) is the clock of the
// left's return.
const double clockRate = 10.0; // dB a second
const double scaleTop = 5.0;

// Rows the clock's bar rises in that many seconds.
int clockRows(double seconds)
{
    return int(std::lround(seconds * clockRate * dinRowsPerDb));
}

ToneWave clockTones(double start, double loop)
{
    const double rise = (scaleTop - start) / clockRate;
    return std::move(ToneWave(2)
                         .tone(0, 0.5, dinZeroDbfs)
                         .silence(0, loop - 0.5)
                         .silence(1, 0.5)
                         .ramp(1, rise, dinZeroDbfs + start, dinZeroDbfs + scaleTop)
                         .silence(1, loop - 0.5 - rise));
}

// The return: the clock passes 0 dB 2 s after the left stopped.
ToneWave returnTones()
{
    return clockTones(-20.0, 6.0);
}

// The time the left read-out takes to fall 20 dB: the slope of a straight
// line through its readings against the clock's.
double returnSeconds(const std::vector<ReadOuts> &seen)
{
    double mx = 0.0, my = 0.0;
    for (const ReadOuts &r : seen) {
        mx += r.right / clockRate;
        my += r.left;
    }
    mx /= double(seen.size());
    my /= double(seen.size());
    double sxy = 0.0, sxx = 0.0;
    for (const ReadOuts &r : seen) {
        sxy += (r.right / clockRate - mx) * (r.left - my);
        sxx += (r.right / clockRate - mx) * (r.right / clockRate - mx);
    }
    return sxx > 0.0 ? 20.0 / -(sxy / sxx) : INFINITY;
}

// The numeric read-out of the DIN meter returns with its bar: 20 dB in 1.5 s
// (the scale's fall-back), read against the clock on the other channel of
// the same reply.
TEST_F(RunningMeterBallistics, TheReadOutReturnsAsTheScaleFallsBack)
{
    play(returnTones());
    auto child = startMeter();
    // The read-outs of one return while the left falls from -2 to -18 dB;
    // the first return may have begun before the first reply.
    std::vector<ReadOuts> seen;
    bool whole = false;
    double previous = -INFINITY; // the last left read-out shown
    std::vector<double> returns; // seconds for 20 dB
    waitFor([&] {
        const ReadOuts r = readOuts(analogGroup);
        if (!std::isfinite(r.left))
            return false;
        if (r.left > previous + 3.0) {
            // The tone again: the return before it is complete.
            if (whole && seen.size() >= 4 && seen.front().left - seen.back().left >= 8.0)
                returns.push_back(returnSeconds(seen));
            whole = !seen.empty() || std::isfinite(previous);
            seen.clear();
        }
        if (r.left <= -2.0 && r.left >= -18.0 && std::isfinite(r.right))
            seen.push_back(r);
        previous = r.left;
        return returns.size() >= 2;
    });
    endMeter(child);
    ASSERT_EQ(returns.size(), 2u) << "returns not seen whole";
    for (double seconds : returns) {
        std::printf("the read-out returns 20 dB in %.2f s\n", seconds);
        EXPECT_NEAR(seconds, 1.5, 0.2);
    }
}

// The peak-hold mark of the DIN meter (2 s) stays at the tone's level until
// the clock on the right has risen for 2 s, and only then falls to the bar.
// The clock starts at -27.5 dB, so that it passes -7.5 dB when the hold
// ends, and 0.75 s either side of it is on the even part of the scale (-20
// to 0 dB): on the last page that shows the mark held, the right bar's mark
// has not passed -7.5 dB by more than 0.75 s of its rise, on the first page
// that shows it fallen, it is within 0.75 s of it. The hold is counted in
// painted frames at the frame rate the meter measured last, over the last
// 180 frames: on a busy machine, whose frame rate wanders from one 180
// frames to the next, a hold lasts up to a quarter more or less than its
// time; a hold of 1 s or 4 s is outside.
// While the screen starts, the view resets its peak holds every frame: a
// release before the clock has begun to rise is not one of a hold. Nor is
// a hold judged that began before the meter had measured its frame rate
// twice (every 180 frames): the first measurement takes in the slow frames
// of its start, and on a busy machine a hold counted at that rate ends far
// too early (one of 2 s after 1.2 s).
//
// Only a release between two pages close together is judged: looked at
// within a short time of each other, and the clock's mark on the second no
// lower and at most 0.15 s of its rise above its mark on the first. A busy
// machine stops this process for seconds at times, and the page it sees
// next may come from after the clock's rise (its mark held at the top or
// falling back), which says nothing of the hold.
TEST_F(RunningMeterBallistics, ThePeakHoldHoldsForItsTime)
{
    // The columns of the left bar's mark, then of the right one's.
    const std::vector<int> markColumns = {43, 60, 65, 96, 115, 120};
    const double clockStart = -27.5;
    const double clockAtRelease = clockStart + 2.0 * clockRate;
    // Two looks this close see pages of one rise of the clock: its mark,
    // falling back after its own hold, comes near -7.5 dB again no sooner
    // than 3 s after the release. The loop of 8 s lets it fall below the
    // next rise's start before that rise begins.
    const qint64 closeLooksMs = 500;
    play(clockTones(clockStart, 8.0));
    auto child = startMeter();
    int held = -1;       // the left mark's row while the tone plays (0 dB)
    int heldRight = -1;  // the right mark's row on the last page the left was held
    int releases = 0;
    int judged = 0;
    int previous = -1;      // the left mark's row on the page before
    qint64 previousMs = 0;  // when that page was seen
    int shown = -1;         // the number of that page in the frame buffer
    int frames = 0;         // the frames seen shown (fewer than were, while this process stood)
    int holdFrame = -1;     // the frames seen when the left was last seen held anew
    const int settledFrames = 2 * 180;
    QElapsedTimer clock;
    clock.start();
    // The pages are looked at more often than frames come (every 5 ms, as
    // waitForFrames does), so that a release is seen within a frame or two.
    eventually(
        [&] {
            int number = -1;
            const std::vector<std::vector<uint16_t>> page = shownColumns(markColumns, &number);
            const qint64 seenMs = clock.elapsed();
            if (page.empty())
                return false;
            frames += number != shown;
            shown = number;
            const int l = markRow(page, 0);
            const int r = markRow(page, 3);
            if (l < 0 || r < 0)
                return false;
            const qint64 gapMs = seenMs - previousMs;
            previousMs = seenMs;
            if (held < 0 || l < held)
                held = l;
            // The clock's row when the hold ends.
            const int releaseRow = held + int(std::lround(-clockAtRelease * dinRowsPerDb));
            if (l <= held + 1) {
                if (previous > held + 1)
                    holdFrame = frames;
                heldRight = r;
            } else if (previous >= 0 && previous <= held + 1 && l > held + 20 && heldRight >= 0
                       && heldRight < held + clockRows(2.0) /* the clock above -20 dB */
                       && holdFrame >= settledFrames) {
                ++releases;
                // Released since the last page: the clock stood between the
                // two right marks then, if the two pages are close.
                if (gapMs <= closeLooksMs && r <= heldRight && heldRight - r <= clockRows(0.15)) {
                    ++judged;
                    std::printf("peak hold released with the clock between rows %d and %d (due at row %d)\n",
                                heldRight, r, releaseRow);
                    EXPECT_GE(heldRight, releaseRow - clockRows(0.75)) << "held too long";
                    EXPECT_LE(r, releaseRow + clockRows(0.75)) << "released too early";
                } else {
                    std::printf("peak hold release not judged: pages %lld ms apart, the clock at rows %d and %d\n",
                                gapMs, heldRight, r);
                }
            }
            previous = l;
            return judged >= 2;
        },
        qint64(programStateSeconds * 1000), 5);
    endMeter(child);
    EXPECT_GE(judged, 2) << releases << " releases seen";
}

// The VU meter on the AES inputs: a 300 ms burst at +2 VU reads 1.9 (99 %),
// a tone that starts overshoots to 2.1 and settles at 2.0.
TEST_F(RunningMeterBallistics, TheVolumeIndicatorReadsBurstsAndOvershoots)
{
    const double plus2 = vuZeroDbfs + 2.0;
    play(ToneWave(2).silence(0, 0.7).tone(0, 0.3, plus2).silence(0, 1.0).tone(1, 1.0, plus2).silence(1, 1.0));
    auto child = startMeter();
    double burst = -INFINITY;
    double overshoot = -INFINITY;
    bool settled = false;
    waitFor([&] {
        const ReadOuts r = readOuts(aesGroup);
        if (std::isfinite(r.left))
            burst = std::max(burst, r.left);
        if (std::isfinite(r.right)) {
            settled = settled || (overshoot >= 2.05 && std::fabs(r.right - 2.0) < 0.01);
            overshoot = std::max(overshoot, r.right);
        }
        return burst >= 1.85 && overshoot >= 2.05 && settled;
    });
    endMeter(child);
    std::printf("a 300 ms burst at +2 VU reads %.1f; a tone that starts reaches %.1f\n", burst, overshoot);
    EXPECT_NEAR(burst, 1.9, 0.01);
    EXPECT_NEAR(overshoot, 2.1, 0.01);
    EXPECT_TRUE(settled);
}

// Over lamps: on the analogue inputs, set to show true-peak overs, a
// clipping sine and a 12 kHz sine whose samples stay 3 dB below its true
// peak of +1 dBTP (every sample at -2 dBFS, the threshold -1 dBTP) both
// light the lamp; on the AES inputs, whose lamps show sample overs, the
// clipping sine lights it and the other does not.
TEST_F(RunningMeterBallistics, OverLampsLightOnClippingAndOnTruePeaks)
{
    m_knobs = "audio.signal=sine\naudio.level=-18\n"
              "audio.level.0=3\naudio.level.6=3\n"
              "audio.frequency.1=12000\naudio.level.1=1\naudio.frequency.7=12000\naudio.level.7=1\n";
    const struct
    {
        const char *lamp;
        int x;
        bool lit;
    } lamps[] = {{"analogue L, clipping", 42, true},
                 {"analogue R, true peak", 96, true},
                 {"AES L, clipping", 176, true},
                 {"AES R, true peak", 229, false}};
    auto child = startMeter();
    QImage page;
    const auto shows = [&](const QImage &p) {
        return !p.isNull()
               && std::all_of(std::begin(lamps), std::end(lamps), [&](const auto &l) { return isLit(p.pixel(l.x, 12)) == l.lit; });
    };
    waitFor([&] {
        page = shownPage();
        return shows(page);
    });
    // The state holds: a lamp that flickered on would show within twenty
    // looks, a second at least.
    int looks = 0;
    waitFor([&] {
        const QImage next = shownPage();
        if (!next.isNull())
            page = next;
        return !shows(page) || ++looks == 20;
    });
    endMeter(child);
    ASSERT_FALSE(page.isNull());
    for (const auto &lamp : lamps)
        EXPECT_EQ(isLit(page.pixel(lamp.x, 12)), lamp.lit) << lamp.lamp;
}

} // namespace
