// The read-outs of programme meters on the running program: the built
// `instruments` on a fresh simulated board, started with a preset of meters
// on the device's scale files, its inputs playing steady sines, and the
// read-outs as the web server's readings of each meter give them.
#include "runningmeterfixture.h"
#include "webclientrequest.h"

#include "support/loopbackport.h"

#include <QRegularExpression>

#include <cstdlib>

namespace {

// One stereo group of the preset with its programme meter.
struct Meter
{
    const char *domain; // "analog" (sources 6 and 7), "digital" (AES, sources 0 and 1)
    const char *scale;
    const char *integrationTime;
};

class LevelReadoutsTest : public RunningMeterFixture
{
protected:
    void SetUp() override
    {
        RunningMeterFixture::SetUp();
        m_port = freePort();
        ASSERT_GT(m_port, 0);
        std::filesystem::copy(std::string(TEST_SOURCE_DIR) + "/device/app/scale", appPath("scale"));
    }

    void TearDown() override
    {
        if (m_meter) {
            m_meter->write("q\n");
            EXPECT_EQ(m_meter->waitForExit(endSeconds), 0) << m_meter->output();
        }
        RunningMeterFixture::TearDown();
    }

    // The program started with a preset of one group per meter, stacked on
    // the portrait screen, with the board's knobs and the web port.
    void startWith(const std::vector<Meter> &meters, const std::string &knobs)
    {
        std::string groups;
        const int height = 32 / int(meters.size());
        for (size_t i = 0; i < meters.size(); ++i)
            groups += group(meters[i], int(i) * height, height);
        std::filesystem::create_directories(root() + "/configfs/kv5v/preset");
        writeFile(root() + "/configfs/kv5v/preset/READOUTS.XML", preset(groups));
        writeFile(root() + "/configfs/global.xml",
                  "<GlobalConfig>\n\t<StartupPreset>READOUTS</StartupPreset>\n</GlobalConfig>\n");
        m_knobs = knobs + "web.port=" + std::to_string(m_port) + "\n";
        m_meter = start();
        ASSERT_TRUE(m_meter->waitForOutput("Initialization finished.", startSeconds)) << m_meter->output();
    }

    // The PPM read-outs of the n-th group's meter once they are `expected`,
    // else the last ones read.
    std::vector<std::string> readOuts(int n, const std::vector<std::string> &expected)
    {
        const std::string path = "/AudioGroup/" + std::to_string(n) + "/ProgramMeterInstrument/read";
        std::vector<std::string> levels;
        waitFor([&] {
            const QJsonObject reply = webClientRequest(m_port, {"get", path});
            levels = peakLevels(QByteArray::fromBase64(reply["body"].toString().toLatin1()));
            return levels == expected;
        });
        return levels;
    }

private:
    static std::vector<std::string> peakLevels(const QByteArray &readings)
    {
        std::vector<std::string> levels;
        const int begin = readings.indexOf("<PeakNumeric>");
        const int end = readings.indexOf("</PeakNumeric>");
        if (begin < 0 || end < begin)
            return levels;
        const QString peak = QString::fromLatin1(readings.mid(begin, end - begin));
        const QRegularExpression level(QStringLiteral("<Level>([^<]*)</Level>"));
        for (auto it = level.globalMatch(peak); it.hasNext();) {
            QString text = it.next().captured(1);
            text.replace(QLatin1String("&gt;"), QLatin1String(">"));
            levels.push_back(text.toStdString());
        }
        return levels;
    }

    static std::string group(const Meter &meter, int row, int height)
    {
        return std::string("\t\t<AudioGroup>\n\t\t\t<DomainIndices>0,1</DomainIndices>\n"
                           "\t\t\t<LoudnessType>\n\t\t\t\t<Name>EBU</Name>\n\t\t\t</LoudnessType>\n"
                           "\t\t\t<Instruments>\n\t\t\t\t<ProgramMeterInstrument>\n"
                           "\t\t\t\t\t<Visible>1</Visible>\n\t\t\t\t\t<RasterX0>0</RasterX0>\n")
            + "\t\t\t\t\t<RasterY0>" + std::to_string(row) + "</RasterY0>\n"
            + "\t\t\t\t\t<RasterWidth>18</RasterWidth>\n\t\t\t\t\t<RasterHeight>" + std::to_string(height)
            + "</RasterHeight>\n\t\t\t\t\t<PpmBarConfig>\n\t\t\t\t\t\t<IntegrationTime>" + meter.integrationTime
            + "</IntegrationTime>\n\t\t\t\t\t\t<Scale>" + meter.scale
            + "</Scale>\n\t\t\t\t\t</PpmBarConfig>\n\t\t\t\t</ProgramMeterInstrument>\n\t\t\t</Instruments>\n"
              "\t\t\t<ChannelMode>stereo</ChannelMode>\n\t\t\t<Domain>"
            + meter.domain + "</Domain>\n\t\t</AudioGroup>\n";
    }

