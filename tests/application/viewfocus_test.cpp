// A press on a view of the measuring screen gives that view the instrument
// focus: the instrument bar shows its keys, and the main bar's "Edit
// Instrument" opens its settings page. The built program on a portrait
// standard-mainboard unit (control bars up for good) with a preset that holds
// one view of every instrument class a preset can name, touched through the
// simulated touch controller's live input: a stand-in for the panel window
// passes on what the test writes into a pipe.
#include "runningmeterfixture.h"

#include <QImage>
#include <QRect>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where a view lies, in cells of the 18 x 32 portrait raster, the screen
// point inside it that the test presses and the instrument that has the
// focus then: the pressed one, except that the information box never holds
// the focus and the global keyboard is keys all over, which take the press.
struct Placed
{
    const char *group;
    const char *className;
    int x0, y0, width, height;
    QPoint press;
    const char *focus;
};

// Sixteen tiles of 5, 5, 4 and 4 columns by 8 rows; with the bars up for
// good the columns are 16 and then 15 pixels wide, the rows 12 (the first
// five) and then 11 pixels high. The press is the tile's middle.
const Placed placements[] = {
    {"EBU", "ProgramMeterInstrument", 0, 0, 5, 8, {38, 46}, "ProgramMeterInstrument"},
    {"EBU", "MulticorrelatorInstrument", 5, 0, 5, 8, {113, 46}, "MulticorrelatorInstrument"},
    {"EBU", "LoudnessSumInstrument", 10, 0, 4, 8, {181, 46}, "LoudnessSumInstrument"},
    {"EBU", "LraInstrument", 14, 0, 4, 8, {241, 46}, "LraInstrument"},
    {"EBU", "LoudnessNumericInstrument", 0, 8, 5, 8, {38, 137}, "LoudnessNumericInstrument"},
    {"SPL", "SplSumInstrument", 5, 8, 5, 8, {113, 137}, "SplSumInstrument"},
    {"EBU", "DialnormInstrument", 10, 8, 4, 8, {181, 137}, "DialnormInstrument"},
    {"EBU", "AesEbuStatusInstrument", 14, 8, 4, 8, {241, 137}, "AesEbuStatusInstrument"},
    {"EBU", "MonitoringInstrument", 0, 16, 5, 8, {38, 225}, "MonitoringInstrument"},
    {"EBU", "MovingCoilInstrument", 5, 16, 5, 8, {113, 225}, "MovingCoilInstrument"},
    {"EBU", "RadarInstrument", 10, 16, 4, 8, {181, 225}, "RadarInstrument"},
    {"EBU", "VectorscopeInstrument", 14, 16, 4, 8, {241, 225}, "VectorscopeInstrument"},
    {"", "TimecodeReaderInstrument", 0, 24, 5, 8, {38, 313}, "TimecodeReaderInstrument"},
    {"", "SdiInterfaceInstrument", 5, 24, 5, 8, {113, 313}, "SdiInterfaceInstrument"},
    {"", "InfoInstrument", 10, 24, 4, 8, {181, 313}, "SdiInterfaceInstrument"},
    {"", "GlobalKeyboardInstrument", 14, 24, 4, 8, {241, 313}, "SdiInterfaceInstrument"},
};

// The two audio groups on the AES inputs and the group of the other
// instruments ("" above).
struct Group
{
    const char *name;
    const char *element;
    const char *inputs;
    const char *loudnessType; // nullptr: the SPL type
};

const Group groups[] = {{"EBU", "AudioGroup", "0,1", "EBU"},
                        {"SPL", "AudioGroup", "2,3", nullptr},
                        {"", "NonAudioGroup", nullptr, nullptr}};

std::string presetText()
{
    std::string text = "<Config>\n<Info>\n<ConfigVersion>1</ConfigVersion>\n<ScreenRotate>1</ScreenRotate>\n"
                       "<ScreenResolution></ScreenResolution>\n<Domains>\n"
                       "<analog><InputChannelCount>2</InputChannelCount><OutputChannelCount>0</OutputChannelCount></analog>\n"
                       "<digital SPDIF><InputChannelCount>2</InputChannelCount><OutputChannelCount>0</OutputChannelCount></digital SPDIF>\n"
                       "<digital><InputChannelCount>6</InputChannelCount><OutputChannelCount>0</OutputChannelCount></digital>\n"
                       "</Domains>\n</Info>\n<InstrumentGroups>\n";
    for (const Group &group : groups) {
        text += std::string("<") + group.element + ">\n";
        if (group.inputs) {
            text += std::string("<DomainIndices>") + group.inputs + "</DomainIndices>\n";
            if (group.loudnessType)
                text += std::string("<LoudnessType><Name>") + group.loudnessType + "</Name></LoudnessType>\n";
        }
        if (*group.name)
            text += std::string("<ObjectName>") + group.name + "</ObjectName>\n";
        text += "<Instruments>\n";
        for (const Placed &p : placements) {
            if (std::string(p.group) != group.name)
                continue;
            text += std::string("<") + p.className + "><Visible>1</Visible><RasterX0>" + std::to_string(p.x0)
                + "</RasterX0><RasterY0>" + std::to_string(p.y0) + "</RasterY0><RasterWidth>"
                + std::to_string(p.width) + "</RasterWidth><RasterHeight>" + std::to_string(p.height)
                + "</RasterHeight></" + p.className + ">\n";
        }
        text += "</Instruments>\n";
        if (group.inputs)
            text += "<ChannelMode>stereo</ChannelMode>\n<Domain>digital</Domain>\n";
        text += std::string("</") + group.element + ">\n";
    }
    return text + "</InstrumentGroups>\n</Config>\n";
}

