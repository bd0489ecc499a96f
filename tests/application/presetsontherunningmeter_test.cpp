// Presets that reach a running unit from outside, and the edits of a
// factory preset, kept as a user expects: a preset uploaded through the web
// server and a test preset loaded by the serial console stay through a
// round trip of the menu (and the upload through a restart); files the unit
// does not take change nothing; a factory preset's edits are saved under a
// new name, which the menu says, and shown. The unit is a fresh unnumbered one as it leaves the
// factory (the factory preset 0_ANALOG_TO_SPDIF in its working folder), in
// portrait, touched through a stand-in of the panel window.
#include "runningmeterfixture.h"
#include "webclientrequest.h"

#include "support/loopbackport.h"
#include "support/programrun.h"
#include "support/terminalread.h"

#include <QByteArray>
#include <QJsonObject>

#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace {

const std::string ExampleFolder = TEST_SOURCE_DIR "/examples/presets/";
const std::string GroupReading = "/AudioGroup/1/ProgramMeterInstrument/read";

class PresetsOnTheRunningMeter : public RunningMeterFixture
{
protected:
    void SetUp() override
    {
        RunningMeterFixture::SetUp();
        for (const auto &entry : std::filesystem::directory_iterator(TEST_SOURCE_DIR "/device/app/bin"))
            std::filesystem::copy_file(entry.path(), appPath("bin/" + entry.path().filename().string()));
        std::filesystem::copy(TEST_SOURCE_DIR "/device/app/scale", appPath("scale"));
        std::filesystem::create_directories(boardPath("home"));
        // The panel window's stand-in passes the lines the test appends to
        // this file on as touches, until the program ends.
        m_taps = boardPath("taps.txt");
        const std::string panel = boardPath("panel.sh");
        writeFile(panel, "#!/bin/sh\nexec tail -n +1 -f --pid=$PPID '" + m_taps + "'\n");
        std::filesystem::permissions(panel, std::filesystem::perms::owner_all);
        m_port = freePort();
        ASSERT_GT(m_port, 0);
        m_knobs += "panel.program=" + panel + "\nweb.port=" + std::to_string(m_port) + "\ngpio.123=0\n";
    }

    void TearDown() override
    {
        if (m_meter)
            endMeter();
        RunningMeterFixture::TearDown();
    }

    // The meter with its measuring screen and web server up. A display name
    // makes it start the panel's stand-in; nothing draws on it.
    void startMeter()
    {
        // The touches of an earlier run are not made again.
        writeFile(m_taps, "");
        m_meter = start({"DISPLAY=:stand-in", "WAYLAND_DISPLAY="});
        waitUntilServing(*m_meter, m_port);
    }

    void endMeter()
    {
        quitMeter(*m_meter);
        m_meter.reset();
    }

    // A touch at a point of the upright portrait screen, once the program
    // takes it: the controller's (x, y) is the screen's (479 - y, x).
    void tap(int x, int y)
    {
        waitUntilPressesAreTaken();
        std::ofstream out(m_taps, std::ios::app);
        const std::string point = std::to_string(479 - y) + ' ' + std::to_string(x) + '\n';
        out << "down " << point;
        for (int i = 0; i < 4; ++i)
            out << "contact " << point;
        out << "up " << point;
    }

    // The shown screen once it passes the test, else the last picture.
    QImage waitForScreen(const std::function<bool(const QImage &)> &shows, const char *what)
    {
        QImage shot;
        if (waitFor([&] {
                shot = screenshot();
                return !shot.isNull() && shows(shot);
            }))
            return shot;
        const std::string file = std::string(TEST_BINARY_DIR) + "/notshown.png";
        shot.save(QString::fromStdString(file));
        ADD_FAILURE() << "not shown: " << what << " (the screen: " << file << ")";
        return shot;
    }

    // A menu page is light grey in the middle and where its Cancel key
    // lies; the measuring screen's Menu key is dark there.
    static bool menuShown(const QImage &shot)
    {
        return qGray(shot.pixel(136, 300)) > 180 && qGray(shot.pixel(168, 448)) > 180;
    }

    // The menu opened from the control bar's Menu key and left with Cancel:
    // the preset is loaded afresh when it opens and the stored state again
    // when it is cancelled.
    void menuRoundTrip()
    {
        tap(168, 448);
        waitForScreen(menuShown, "main menu");
        tap(167, 454);
        waitForScreen([](const QImage &shot) { return !menuShown(shot); }, "measuring screen");
    }

