// Each preset of examples/presets/, sent to the running meter as README
// says (a form upload to /upload) on the board README names for it, with a
// stereo signal at the inputs: its instrument draws the signal. The
// pictures are left in the build folder (example-<preset>.png) to be looked
// at. The radar's disc keeps its rings and spokes in every picture of the
// panel and of the web page, upright and lying.
#include "assembleddevicefixture.h"

#include "config/configmanager.h"
#include "view/rgb565.h"

#include <QRect>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <vector>

namespace {

enum class Drawing { Vectorscope, Radar };

struct ExampleOnTheMeter
{
    const char *file;
    bool sdi; // the SDI mainboard, else the standard one
    bool portrait;
    Drawing drawing;
    const char *level; // of the noise at the inputs, in dBFS
    int gridPixels;    // of the radar's rings and spokes inside its disc
};

// The scope's cloud well inside its square; the radar near its target on
// the analogue input at the default alignment.
const ExampleOnTheMeter examples[] = {
    {"sdi/portrait/vectorscope.xml", true, true, Drawing::Vectorscope, "-16", 0},
    {"sdi/landscape/vectorscope.xml", true, false, Drawing::Vectorscope, "-16", 0},
    {"portrait/radar.xml", false, true, Drawing::Radar, "-40", 1439},
    {"landscape/radar.xml", false, false, Drawing::Radar, "-40", 1488},
};

// The scheme colour that fills the instrument's drawing area, and the
// colours it draws a signal in: the vectorscope's square and its points
// (the examples' WaveformColorIndex 31); the radar's disc and its lit
// loudness segments, one colour a zone (below, inside and above the target
// range).
struct SignalColours
{
    int area;
    std::vector<uint16_t> signal;
};

SignalColours signalColours(Drawing drawing)
{
    if (drawing == Drawing::Vectorscope)
        return {3, {ConfigManager::getSM502InstrumentColor(31)}};
    return {29,
            {Rgb565::fromArgb(qRgb(102, 157, 245)).value(), Rgb565::fromArgb(qRgb(146, 250, 146)).value(),
             Rgb565::fromArgb(qRgb(250, 244, 6)).value()}};
}

// How many pixels of the `colours` lie in the box the `area` colour spans.
int pixelsInArea(const QImage &shot, uint16_t area, const std::vector<uint16_t> &colours)
{
    if (shot.isNull())
        return 0;
    const QImage pixels = shot.convertToFormat(QImage::Format_RGB16);
    QRect box;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *line = reinterpret_cast<const uint16_t *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (line[x] == area)
                box |= QRect(x, y, 1, 1);
        }
    }
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const auto *line = reinterpret_cast<const uint16_t *>(pixels.constScanLine(y));
        for (int x = box.left(); x <= box.right(); ++x)
            count += std::find(colours.begin(), colours.end(), line[x]) != colours.end();
    }
    return count;
}

// How many pixels of the signal's colours lie in the instrument's area.
int signalPixels(const QImage &shot, const ExampleOnTheMeter &example)
{
    const SignalColours colours = signalColours(example.drawing);
    return pixelsInArea(shot, ConfigManager::getSM502SchemeColor(colours.area), colours.signal);
}

// How many pixels of the radar's rings and spokes (the target ring in a
// colour of its own) lie in its disc.
int gridPixels(const QImage &shot)
{
    return pixelsInArea(shot, ConfigManager::getSM502SchemeColor(signalColours(Drawing::Radar).area),
                        {Rgb565::fromArgb(qRgb(40, 56, 88)).value(), Rgb565::fromArgb(qRgb(79, 104, 145)).value()});
}

std::vector<ExampleOnTheMeter> radarExamples()
{
    std::vector<ExampleOnTheMeter> radars;
    std::copy_if(std::begin(examples), std::end(examples), std::back_inserter(radars),
                 [](const ExampleOnTheMeter &example) { return example.drawing == Drawing::Radar; });
    return radars;
}