    static std::string preset(const std::string &groups)
    {
        return "<Config>\n\t<Info>\n\t\t<ConfigVersion>1</ConfigVersion>\n\t\t<ScreenRotate>1</ScreenRotate>\n"
               "\t\t<Domains>\n"
               "\t\t\t<analog>\n\t\t\t\t<InputChannelCount>2</InputChannelCount>\n"
               "\t\t\t\t<OutputChannelCount>0</OutputChannelCount>\n\t\t\t</analog>\n"
               "\t\t\t<digital SPDIF>\n\t\t\t\t<InputChannelCount>2</InputChannelCount>\n"
               "\t\t\t\t<OutputChannelCount>0</OutputChannelCount>\n\t\t\t</digital SPDIF>\n"
               "\t\t\t<digital>\n\t\t\t\t<InputChannelCount>6</InputChannelCount>\n"
               "\t\t\t\t<OutputChannelCount>0</OutputChannelCount>\n\t\t\t</digital>\n"
               "\t\t</Domains>\n\t</Info>\n\t<InstrumentGroups>\n"
            + groups + "\t</InstrumentGroups>\n</Config>\n";
    }

    int m_port = 0;
    std::unique_ptr<ChildProcess> m_meter;
};

// The British type IIa read-out counts in the marks of its scale: 6 dB from mark
// 1 to mark 2 (-14 and -8 dBu, or -32 and -26 dBFS on the digital face), so
// a tone at mark 1 reads 1.0 and one 3 dB above it 1.5.
TEST_F(LevelReadoutsTest, TheBritishReadOutCountsTheMarksOfItsScale)
{
    startWith({{"analog", "British2a", "IntegrationTime10"}, {"digital", "qBritish2a", "IntegrationTime10"}},
              "audio.signal=sine\n"
              "audio.level.6=-38\naudio.level.7=-35\n" // -14 and -11 dBu at the converter's +24 dBu
              "audio.level.0=-32\naudio.level.1=-29\n");
    EXPECT_EQ(readOuts(1, {"1.0", "1.5"}), std::vector<std::string>({"1.0", "1.5"}));
    EXPECT_EQ(readOuts(2, {"1.0", "1.5"}), std::vector<std::string>({"1.0", "1.5"}));
}

// A full-scale tone (+24 dBu on the analogue inputs) lies above the top of
// every analogue scale: the read-outs show the top of the scale's range after
// a ">", as the loudness read-outs do.
TEST_F(LevelReadoutsTest, AboveTheTopOfItsScaleAReadOutShowsTheTop)
{
    startWith({{"analog", "Din5", "IntegrationTime10"},
               {"analog", "Vu", "IntegrationTime300"},
               {"analog", "British2a", "IntegrationTime10"}},
              "audio.signal=sine\naudio.level=0\n");
    EXPECT_EQ(readOuts(1, {">5.0", ">5.0"}), std::vector<std::string>({">5.0", ">5.0"}));
    EXPECT_EQ(readOuts(2, {">3.0", ">3.0"}), std::vector<std::string>({">3.0", ">3.0"}));
    EXPECT_EQ(readOuts(3, {">7.0", ">7.0"}), std::vector<std::string>({">7.0", ">7.0"}));
}

// The DIN meter's 0 dB is +6 dBu: a steady tone there reads 0 at every
// integration time its scale lists, Sample (no detector, nothing to add
// back) among them.
TEST_F(LevelReadoutsTest, ASteadyToneReadsItsLevelAtEveryIntegrationTime)
{
    startWith({{"analog", "Din5", "IntegrationTimeSample"},
               {"analog", "Din5", "IntegrationTime01"},
               {"analog", "Din5", "IntegrationTime20"}},
              "audio.signal=sine\naudio.level.6=-18\naudio.level.7=-18\n");
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(readOuts(n, {"0", "0"}), std::vector<std::string>({"0", "0"})) << "group " << n;
}

} // namespace
