// Each preset of examples/presets/, sent to the running meter as README
// says (a form upload to /upload) on the board README names for it, with a
// stereo signal at the inputs: its instrument draws the signal. The
// pictures are left in the build folder (example-<preset>.png) to be looked
// at.
#include "assembleddevicefixture.h"

#include "config/configmanager.h"
#include "view/rgb565.h"

#include <QRect>

#include <algorithm>
#include <cctype>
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
};

// The scope's cloud well inside its square; the radar near its target on
// the analogue input at the default alignment.
const ExampleOnTheMeter examples[] = {
    {"sdi/portrait/vectorscope.xml", true, true, Drawing::Vectorscope, "-16"},
    {"sdi/landscape/vectorscope.xml", true, false, Drawing::Vectorscope, "-16"},
    {"portrait/radar.xml", false, true, Drawing::Radar, "-40"},
    {"landscape/radar.xml", false, false, Drawing::Radar, "-40"},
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

// How many pixels of the signal's colours lie in the box the area's colour
// spans.
int signalPixels(const QImage &shot, const ExampleOnTheMeter &example)
{
    if (shot.isNull())
        return 0;
    const QImage pixels = shot.convertToFormat(QImage::Format_RGB16);
    const SignalColours colours = signalColours(example.drawing);
    const uint16_t area = ConfigManager::getSM502SchemeColor(colours.area);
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
            count += std::find(colours.signal.begin(), colours.signal.end(), line[x]) != colours.signal.end();
    }
    return count;
}

class ExamplesOnTheRunningMeter : public AssembledDeviceFixture,
                                  public ::testing::WithParamInterface<ExampleOnTheMeter>
{
};

TEST_P(ExamplesOnTheRunningMeter, TheExamplesInstrumentDrawsTheSignal)
{
    if (!std::filesystem::exists("/usr/bin/curl"))
        GTEST_SKIP() << "curl missing (Debian package curl)";
    const ExampleOnTheMeter &example = GetParam();
    // Pink noise of its own at each input: the two channels of a pair differ.
    addKnobs(std::string("audio.signal=pink\naudio.level=") + example.level + "\n");
    if (example.sdi)
        addKnobs("gpio.92=0\ngpio.93=0\ngpio.94=0\n");
    if (!example.portrait)
        writeFile(devicePath("configfs/global.xml"), "<GlobalConfig>\n\t<rotation>0</rotation>\n</GlobalConfig>\n");
    auto meter = start(false);
    ASSERT_TRUE(meter->waitForOutput("Initialization finished.", startSeconds)) << meter->output();
    ASSERT_TRUE(waitFor([this] { return accepts(m_port); })) << meter->output();

    const ProgramResult sent =
        runProgram("/usr/bin/curl", {"-s", "-o", "/dev/null", "-w", "%{http_code}", "-F",
                                     std::string("file=@") + TEST_SOURCE_DIR + "/examples/presets/" + example.file,
                                     "http://127.0.0.1:" + std::to_string(m_port) + "/upload"});
    EXPECT_EQ(sent.out, "200") << sent.err << meter->output();
    QImage shot;
    EXPECT_TRUE(waitFor([&] {
        shot = screenshot();
        return signalPixels(shot, example) >= 50;
    })) << "signal pixels: " << signalPixels(shot, example) << '\n'
        << meter->output();
    std::string name = example.file;
    std::replace(name.begin(), name.end(), '/', '-');
    shot.save(QString::fromStdString(std::string(TEST_BINARY_DIR) + "/example-" + name.substr(0, name.size() - 4)
                                     + ".png"));
    const std::string output = meter->output();
    EXPECT_EQ(output.find("no free DSP"), std::string::npos) << output;
    EXPECT_EQ(output.find("no processor for the instrument"), std::string::npos) << output;

    meter->write("q\n");
    EXPECT_EQ(meter->waitForExit(endSeconds), 0) << meter->output();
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

} // namespace
