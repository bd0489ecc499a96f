// The programme meters of the running meter against tones of known timing
// and level: two stereo groups side by side, the analogue inputs on the DIN
// scale (10 ms, peak hold 2 s, true-peak overs shown) and the AES inputs on
// the digital VU scale. What the meter shows is read over its web server
// (the read-outs) and from the page its display shows (bars, marks and
// lamps); where a test needs the time, a second channel plays a tone that
// rises evenly in dB, so that its own reading on the same page or in the
// same reply tells how far the audio has run, and where it needs the
// frames, the display counts the pages it showed.
#include "hardwarepage.h"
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
// long; between -20 and 0 dB 32 per mille of it (7.8 rows) a dB.
const int barTop = 35;
const int barBottom = 277;

// The read-outs of a meter's two channels in one reply, dB (NaN: none).
struct ReadOuts
{
    double left;
    double right;
};

// A frame rate the meter reported on its hardware page, rounded as it
// counts holds with it, and the frames shown before it was asked and after
// it answered.
struct ReportedRate
{
    int pansBefore = 0;
    int rate = 0;
    int pansAfter = 0;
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
    // number of the page in the frame buffer goes to `number` when given,
    // the frames shown until it (the display's pans) to `pans`. The
    // upright point (x, y) is the frame buffer's (width - 1 - y, x): a
    // column is a line of the frame buffer, and a test that looks at a few
    // every few milliseconds takes little of the processor from the meter.
    // A page is drawn again two pans after it was shown: one read while the
    // display panned twice may hold a page half drawn, and is none.
    std::vector<std::vector<uint16_t>> shownColumns(std::vector<int> columns = {}, int *number = nullptr,
                                                    int *pans = nullptr)
    {
        const ShownPageRecord shown = shownPageRecord(boardPath(""));
        const int page = shown.page, width = shown.width, height = shown.height;
        if (page < 0 || width <= 0 || height <= 0)
            return {};
        if (number)
            *number = page;
        if (pans)
            *pans = shown.pans;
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
        if (shownPageRecord(boardPath("")).pans - shown.pans > 1)
            return {};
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

    // The frame rate on the meter's hardware page, with the frames shown
    // before it was asked and after it answered; a rate of 0 when none.
    ReportedRate reportedRate()
    {
        ReportedRate report;
        report.pansBefore = shownPageRecord(boardPath("")).pans;
        report.rate = int(std::lround(frameRateOnHardwarePage(get("/hardwareinfo"))));
        report.pansAfter = shownPageRecord(boardPath("")).pans;
        return report;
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

// The tones of a return, a loop of `loop` seconds: the left inputs play a
// tone at the DIN scale's 0 dB for half a second, then nothing; the right
// inputs, from the moment the left stops, a tone that rises evenly from
// `start` dB by 10 dB a second up to the top of the scale (+5 dB), then
// nothing. The right read-out is the clock of the left's return.
const double clockRate = 10.0; // dB a second
const double scaleTop = 5.0;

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

// The tones of a peak hold, a loop of 5 s: the left inputs play a tone at
// the DIN scale's 0 dB for half a second, then nothing, long enough for a
// hold a quarter too long to end before the next tone.
ToneWave holdTones()
{
    return std::move(ToneWave(2).tone(0, 0.5, dinZeroDbfs).silence(0, 4.5).silence(1, 5.0));
}

// The left bar on one page shown: the frames shown until it (the display's
// pans), the top row of its peak-hold mark (-1 for none) and the first row
// lit below the mark's rows (-1 for none).
struct BarLook
{
    int pans = -1;
    int mark = -1;
    int top = -1;
};

// The rows of a peak-hold mark, which hide the top of a bar at its level.
const int markRows = 3;
// The frames from a hold's start (the last frame at the tone's level) to
// the last one that can show the bar at that level still: the bar falls
// 20 dB in 1.5 s, 1.7 rows a frame at 60 Hz (more at a lower rate), and is
// seen fallen once its top lies two rows below the mark's, five rows down,
// in the fourth frame at the latest (the first may fall less than a
// frame's worth).
const int fallFrames = 4;

// The first row from the top of the bar that is lit (neither the bar's
// background nor the white of the mark) in the three columns
// `columns[first]` to `columns[first + 2]`; -1 when none is.
int litTop(const std::vector<std::vector<uint16_t>> &columns, size_t first)
{
    const uint16_t background = 0x18C3; // RGB 18 18 18
    const uint16_t white = 0xFFFF;
    for (int y = barTop; y <= barBottom; ++y) {
        if (std::all_of(columns.begin() + first, columns.begin() + first + 3, [&](const std::vector<uint16_t> &column) {
                return column[size_t(y)] != background && column[size_t(y)] != white;
            }))
            return y;
    }
    return -1;
}

// Follows the left bar's peak-hold mark through the pages looked at, from
// the tone's level through its hold to its release.
class HoldWatch
{
public:
    struct Hold
    {
        bool ended = false;
        BarLook atTone;  // the last page seen at the tone's level
        BarLook fall;    // the first seen with the bar fallen and the mark held
        BarLook held;    // the last seen with the mark held
        BarLook release; // the first seen with the mark fallen to the bar
        // The frames the hold may have lasted: from its start (before `fall`,
        // at most `fallFrames` before `atTone`) to the frame before its
        // release (after `held`, at `release` at the latest).
        int shortest() const { return held.pans - fall.pans + 1; }
        int longest() const { return release.pans - atTone.pans + fallFrames - 1; }
    };

    // The hold that ended with this page, or one not ended.
    Hold look(const BarLook &bar)
    {
        if (bar.mark < 0)
            return Hold();
        if (m_heldRow < 0 || bar.mark < m_heldRow)
            m_heldRow = bar.mark;
        const bool markHeld = bar.mark <= m_heldRow + 1;
        if (markHeld && bar.top >= 0 && bar.top <= m_heldRow + markRows + 1) {
            m_hold.atTone = bar;
            m_falling = false;
        } else if (markHeld && !m_falling && m_hold.atTone.pans >= 0) {
            m_hold.fall = bar;
            m_falling = true;
        }
        if (markHeld) {
            m_hold.held = bar;
            return Hold();
        }
        if (!m_falling || bar.mark <= m_heldRow + 20)
            return Hold();
        Hold ended = m_hold;
        ended.release = bar;
        ended.ended = true;
        ++m_ended;
        m_hold = Hold();
        m_falling = false;
        return ended;
    }

    int m_ended = 0;

private:
    int m_heldRow = -1; // the mark's row at the tone's level
    Hold m_hold;
    bool m_falling = false;
};

const qint64 reportEveryMs = 100;

// The frame rate the meter counted with at every frame from `from` to `to`,
// of those it reported: known when a report answered before `from` and the
// first asked after `to` agree and lie less than a measurement (180 frames)
// apart, which then none changed between them; 0 when not known.
int rateCountedWith(const std::vector<ReportedRate> &rates, int from, int to)
{
    const ReportedRate *before = nullptr;
    const ReportedRate *after = nullptr;
    for (const ReportedRate &report : rates) {
        if (report.pansAfter < from)
            before = &report;
        if (!after && report.pansBefore > to)
            after = &report;
    }
    if (!before || !after || after->pansAfter - before->pansBefore >= 180 || before->rate != after->rate)
        return 0;
    return before->rate;
}

// Judges a hold counted at `rate` frames a second (0 when not known): its
// 2 s must be twice the rate in frames. False when it cannot be judged.
bool judge(const HoldWatch::Hold &seen, int rate)
{
    if (rate == 0) {
        std::printf("peak hold of %d to %d frames not judged: the frame rate was measured anew as it began\n",
                    seen.shortest(), seen.longest());
        return false;
    }
    const int expected = 2 * rate;
    if (seen.longest() - seen.shortest() > expected / 10) {
        std::printf("peak hold of %d to %d frames not judged: the pages around it lie too far apart\n",
                    seen.shortest(), seen.longest());
        return false;
    }
    std::printf("peak hold of %d to %d frames; 2 s at %d frames a second are %d\n", seen.shortest(),
                seen.longest(), rate, expected);
    // The page gives the rate to two decimals, which the meter may have
    // rounded the other way: a frame a second, two in 2 s.
    EXPECT_GE(expected, seen.shortest() - 2) << "held too long";
    EXPECT_LE(expected, seen.longest() + 2) << "released too early";
    return true;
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

// The peak-hold mark of the DIN meter (2 s) stays at the tone's level for
// 2 s of frames at the frame rate the meter measured, and only then falls
// to the bar: the frames it held, counted by the display's pans between the
// pages that show its start and its end, are twice the frame rate the meter
// reported on its hardware page as the hold began. Counted in frames, a
// hold is judged alike on an idle and on a busy machine, whose frame rate
// wanders from one measurement (every 180 frames) to the next: a hold is
// counted at the rate of the last measurement before it and lasts its
// frames whatever their pace meanwhile. That the measured rate is the
// frames' true pace, and so a hold of 2 s frames one of 2 s, is the frame
// loop's own test (frameloop_test.cpp).
//
// The hold starts with the last frame at the tone's level, at most
// `fallFrames` frames before the last page seen at it and before the first
// seen with the bar fallen; it ends with the frame before the first page
// that shows the mark fallen to the bar, after the last that shows it
// held. The frames between the pages seen around both ends are what is not
// known of a hold: four on an idle machine and as many beside two busy
// loops (the meter's GUI thread draws at real-time priority where it may,
// and this process looks every 5 ms). Only a hold known to within a tenth
// of its frames is judged, so that one a quarter short or long is always
// outside what is known of it. While the screen starts, the view resets
// its peak holds every frame: a hold that starts before the meter has shown
// twice 180 frames is not one of its time.
TEST_F(RunningMeterBallistics, ThePeakHoldHoldsForItsFramesAtTheMeasuredRate)
{
    play(holdTones());
    auto child = startMeter();
    const int settledFrames = 2 * 180;
    HoldWatch hold;
    int judged = 0;
    std::vector<ReportedRate> rates;
    QElapsedTimer clock;
    clock.start();
    qint64 lastReportMs = -reportEveryMs;
    // The pages are looked at more often than frames come (every 5 ms, as
    // waitForFrames does), so that the pages around a hold's start and end
    // lie a frame or two apart.
    eventually(
        [&] {
            if (clock.elapsed() - lastReportMs >= reportEveryMs) {
                lastReportMs = clock.elapsed();
                const ReportedRate report = reportedRate();
                if (report.rate > 0)
                    rates.push_back(report);
            }
            BarLook look;
            const std::vector<std::vector<uint16_t>> page = shownColumns({43, 60, 65}, nullptr, &look.pans);
            if (page.empty())
                return false;
            look.mark = markRow(page, 0);
            look.top = litTop(page, 0);
            const HoldWatch::Hold seen = hold.look(look);
            if (!seen.ended || seen.fall.pans < settledFrames)
                return false;
            judged += judge(seen, rateCountedWith(rates, seen.atTone.pans - fallFrames, seen.fall.pans));
            return judged >= 2;
        },
        qint64(programStateSeconds * 1000), 5);
    endMeter(child);
    EXPECT_GE(judged, 2) << hold.m_ended << " holds seen";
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