// The bars of the portrait screen and the keys the test presses on them.
const QRect instrumentBar(0, 360, 272, 60);
const QRect mainBar(0, 420, 272, 60);
const QPoint editInstrumentKey(40, 448);
const QPoint backKey(104, 454);
// The menu's title and the first rows of the page.
const QRect pageHead(0, 0, 272, 120);

class ViewFocusTest : public RunningMeterFixture
{
protected:
    void SetUp() override
    {
        RunningMeterFixture::SetUp();
        std::filesystem::create_directories(root() + "/configfs/kv5v/preset");
        writeFile(root() + "/configfs/kv5v/preset/FOCUS.XML", presetText());
        writeFile(root() + "/configfs/global.xml",
                  "<GlobalConfig>\n\t<StartupPreset>FOCUS</StartupPreset>\n</GlobalConfig>\n");
        std::filesystem::copy(std::string(TEST_SOURCE_DIR) + "/device/app/scale", appPath("scale"));
        // The panel window's stand-in: what the test writes into the pipe
        // reaches the touch controller as the window's lines.
        m_pipe = root() + "/touches";
        ASSERT_EQ(mkfifo(m_pipe.c_str(), 0600), 0);
        const std::string panel = root() + "/panel.sh";
        // Its errors go nowhere: a stand-in left holding the program's
        // output would keep the test waiting for its end.
        writeFile(panel, "#!/bin/sh\nexec cat '" + m_pipe + "' 2>/dev/null\n");
        std::filesystem::permissions(panel, std::filesystem::perms::owner_all);
        m_knobs += "panel.program=" + panel + "\n";
    }
    void TearDown() override
    {
        if (m_touches >= 0)
            close(m_touches);
        RunningMeterFixture::TearDown();
    }

    // The pipe's writing end, once the stand-in reads it.
    bool openTouches()
    {
        return waitFor([this] {
            m_touches = open(m_pipe.c_str(), O_WRONLY | O_NONBLOCK);
            return m_touches >= 0;
        });
    }
    // A short touch at a point of the upright portrait screen, once the
    // program takes it; the board's calibration maps the controller's
    // (x, y) to the screen's (y, 479 - x).
    void tap(QPoint point)
    {
        waitUntilPressesAreTaken();
        const std::string at = std::to_string(479 - point.y()) + " " + std::to_string(point.x()) + "\n";
        const std::string lines = "down " + at + "up " + at;
        ASSERT_EQ(write(m_touches, lines.data(), lines.size()), ssize_t(lines.size()));
    }
    // Waits until the part of the screen shows its reference picture; the
    // last picture is compared (and kept for a look) when it does not come.
    // When the references are written, the part is taken once it has stood
    // still for forty looks (two seconds at least).
    ::testing::AssertionResult shows(const QRect &part, const std::string &name)
    {
        const std::string path = reference("viewfocus/" + name);
        const QImage expected = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
        const bool updating = std::getenv("INSTRUMENTS_UPDATE_REFERENCES") != nullptr;
        QImage last;
        int still = 0;
        const bool shown = waitFor([&] {
            const QImage now = screenshot().copy(part).convertToFormat(QImage::Format_RGB32);
            still = now == last ? still + 1 : 0;
            last = now;
            return updating ? still >= 40 : now == expected;
        });
        if (shown && !updating)
            return ::testing::AssertionSuccess();
        return matchesReference(last, path);
    }

    std::string m_pipe;
    int m_touches = -1;
};

} // namespace

TEST_F(ViewFocusTest, APressOnAnyViewGivesItTheFocusItsKeysAndItsPage)
{
    auto child = start({"DISPLAY=:0", "WAYLAND_DISPLAY="});
    ASSERT_TRUE(child->waitForOutput("Starting application.", startSeconds)) << child->output();
    ASSERT_TRUE(openTouches()) << child->output();
    ASSERT_TRUE(shows(mainBar, "mainbar"));
    for (const Placed &p : placements) {
        SCOPED_TRACE(p.className);
        tap(p.press);
        EXPECT_TRUE(shows(instrumentBar, std::string("keys-") + p.focus));
        tap(editInstrumentKey);
        EXPECT_TRUE(shows(pageHead, std::string("page-") + p.focus));
        tap(backKey);
        ASSERT_TRUE(shows(mainBar, "mainbar"));
    }
    close(m_touches);
    m_touches = -1;
    child->write("q\n");
    EXPECT_EQ(child->waitForExit(endSeconds), 0) << child->output();
}