    // A touch on a menu page: the page the menu then shows, once it has
    // changed and then stayed as it is while the program showed a few
    // frames (its work for the touch, done between frames, is done then,
    // however long a loaded machine takes).
    QImage touchMenu(int x, int y, const char *what)
    {
        const QImage before = screenshot();
        tap(x, y);
        QImage shot = waitForScreen([&before](const QImage &shown) { return shown != before; }, what);
        EXPECT_TRUE(waitFor([&] {
            waitForFrames(3);
            const QImage again = screenshot();
            const bool still = again == shot;
            shot = again;
            return still;
        })) << what << " does not stand still";
        return shot;
    }

    // The answer to a GET once it contains `text`, else the last one.
    QByteArray getWhenItShows(const std::string &path, const QByteArray &text)
    {
        QByteArray answer;
        waitFor([&] {
            answer = QByteArray::fromBase64(webClientRequest(m_port, {"get", path})["body"].toString().toLatin1());
            return answer.contains(text);
        });
        return answer;
    }

    // The name of the first group, as the web server reads its instrument.
    QByteArray firstGroup(const std::string &reading)
    {
        const QByteArray answer = getWhenItShows(reading, "<status>ok</status>");
        const int start = answer.indexOf("<Name>");
        const int end = answer.indexOf("</Name>");
        return start < 0 || end < start ? QByteArray() : answer.mid(start + 6, end - start - 6);
    }

    // Sends a file as the web page does (curl -F file=@...).
    void upload(const std::string &file, const std::string &name)
    {
        const ProgramResult sent = runProgram("/usr/bin/curl",
                                              {"-s", "-o", "/dev/null", "-F", "file=@" + file + ";filename=" + name,
                                               "http://127.0.0.1:" + std::to_string(m_port) + "/upload"});
        EXPECT_EQ(sent.status, 0) << sent.err;
    }