class ExamplesOnTheRunningMeter : public AssembledDeviceFixture,
                                  public ::testing::WithParamInterface<ExampleOnTheMeter>
{
protected:
    // The meter started alone (m_meter) on the example's board, with pink
    // noise of its own at each input (the two channels of a pair differ),
    // once it has been sent the example and its instrument draws the signal.
    void startWithExample(const ExampleOnTheMeter &example)
    {
        addKnobs(std::string("audio.signal=pink\naudio.level=") + example.level + "\n");
        if (example.sdi)
            addKnobs("gpio.92=0\ngpio.93=0\ngpio.94=0\n");
        if (!example.portrait)
            writeFile(devicePath("configfs/global.xml"),
                      "<GlobalConfig>\n\t<rotation>0</rotation>\n</GlobalConfig>\n");
        ASSERT_NO_FATAL_FAILURE(startMeter());
        const ProgramResult sent =
            runProgram("/usr/bin/curl", {"-s", "-o", "/dev/null", "-w", "%{http_code}", "-F",
                                         std::string("file=@") + TEST_SOURCE_DIR + "/examples/presets/" + example.file,
                                         url("/upload")});
        EXPECT_EQ(sent.out, "200") << sent.err << m_meter->output();
        QImage shot;
        EXPECT_TRUE(waitFor([&] {
            shot = screenshot();
            return signalPixels(shot, example) >= 50;
        })) << "signal pixels: " << signalPixels(shot, example) << '\n'
            << m_meter->output();
    }

    std::string url(const std::string &path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

    // The picture of the web page's /screenshot.
    QImage webScreenshot()
    {
        const std::string file = devicePath("web-screenshot.png");
        EXPECT_EQ(runProgram("/usr/bin/curl", {"-s", "-o", file, url("/screenshot")}).status, 0);
        return QImage(QString::fromStdString(file));
    }
};

TEST_P(ExamplesOnTheRunningMeter, TheExamplesInstrumentDrawsTheSignal)
{
    if (!std::filesystem::exists("/usr/bin/curl"))
        GTEST_SKIP() << "curl missing (Debian package curl)";
    const ExampleOnTheMeter &example = GetParam();
    ASSERT_NO_FATAL_FAILURE(startWithExample(example));
    std::string name = example.file;
    std::replace(name.begin(), name.end(), '/', '-');
    screenshot().save(QString::fromStdString(std::string(TEST_BINARY_DIR) + "/example-"
                                             + name.substr(0, name.size() - 4) + ".png"));
    const std::string output = m_meter->output();
    EXPECT_EQ(output.find("no free DSP"), std::string::npos) << output;
    EXPECT_EQ(output.find("no processor for the instrument"), std::string::npos) << output;
    endMeter();
}

// The disc's grid is drawn once and laid over each new picture of the
// history, which takes the radar several frames: a picture whose history
// came without it would show a bare disc for a while, and then the grid
// again, so pictures a few frames apart over a few turns of that work
// catch it, on the panel and on the web page alike.
using RadarExamplesOnTheRunningMeter = ExamplesOnTheRunningMeter;

TEST_P(RadarExamplesOnTheRunningMeter, EveryPictureShowsTheGrid)
{
    if (!std::filesystem::exists("/usr/bin/curl"))
        GTEST_SKIP() << "curl missing (Debian package curl)";
    const ExampleOnTheMeter &example = GetParam();
    ASSERT_NO_FATAL_FAILURE(startWithExample(example));
    std::vector<int> panel;
    std::vector<int> web;
    for (int picture = 0; picture < 24; ++picture) {
        panel.push_back(gridPixels(screenshot()));
        web.push_back(gridPixels(webScreenshot()));
        waitForShownFrames(boardPath(""), 5);
    }
    const std::vector<int> expected(panel.size(), example.gridPixels);
    EXPECT_EQ(panel, expected) << "the panel's pictures";
    EXPECT_EQ(web, expected) << "the web page's pictures";
    endMeter();
}

INSTANTIATE_TEST_SUITE_P(EachExample, ExamplesOnTheRunningMeter, ::testing::ValuesIn(examples),
                         [](const ::testing::TestParamInfo<ExampleOnTheMeter> &info) {
                             std::string name;
                             for (const char *c = info.param.file; *c && *c != '.'; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             }
                             return name;
                         });
INSTANTIATE_TEST_SUITE_P(UprightAndLying, RadarExamplesOnTheRunningMeter, ::testing::ValuesIn(radarExamples()),
                         [](const ::testing::TestParamInfo<ExampleOnTheMeter> &info) {
                             return std::string(info.param.portrait ? "Upright" : "Lying");
                         });

} // namespace