    std::vector<std::string> presetFolder()
    {
        std::vector<std::string> names;
        const std::string folder = root() + "/configfs/kv5v/preset";
        if (std::filesystem::exists(folder)) {
            for (const auto &entry : std::filesystem::directory_iterator(folder))
                names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string m_taps;
    int m_port = 0;
    std::unique_ptr<ChildProcess> m_meter;
};

// Uploaded, the preset is one of the unit's: a round trip of the menu and a
// restart still show and read it, and it lies in the portrait preset folder
// under its name.
TEST_F(PresetsOnTheRunningMeter, AnUploadedPresetStaysThroughTheMenuAndARestart)
{
    if (!std::filesystem::exists("/usr/bin/curl"))
        GTEST_SKIP() << "curl missing (Debian package curl)";
    startMeter();
    const std::string reading = "/AudioGroup/1/LoudnessSumInstrument/read";
    EXPECT_EQ(firstGroup(GroupReading), "ANALOG");

    upload(ExampleFolder + "portrait/radar.xml", "radar.xml");
    EXPECT_EQ(firstGroup(reading), "Radar");
    menuRoundTrip();
    EXPECT_EQ(firstGroup(reading), "Radar");
    const QImage shown = screenshot();
    shown.save(QString::fromStdString(std::string(TEST_BINARY_DIR) + "/uploadedpreset.png"));
    endMeter();
    EXPECT_EQ(presetFolder(), std::vector<std::string>{"RADAR.XML"});
    EXPECT_EQ(presetFile("RADAR"), readFile(ExampleFolder + "portrait/radar.xml"));

    startMeter();
    EXPECT_EQ(firstGroup(reading), "Radar");
}

// The console's test preset is current under its own name: the menu's round
// trip keeps it instead of bringing the stored factory preset back, and it
// is not added to the preset folder.
TEST_F(PresetsOnTheRunningMeter, AConsolesTestPresetStaysThroughTheMenu)
{
    std::filesystem::copy(TEST_SOURCE_DIR "/device/app/testpresets", appPath("testpresets"));
    startMeter();
    EXPECT_EQ(firstGroup(GroupReading), "ANALOG");
    std::string name;
    waitFor([&] {
        std::ifstream in(boardPath("ttyS0.pty"));
        in >> name;
        return !name.empty();
    });
    const int fd = open(name.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0) << name;
    readTerminalUntil(fd, serialConsoleGreeting, programStateSeconds);
    ASSERT_EQ(write(fd, "LOAD_ANALOG_\r", 13), 13);
    EXPECT_EQ(readTerminalUntil(fd, "LOAD_ANALOG_\r\r", programStateSeconds), "LOAD_ANALOG_\r\r");
    close(fd);
    EXPECT_EQ(getWhenItShows(GroupReading, "<Name>Analog test</Name>").contains("<Name>Analog test</Name>"), true);
    menuRoundTrip();
    EXPECT_EQ(firstGroup(GroupReading), "Analog test");
    EXPECT_EQ(presetFolder(), std::vector<std::string>());
}

// A preset the unit does not take, sent to it or stored as its start
// preset, changes nothing: the shown preset stays, the preset folder gets
// no file, and the log says why.
TEST_F(PresetsOnTheRunningMeter, PresetsTheUnitDoesNotTakeChangeNothing)
{
    if (!std::filesystem::exists("/usr/bin/curl"))
        GTEST_SKIP() << "curl missing (Debian package curl)";
    const std::string example = readFile(ExampleFolder + "portrait/radar.xml");
    // The start preset, cut short: the unit starts with the built-in one.
    std::filesystem::create_directories(root() + "/configfs/kv5v/preset");
    writeFile(root() + "/configfs/kv5v/preset/CUT.XML", example.substr(0, example.size() / 2));
    writeFile(root() + "/configfs/global.xml",
              "<GlobalConfig>\n\t<StartupPreset>CUT</StartupPreset>\n</GlobalConfig>\n");
    startMeter();
    EXPECT_NE(m_meter->output().find("ConfigManager::loadFile: preset not loaded: File corrupted"), std::string::npos);
    EXPECT_EQ(m_meter->output().find("channelMode or domain not found"), std::string::npos) << m_meter->output();
    EXPECT_EQ(firstGroup(GroupReading), "GRP-1");
    const std::vector<std::string> folder = presetFolder();

    // Nine audio groups, the other orientation, over 2 MiB, binary bytes,
    // cut short.
    const size_t groupStart = example.find("\t\t<AudioGroup>");
    const size_t groupEnd = example.find("</AudioGroup>\n") + 14;
    std::string nine = example;
    for (int i = 0; i < 8; ++i)
        nine.insert(groupStart, example.substr(groupStart, groupEnd - groupStart));
    std::string binary(8192, '\0');
    for (size_t i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 73 + 41) & 0xFF);
    const struct
    {
        const char *name;
        std::string text;
        const char *reason;
    } cases[] = {
        {"nine.xml", nine, "refused: Too many audio groups (at most 8)"},
        {"turned.xml", readFile(ExampleFolder + "landscape/radar.xml"), "refused: Differing screen rotation"},
        {"large.xml", example + std::string(2 << 20, ' '), "refused: File too large"},
        {"binary.xml", binary, "refused: File corrupted"},
        {"half.xml", example.substr(0, example.size() / 2), "refused: File corrupted"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = root() + "/" + c.name;
        writeFile(file, c.text);
        upload(file, c.name);
        const std::string line = std::string("uploaded preset not loaded: \"") + boardPath("home/") + c.name + "\" \""
            + c.reason + "\"";
        EXPECT_TRUE(m_meter->waitForOutput(line, programStateSeconds)) << line << '\n' << m_meter->output();
        EXPECT_EQ(firstGroup(GroupReading), "GRP-1");
        EXPECT_EQ(presetFolder(), folder);
    }
}

// On the fresh unit the user edits the factory preset (Edit Current Preset,
// a new audio group on the S/PDIF input with a loudness sum and an AES3
// status, Save): the edit is saved under a new name, which the unit then
// shows, and the factory preset stays as shipped.
TEST_F(PresetsOnTheRunningMeter, AFactoryPresetsEditIsSavedUnderANewNameAndShown)
{
    startMeter();
    EXPECT_EQ(firstGroup(GroupReading), "ANALOG");
    const struct
    {
        int x;
        int y;
        const char *what;
    } taps[] = {
        {168, 448, "Menu"},
        {136, 100, "Edit Current Preset"},
        {41, 423, "New Audio"},
        {136, 262, "Digital SPDIF"},
        {80, 261, "Stereo"},
        {79, 259, "EBU R128"}, // the group's page with its add list
        {101, 283, "Loudness Sum"},
        {101, 325, "AES Status"}, // the list lost the loudness sum
        {104, 454, "Back"}, // the preset editor
    };
    QImage editor;
    for (const auto &t : taps) {
        SCOPED_TRACE(t.what);
        editor = touchMenu(t.x, t.y, t.what);
    }
    editor.save(QString::fromStdString(std::string(TEST_BINARY_DIR) + "/factoryedit-editor.png"));
    // Save: the message page says under which name the changes are kept,
    // and its OK leaves the menu.
    const QImage said = touchMenu(41, 454, "Save");
    said.save(QString::fromStdString(std::string(TEST_BINARY_DIR) + "/factoryedit-saved.png"));
    EXPECT_TRUE(menuShown(said)) << "the menu closed without a word";
    EXPECT_TRUE(m_meter->waitForOutput("0_ANALOG_TO_SPDIF is a factory preset and stays as shipped: the changes are "
                                       "saved as P-01",
                                       programStateSeconds))
        << m_meter->output();
    tap(104, 454); // "OK"
    waitForScreen([](const QImage &shot) { return !menuShown(shot); }, "measuring screen");
    const std::string reading = "/AudioGroup/2/LoudnessSumInstrument/read";
    EXPECT_TRUE(getWhenItShows(reading, "<Name>GRP-1</Name>").contains("<Name>GRP-1</Name>"));
    endMeter();

    // The edit lies under the new name; the factory preset is as shipped.
    EXPECT_EQ(presetFolder(), std::vector<std::string>{"P-01.XML"});
    const std::string saved = presetFile("P-01");
    for (const char *text : {"<ObjectName>ANALOG</ObjectName>", "<ObjectName>GRP-1</ObjectName>",
                             "<LoudnessSumInstrument>", "<AesEbuStatusInstrument>", "<Domain>digital SPDIF</Domain>"})
        EXPECT_NE(saved.find(text), std::string::npos) << text;
    EXPECT_EQ(readFile(appPath("bin/0_ANALOG_TO_SPDIF.XML")),
              readFile(TEST_SOURCE_DIR "/device/app/bin/0_ANALOG_TO_SPDIF.XML"));

    // Started again, the unit shows the user's preset.
    startMeter();
    EXPECT_TRUE(getWhenItShows(reading, "<Name>GRP-1</Name>").contains("<Name>GRP-1</Name>"));
    screenshot().save(QString::fromStdString(std::string(TEST_BINARY_DIR) + "/factoryedit-restarted.png"));
}

// With the factory preset current, a saved device setting (the display's
// brightness, 90 to 89 %) is kept without a copy of the preset: no preset
// file is written, no page names one, and the factory preset stays the
// start preset. An edit of the preset itself (a peak hold on the programme
// meter's page) is then still kept under a new name, which becomes the
// start preset.
TEST_F(PresetsOnTheRunningMeter, ADeviceSettingIsSavedWithoutACopyOfTheFactoryPreset)
{
    startMeter();
    const struct
    {
        int x;
        int y;
        const char *what;
    } brightness[] = {
        {168, 448, "Menu"}, {136, 62, "System"}, {182, 83, "Display Brightness"}, {69, 370, "<"}, {41, 454, "Save"},
    };
    for (const auto &t : brightness) {
        SCOPED_TRACE(t.what);
        touchMenu(t.x, t.y, t.what);
    }
    EXPECT_TRUE(waitFor([this] {
        return readFile(root() + "/configfs/global.xml").find("<DisplayBrightness>89</DisplayBrightness>")
            != std::string::npos;
    })) << readFile(root() + "/configfs/global.xml");
    // The menu closes: no page names a copy.
    waitForScreen([](const QImage &shot) { return !menuShown(shot); }, "measuring screen");
    EXPECT_EQ(presetFolder(), std::vector<std::string>());
    EXPECT_NE(readFile(root() + "/configfs/global.xml").find("<StartupPreset>0_ANALOG_TO_SPDIF</StartupPreset>"),
              std::string::npos)
        << readFile(root() + "/configfs/global.xml");
    EXPECT_EQ(m_meter->output().find("stays as shipped"), std::string::npos) << m_meter->output();

    // Edit Instrument on the key bar; on the programme meter's page a peak
    // hold of 1 s; Save: the page that names the copy, and its OK.
    const struct
    {
        int x;
        int y;
        const char *what;
    } edit[] = {{40, 440, "Edit Instrument"}, {211, 131, "Peak Hold"}, {192, 240, "1 s"}, {41, 454, "Save"}};
    for (const auto &t : edit) {
        SCOPED_TRACE(t.what);
        touchMenu(t.x, t.y, t.what);
    }
    EXPECT_TRUE(m_meter->waitForOutput("0_ANALOG_TO_SPDIF is a factory preset and stays as shipped: the changes are "
                                       "saved as P-01",
                                       programStateSeconds))
        << m_meter->output();
    tap(104, 454); // "OK"
    waitForScreen([](const QImage &shot) { return !menuShown(shot); }, "measuring screen");
    EXPECT_EQ(presetFolder(), std::vector<std::string>{"P-01.XML"});
    EXPECT_NE(readFile(root() + "/configfs/global.xml").find("<StartupPreset>P-01</StartupPreset>"),
              std::string::npos)
        << readFile(root() + "/configfs/global.xml");
}

} // namespace
