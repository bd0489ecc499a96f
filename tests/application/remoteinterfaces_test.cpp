// The remote interfaces of the running program: the built `instruments` on
// a simulated board as a child process, reached from outside as a person or
// the factory would reach it: HTTP clients (Python, curl, headless
// Chromium) on the web port of the board's knob, and a terminal on the
// serial test console's pseudo-terminal.
#include "runningprogram.h"
#include "webclientrequest.h"

#include "application/webserverlimits.h"

#include "support/childprocess.h"
#include "support/devicefolderfixture.h"
#include "support/eventually.h"
#include "support/filetext.h"
#include "support/loopbackport.h"
#include "support/programrun.h"
#include "support/referenceimage.h"
#include "support/terminalread.h"

#include <QByteArray>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// The processor time a process has used, user and system, in seconds.
double cpuSeconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fields after the program's name, which may hold blanks: the
    // state is the third field of the line, the user and system times the
    // fourteenth and fifteenth.
    std::istringstream fields(stat.substr(stat.rfind(')') + 1));
    std::string field;
    double ticks = 0;
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n >= 14)
            ticks += std::stod(field);
    }
    return ticks / double(sysconf(_SC_CLK_TCK));
}

// The descriptors a process holds open.
int openDescriptors(pid_t pid)
{
    const std::filesystem::directory_iterator folder("/proc/" + std::to_string(pid) + "/fd");
    return int(std::distance(begin(folder), end(folder)));
}

// Connections to the loopback port made without waiting, as a browser's:
// those the server does not take wait in the system's queue.
std::vector<int> connectWithoutWaiting(int port, int count)
{
    std::vector<int> connections;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    for (int n = 0; n < count; ++n) {
        connections.push_back(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        connect(connections.back(), reinterpret_cast<sockaddr *>(&address), sizeof(address));
    }
    return connections;
}

class RemoteInterfacesTest : public DeviceFolderFixture
{
protected:
    void SetUp() override
    {
        DeviceFolderFixture::SetUp();
        std::filesystem::create_directories(root() + "/configfs");
        std::filesystem::copy(TEST_SOURCE_DIR "/device/app/webinterface", appPath("webinterface"));
        m_port = freePort();
        ASSERT_GT(m_port, 0);
    }

    // The meter started; `knobs` are added to the port's, `environment` to
    // its environment.
    void launchMeter(const std::string &knobs = std::string(), const std::vector<std::string> &environment = {})
    {
        writeKnobs("web.port=" + std::to_string(m_port) + "\n" + knobs);
        std::vector<std::string> variables{"DISPLAY=", "WAYLAND_DISPLAY="};
        variables.insert(variables.end(), environment.begin(), environment.end());
        m_meter = std::make_unique<ChildProcess>(program, std::vector<std::string>{"instruments"}, m_dir,
                                                 appPath("bin"), variables);
        ASSERT_TRUE(m_meter->waitForOutput("Initialization finished.", startSeconds)) << m_meter->output();
    }

    // The meter with its web server up.
    void startMeter(const std::string &knobs = std::string(), const std::vector<std::string> &environment = {})
    {
        launchMeter(knobs, environment);
        ASSERT_TRUE(waitFor([this] { return accepts(m_port); })) << m_meter->output();
    }

    void endMeter()
    {
        m_meter->write("q\n");
        EXPECT_EQ(m_meter->waitForExit(endSeconds), 0) << m_meter->output();
        EXPECT_FALSE(std::filesystem::exists(root() + "/configfs/crashlog.txt"));
    }

    QJsonObject client(const std::vector<std::string> &arguments) { return webClientRequest(m_port, arguments); }

    static QByteArray body(const QJsonObject &reply) { return QByteArray::fromBase64(reply["body"].toString().toLatin1()); }
    static QByteArray rawReply(const QJsonObject &reply)
    {
        return QByteArray::fromBase64(reply["reply"].toString().toLatin1());
    }

    // A terminal on the serial test console's pseudo-terminal (the board's
    // system-test pin must read 0), whose name m_console keeps; -1 when
    // there is none.
    int openConsole()
    {
        std::string &name = m_console;
        waitFor([this, &name] {
            std::ifstream in(boardPath("ttyS0.pty"));
            in >> name;
            return !name.empty();
        });
        EXPECT_FALSE(name.empty()) << m_meter->output();
        const int fd = name.empty() ? -1 : open(name.c_str(), O_RDWR | O_NOCTTY);
        EXPECT_GE(fd, 0) << name;
        return fd;
    }

    // Whether the console has read all that was sent to it: a line sent
    // before it has would be read as one line with the one before.
    bool consoleHasReadAll()
    {
        int unread = -1;
        const bool read = waitFor([&] { return (unread = unreadByTerminalPeer(m_meter->pid(), m_console)) == 0; });
        EXPECT_TRUE(read) << unreadReport(unread);
        return read;
    }

    // A calibrated upright panel, so that the measuring screen comes up at
    // once.
    void calibratePanel()
    {
        writeFile(boardPath("configfs/touchscreen/pointercal-9-90.txt"), "0 65536 0 -65536 0 31391744 65536\n");
        writeFile(boardPath("configfs/touchscreen/pointercal-9-0.txt"), "-65536 0 31391744 0 -65536 17760256 65536\n");
    }

    // The unit's 1-wire identity chip, whose id reads 0000-01a2-b3c4.
    void writeIdentity()
    {
        writeFile(boardPath("sys/devices/w1 bus master/w1_master_slaves"), "28-000001a2b3c4\n");
    }

    // What the console writes until the text has come, or a minute has
    // passed.
    static std::string readConsoleUntil(int fd, const std::string &text)
    {
        return readTerminalUntil(fd, text, programStateSeconds);
    }

    // The answer to a GET once it contains `text`, or the last one after a
    // minute.
    QByteArray getWhenItShows(const std::string &path, const QByteArray &text)
    {
        QByteArray answer;
        waitFor([&] {
            answer = body(client({"get", path}));
            return answer.contains(text);
        });
        return answer;
    }

    int m_port = 0;
    std::unique_ptr<ChildProcess> m_meter;
    std::string m_console;
};

TEST_F(RemoteInterfacesTest, GetBranchesAndRefusalsOfTheRunningMeter)
{
    startMeter();
    const struct
    {
        const char *path;
        int status;
        const char *bodyStart;
    } cases[] = {
        {"/", 200, "<!DOCTYPE html>"},
        {"/info", 200, "<response>\n\t<status>ok</status>\n\t<SoftwareVersion>"},
        {"/hardwareinfo", 200, "Hardware Info:\n\nHardware:\nid: "},
        {"/get?key=version", 200, "data="},
        {"/GlobalKey/11/click", 200, "<response>\n\t<status>error</status>"},
        {"/show?file=/etc/passwd", 200, "file not found"},
        {"/missing.html", 404, "resource not found"},
    };
    for (const auto &c : cases) {
        const QJsonObject reply = client({"get", c.path});
        EXPECT_EQ(reply["status"].toInt(), c.status) << c.path;
        EXPECT_TRUE(body(reply).startsWith(c.bodyStart)) << c.path << ": " << body(reply).left(80).toStdString();
    }
    // Nothing outside the web root, however the path is spelt. A reply is
    // read until the meter ends the connection.
    const std::string replySeconds = std::to_string(int(programStateSeconds));
    for (const char *path : {"/../../configfs/global.xml", "/%2e%2e/%2e%2e/configfs/global.xml", "//etc/passwd"}) {
        const QByteArray request = "GET " + QByteArray(path) + " HTTP/1.0\r\n\r\n";
        const QJsonObject reply = client({"raw", request.toHex().toStdString(), replySeconds});
        EXPECT_TRUE(rawReply(reply).startsWith("HTTP/1.1 404 ")) << path;
        EXPECT_FALSE(rawReply(reply).contains("StartupPreset")) << path;
    }
    // A head over 8 KiB is closed without a reply.
    const QByteArray oversizedHead = "GET / HTTP/1.0\r\nX: " + QByteArray(9000, 'a') + "\r\n\r\n";
    const QJsonObject oversized = client({"raw", oversizedHead.toHex().toStdString(), replySeconds});
    EXPECT_TRUE(oversized["closed"].toBool());
    EXPECT_EQ(oversized["reply"].toString(), "");
    // Silent connections hold no one else up while they wait for their
    // time-out, and 200 clients at once are all answered.
    std::thread idle([this] { client({"hold", "4", "3"}); });
    EXPECT_TRUE(waitFor([this] { return connectionsTo(m_port) == 4; }));
    EXPECT_EQ(client({"get", "/info"})["status"].toInt(), 200);
    idle.join();
    const QJsonArray statuses = client({"parallel", "200", "/info"})["statuses"].toArray();
    ASSERT_EQ(statuses.size(), 200);
    int answered = 0;
    for (const QJsonValue &status : statuses)
        answered += status.toInt() == 200;
    EXPECT_EQ(answered, 200);
    if (access("/usr/bin/curl", X_OK) == 0) {
        const ProgramResult curl = runProgram("/usr/bin/curl", {"-s", "http://127.0.0.1:" + std::to_string(m_port) + "/info"});
        EXPECT_EQ(curl.out.rfind("<response>", 0), 0u) << curl.out;
    }
    endMeter();
}

// The calibration screen of a board without calibration file stands still,
// so the picture fetched over HTTP can be held against the shown page of
// the frame-buffer memory.
TEST_F(RemoteInterfacesTest, ScreenshotOverHttpIsTheShownPage)
{
    startMeter();
    // The default unit stands upright: its panel is turned a quarter. The
    // picture is the page upright, as a person reads the screen: its point
    // (x, y) lies at (width - 1 - y, x) of the turned panel.
    const auto shownPageUpright = [this] {
        std::ifstream in(boardPath("fb0.shown"));
        int page = 0, width = 0, height = 0;
        in >> page >> width >> height;
        const std::string memory = readFile(boardPath("fb0"));
        if (width <= 0 || height <= 0 || memory.size() < size_t((page + 1) * width * height * 2))
            return QImage();
        const auto *pixels = reinterpret_cast<const uint16_t *>(memory.data()) + size_t(page) * width * height;
        QImage upright(height, width, QImage::Format_RGB16);
        for (int y = 0; y < upright.height(); ++y) {
            auto *row = reinterpret_cast<uint16_t *>(upright.scanLine(y));
            for (int x = 0; x < upright.width(); ++x)
                row[x] = pixels[size_t(x) * size_t(width) + size_t(width - 1 - y)];
        }
        return upright;
    };
    // Once drawn, the calibration screen stands still.
    QImage shot;
    QImage shown;
    waitFor([&] {
        shot = QImage();
        shot.loadFromData(body(client({"get", "/screenshot"})), "PNG");
        shown = shownPageUpright();
        return !shot.isNull() && shot.convertToFormat(QImage::Format_RGB16) == shown;
    });
    std::ifstream rotationFile(boardPath("fb0.rotation"));
    int rotation = -1;
    rotationFile >> rotation;
    EXPECT_EQ(rotation, 1);
    ASSERT_FALSE(shot.isNull());
    ASSERT_FALSE(shown.isNull());
    ASSERT_EQ(shot.size(), shown.size());
    const QImage rgb16 = shot.convertToFormat(QImage::Format_RGB16);
    int different = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x)
            different += rgb16.pixel(x, y) != shown.pixel(x, y);
    }
    EXPECT_EQ(different, 0);
    endMeter();
}

// Headless Chromium, driven through chromedriver, on the default unit: the
// page shows the live screen upright and as large as a wide window allows,
// the device description without the request's status, and says that the
// default preset has no global keys instead of offering keys that do
// nothing. The pictures of the page are left in the build folder
// (webpage-default-wide.png, webpage-default-narrow.png) to be looked at.
TEST_F(RemoteInterfacesTest, HeadlessBrowserShowsTheScreenUprightAndTheDescription)
{
    if (access("/usr/bin/chromium", X_OK) != 0 || access("/usr/bin/chromedriver", X_OK) != 0)
        GTEST_SKIP() << "no /usr/bin/chromium or /usr/bin/chromedriver (Debian packages chromium, "
                        "chromium-driver): the browser test is skipped";
    startMeter();
    const std::string url = "http://127.0.0.1:" + std::to_string(m_port) + "/";
    const struct
    {
        const char *width;
        const char *height;
        const char *picture;
        int shownHeightAtLeast;
    } windows[] = {
        {"1600", "1000", TEST_BINARY_DIR "/webpage-default-wide.png", 700},
        {"400", "800", TEST_BINARY_DIR "/webpage-default-narrow.png", 500},
    };
    for (const auto &window : windows) {
        const ProgramResult browser = runProgram(PythonProgram, {BrowserClientScript, "/usr/bin/chromedriver", url,
                                                                      window.width, window.height, window.picture});
        ASSERT_EQ(browser.status, 0) << browser.err;
        const QJsonObject result = QJsonDocument::fromJson(QByteArray::fromStdString(browser.out)).object();
        EXPECT_EQ(result["screen"].toArray(), (QJsonArray{272, 480})) << browser.out;
        EXPECT_GE(result["screenShown"].toArray()[1].toInt(), window.shownHeightAtLeast) << browser.out;
        const QJsonArray info = result["info"].toArray();
        ASSERT_EQ(info.size(), 5) << browser.out;
        EXPECT_EQ(info[0].toArray()[0].toString(), "Software version");
        EXPECT_FALSE(info[0].toArray()[1].toString().isEmpty());
        EXPECT_EQ(result["keys"].toArray(), QJsonArray()) << browser.out;
        EXPECT_TRUE(result["noKeys"].toBool()) << browser.out;
    }
    endMeter();
}

// Uploads held open take no memory of the meter for their bytes: they go
// to their files as they come, four at most at once (those of eight peers,
// so that no peer's share bounds them); the others are told to come back.
TEST_F(RemoteInterfacesTest, UploadsHeldOpenTakeNoMemoryAndTheirNumberIsBounded)
{
    // Under AddressSanitizer freed memory is held back for a while; only a
    // little, so that what the meter holds shows.
    const char *sanitizer = std::getenv("ASAN_OPTIONS");
    startMeter(std::string(), {"ASAN_OPTIONS=" + std::string(sanitizer ? sanitizer : "") + ":quarantine_size_mb=1"});
    const int uploads = 24;
    const int bytes = 8 * 1000 * 1000;
    const QJsonObject held = client({"holduploads", std::to_string(m_meter->pid()), std::to_string(uploads),
                                     std::to_string(bytes), "8"});
    const int grownKb = held["rssAfterKb"].toInt() - held["rssBeforeKb"].toInt();
    std::printf("resident memory of the meter: %d kB before, %d kB with %d uploads of %d bytes held open\n",
                held["rssBeforeKb"].toInt(), held["rssAfterKb"].toInt(), uploads, bytes);
    EXPECT_LT(grownKb, 32 * 1024) << QJsonDocument(held).toJson().data();
    int heldOpen = 0, refused = 0;
    for (const QJsonValue &status : held["statuses"].toArray()) {
        heldOpen += status.toInt() == 0;
        refused += status.toInt() == 503;
    }
    EXPECT_EQ(heldOpen, 4);
    EXPECT_EQ(refused, uploads - 4);
    EXPECT_EQ(client({"get", "/info"})["status"].toInt(), 200);
    endMeter();
}

// A peer that trickles its request heads on forty connections leaves the
// meter answering another peer at once (the peers are two addresses of the
// loopback network).
TEST_F(RemoteInterfacesTest, TricklingPeerLeavesOtherPeersAnswered)
{
    startMeter();
    const QJsonObject reply = client({"trickle", "40", "5", "127.0.0.2", "/info"});
    EXPECT_EQ(reply["status"].toInt(), 200) << QJsonDocument(reply).toJson().data();
    EXPECT_LT(reply["getSeconds"].toDouble(), 2.0) << QJsonDocument(reply).toJson().data();
    endMeter();
}

// With few descriptors left for new connections, the meter neither spins
// nor stops nor runs out of them: it takes connections only while it keeps
// its reserve for its own files and programs, serves those it holds, says so
// once while the crowd lasts, and answers again once the crowd has gone, its
// limit as low as before. Its open-file limit is set a few above what it
// holds and its reserve; a crowd of silent connections takes the rest. Its
// processor time while the crowd waits is held against the same time before
// the crowd came. With no descriptor left, a sanitizer build could not even
// check a timer's event: it took the event for an invalid object and
// stopped the meter. The meter's own reads go on meanwhile: the answer
// after the crowd names the board's chip id.
TEST_F(RemoteInterfacesTest, NoDescriptorLeftPausesAcceptingWithoutSpinning)
{
    writeIdentity();
    startMeter();
    const pid_t pid = m_meter->pid();
    const int reserve = WebServerLimits().reservedDescriptors;
    // The processor time used over `seconds`, and the most descriptors held.
    const auto watch = [pid](double seconds, int *mostHeld) {
        const double before = cpuSeconds(pid);
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            *mostHeld = std::max(*mostHeld, openDescriptors(pid));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return cpuSeconds(pid) - before;
    };
    const double windowSeconds = 2;
    rlimit unitLimit{};
    ASSERT_EQ(prlimit(pid, RLIMIT_NOFILE, nullptr, &unitLimit), 0);
    const auto said = [this] {
        return int(QString::fromStdString(m_meter->output()).count("web server: cannot accept connections ("));
    };
    for (int time = 1; time <= 2; ++time) {
        int heldBefore = 0;
        const double idle = watch(windowSeconds, &heldBefore);
        const int saidBefore = said();
        const rlimit low{rlim_t(openDescriptors(pid) + reserve + 8), unitLimit.rlim_max};
        const int lowest = int(low.rlim_cur) - reserve;
        ASSERT_EQ(prlimit(pid, RLIMIT_NOFILE, &low, nullptr), 0);
        const std::vector<int> crowd = connectWithoutWaiting(m_port, 100);
        ASSERT_TRUE(waitFor([&] { return openDescriptors(pid) >= lowest && said() > saidBefore; }))
            << m_meter->output();
        int held = 0;
        const double crowded = watch(windowSeconds, &held);
        // Said once while the crowd waits, not at every pause.
        EXPECT_EQ(said() - saidBefore, 1) << m_meter->output();
        for (const int connection : crowd)
            close(connection);
        QJsonObject info;
        EXPECT_TRUE(waitFor([&] { return (info = client({"get", "/info"}))["status"].toInt() == 200; }));
        ASSERT_EQ(prlimit(pid, RLIMIT_NOFILE, &unitLimit, nullptr), 0);
        std::printf("few descriptors left, time %d: the meter used %.2f s of processor time in %.0f s, %.2f s "
                    "before; it held at most %d of %d descriptors\n",
                    time, crowded, windowSeconds, idle, held, int(low.rlim_cur));
        EXPECT_LT(crowded, idle + 0.25 * windowSeconds) << "time " << time;
        // A file read or a child process now and then may take a few of
        // the reserve, never the most of it.
        EXPECT_LE(held, lowest + reserve / 2) << "time " << time;
        // The board's chip id, read from its one-wire bus as the answer is made.
        EXPECT_TRUE(QString::fromLatin1(body(info)).contains(QRegularExpression("<HardwareID>0000-01a2-b3c4<")))
            << body(info).constData();
    }
    endMeter();
}

// The device folder as assembled has no home folder: an upload makes it
// and is stored; a name that cannot be stored gets an error status.
TEST_F(RemoteInterfacesTest, UploadToTheRunningMeterIsStoredOrAnsweredWithAnError)
{
    ASSERT_FALSE(std::filesystem::exists(boardPath("home")));
    startMeter();
    const QJsonObject stored = client({"upload", "/upload", "notes.txt", QByteArray("hello").toHex().toStdString()});
    EXPECT_EQ(stored["status"].toInt(), 200);
    EXPECT_EQ(readFile(boardPath("home/notes.txt")), "hello");
    const QJsonObject refused =
        client({"upload", "/upload", "hex:657600696c352e747874", QByteArray("evil").toHex().toStdString()});
    EXPECT_EQ(refused["status"].toInt(), 400);
    EXPECT_FALSE(std::filesystem::exists(boardPath("home/ev")));
    endMeter();
}

// The serial test console on a board whose system-test pin reads 0: a
// terminal attached to its pseudo-terminal gets the greeting and answers.
TEST_F(RemoteInterfacesTest, SerialConsoleGreetsAndAnswersOnItsPseudoTerminal)
{
    startMeter("gpio.123=0\n");
    const int fd = openConsole();
    ASSERT_GE(fd, 0);
    auto readUntil = [fd](const std::string &text) { return readConsoleUntil(fd, text); };
    EXPECT_EQ(readUntil(serialConsoleGreeting), serialConsoleGreeting);
    ASSERT_EQ(write(fd, "RD_VERS_\r", 9), 9);
    EXPECT_NE(readUntil("RD_VERS_").find("RD_VERS_"), std::string::npos);
    ASSERT_EQ(write(fd, "help\r", 5), 5);
    EXPECT_NE(readUntil("diese Hilfeseite").find("diese Hilfeseite"), std::string::npos);
    close(fd);
    // Shutdown stops the console, which waits for its next line no longer.
    endMeter();
}

// The diagnostic page of a running unit, line by line: its identity, the
// board's sample rate, temperature and boards, the screen's timing, each
// processor core of the measuring screen with its program, a keep-alive
// count that runs on and the load the processor reports (200 of 1000
// words), and, once more than 3 s have passed since the first page, the
// host processor's load since then.
TEST_F(RemoteInterfacesTest, HardwareInfoShowsTheUnitAndItsProcessors)
{
    calibratePanel();
    writeIdentity();
    startMeter("se95.temperature=31.5\n");
    const auto page = [this] { return QString::fromLatin1(body(client({"get", "/hardwareinfo"}))).split('\n'); };
    // The keep-alive count of a processor core on a page.
    const auto count = [](const QStringList &text, int core) {
        const QString start = QString("keepalive DSP 1 Core %1, ").arg(core);
        for (const QString &line : text) {
            if (line.startsWith(start))
                return line.section(' ', -1).toInt();
        }
        return -1;
    };
    // The host's load shows once more than 3 s have passed since the first
    // page; by then the keep-alive counts have run on.
    const QStringList first = page();
    QStringList lines;
    waitFor([&] {
        lines = page();
        return lines.last().startsWith("CPU: ") && count(lines, 0) > count(first, 0) + 60
            && count(lines, 1) > count(first, 1) + 60;
    });
    const char *const load = "Pro D:1 Core %1:  1000   200  20 % Vs: 0 Vdata: 0   Run HwOvs: 0   Run SwOvs: 0";
    const QString patterns[] = {
        "Hardware Info:", "", "Hardware:", "id: 0000-01a2-b3c4",
        R"(time: \d{4}-\d\d-\d\d \d\d:\d\d:\d\d)", "measured samplerate: 48000 Hz", "",
        "Temperature Management:", "mainboard temperature: 31\\.50\u00b0C",
        "board 1: not populated  t= 0\\.00\u00b0C", "board 2: 2 channel analog  t= 0\\.00\u00b0C",
        "board 3: 2 channel SPDIF  t= 0\\.00\u00b0C", "",
        "GUI:", R"(fps: \d+\.\d\d Hz)", R"(paint sum: \d+\.\d ms    pk \(5s\): \d+\.\d ms)",
        R"(dynamic sum: \d+\.\d ms)", R"(lost frames: \d+)", "",
        "DSP:", R"(keepalive DSP 1 Core 0, PpmDsp: \d+)", QRegularExpression::escape(QString::fromLatin1(load).arg(0)),
        R"(keepalive DSP 1 Core 1, SplDsp: \d+)", QRegularExpression::escape(QString::fromLatin1(load).arg(1)), "",
        R"(CPU: sum: (\d+)%, user: (\d+)%, nice: (\d+)%, system: (\d+)%, idle: \d+%, iowait: (\d+)%, irq: (\d+)%, softirq:(\d+)%)",
    };
    ASSERT_EQ(lines.size(), int(std::size(patterns))) << lines.join('\n').toStdString();
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = QRegularExpression("^" + patterns[i] + "$").match(lines[i]);
        EXPECT_TRUE(match.hasMatch()) << i << ": " << lines[i].toStdString();
    }
    // The sum is the load without the idle time, each part rounded down.
    const QRegularExpressionMatch cpu = QRegularExpression("^" + patterns[std::size(patterns) - 1] + "$").match(lines.last());
    int parts = 0;
    for (int i = 2; i <= 7; ++i)
        parts += cpu.captured(i).toInt();
    EXPECT_GE(cpu.captured(1).toInt(), parts);
    EXPECT_LE(cpu.captured(1).toInt(), parts + 6);
    // The figures are the load of the 3.5 s between the pages, not the time
    // the host's processors have counted since boot: busy and idle together
    // are at most every processor's whole time (100 % each).
    const int idle = QRegularExpression("idle: (\\d+)%").match(lines.last()).captured(1).toInt();
    EXPECT_LE(cpu.captured(1).toInt() + idle, 110 * sysconf(_SC_NPROCESSORS_ONLN)) << lines.last().toStdString();
    // The keep-alive counts ran on between the two pages.
    for (int core = 0; core < 2; ++core)
        EXPECT_GT(count(lines, core), count(first, core) + 60) << core;
    endMeter();
}

// The factory's round on the serial test console of a running unit: each
// command's answer and, where it shows from outside, what it did: the
// loaded preset (its group's name in the readings), the screen, the
// panel's backlight and the stored settings.
TEST_F(RemoteInterfacesTest, SerialConsoleCommandsAnswerAndAct)
{
    // The unit's identity chip, its backlight, a stored brightness, and the
    // test files the console names.
    calibratePanel();
    writeIdentity();
    writeFile(boardPath("sys/class/leds/d7/brightness"), "");
    writeFile(root() + "/configfs/global.xml", "<GlobalConfig>\n\t<DisplayBrightness>40</DisplayBrightness>\n</GlobalConfig>\n");
    std::filesystem::copy(TEST_SOURCE_DIR "/device/app/testpresets", appPath("testpresets"));
    std::filesystem::copy(TEST_SOURCE_DIR "/device/app/images", appPath("images"), std::filesystem::copy_options::recursive);
    // Sines of their own levels on the six AES3 inputs (board sources 0 to
    // 5: -20 to -25 dBFS) and the two analogue ones (6 and 7: -26 and -27).
    std::string levels;
    for (int source = 0; source < 8; ++source)
        levels += "audio.level." + std::to_string(source) + "=" + std::to_string(-20 - source) + "\n";
    // The console's fixed waits at a tenth of the unit's.
    startMeter("gpio.123=0\nconsole.waits=10\nse95.temperature=31.5\npca9554.inputs=0xF5\naudio.signal=sine\n" + levels);
    const int fd = openConsole();
    ASSERT_GE(fd, 0);
    EXPECT_EQ(readConsoleUntil(fd, serialConsoleGreeting), serialConsoleGreeting);

    const auto loadedGroup = [this](const char *name) {
        const QByteArray expected = "<Name>" + QByteArray(name) + "</Name>";
        return [this, expected] {
            EXPECT_TRUE(getWhenItShows("/AudioGroup/1/ProgramMeterInstrument/read", expected).contains(expected))
                << expected.toStdString();
        };
    };
    // After the load the meter's levels settle within the 4 s the factory's
    // combined commands wait (RD_ANA_AUDIO_, RD_AES_AUDIO_) on the unit, and
    // within a few frames of the rebuilt measuring screen here; a loaded
    // machine takes many times as long. The reading is asked for until it
    // is the settled one.
    const auto loadedAndSettled = [loadedGroup, fd](const char *name, const char *request, const char *settled) {
        return [check = loadedGroup(name), fd, request, settled] {
            check();
            std::string reading;
            waitFor([&] {
                if (write(fd, request, strlen(request)) != ssize_t(strlen(request)))
                    return false;
                reading = readConsoleUntil(fd, "\r");
                return reading == settled;
            });
        };
    };
    // The test presets' programme meters read these sines 0.69 dB under
    // their peaks, the analogue ones 9.06 dB higher (the group's +15 dBu
    // alignment); the answers are the distances from 23 and 14.
    const char *const aesLevels = "RD_AES_VAL_43.69;44.69;45.69;46.69;47.69;48.69\r";
    const char *const analogLevels = "RD_ANA_VAL_31.63;32.63\r";
    const auto testPictureShown = [this] {
        // The file holds the picture in the panel's layout: point (x, y) of
        // the upright screen is its point (y, 271 - x).
        const QImage file(QString::fromLatin1(TEST_SOURCE_DIR "/device/app/images/vertical/testbild.png"));
        QImage upright(file.size().transposed(), QImage::Format_RGB32);
        for (int y = 0; y < upright.height(); ++y) {
            for (int x = 0; x < upright.width(); ++x)
                upright.setPixel(x, y, file.pixel(y, file.height() - 1 - x));
        }
        const QImage expected = upright.convertToFormat(QImage::Format_RGB16);
        QImage shot;
        waitFor([&] {
            shot.loadFromData(body(client({"get", "/screenshot"})), "PNG");
            return shot.convertToFormat(QImage::Format_RGB16) == expected;
        });
        ASSERT_EQ(shot.size(), expected.size());
        EXPECT_EQ(shot.convertToFormat(QImage::Format_RGB16), expected);
    };
    const auto fullBrightness = [this] {
        // Brightness 25, 50, 75 and 100 a step apart, all before the
        // answer; the panel's backlight takes nine tenths of it, as the
        // inverted level: 30 for 90 per cent (165 for the stored 40).
        std::string level;
        waitFor([&] {
            level = readFile(boardPath("sys/class/leds/d7/brightness"));
            return level == "30";
        });
        EXPECT_EQ(level, "30");
    };
    const struct
    {
        const char *line;
        const char *answer;
        std::function<void()> effect;
    } cases[] = {
        {"RD_ID_\r", "RD_ID_0000-01a2-b3c4\r", nullptr},
        {"RD_VERS_\r", "RD_VERS_1.62\r", nullptr},
        {"RD_TSENS_\r", "RD_TSENS_31.500000\r", nullptr},
        // Expander lines 1 and 3 low: remote pins 3 and 1.
        {"RD_GPIO_\r", "RD_GPIO_21\r", nullptr},
        {"SET_PWM_\r", "SET_PWM_\r\r", fullBrightness},
        {"LOAD_DIGITAL_\r", "LOAD_DIGITAL_\r\r", loadedAndSettled("AES3 test", "RD_AES_VAL_\r", aesLevels)},
        {"RD_AES_VAL_\r", aesLevels, nullptr},
        {"LOAD_ANALOG_\r", "LOAD_ANALOG_\r\r", loadedAndSettled("Analog test", "RD_ANA_VAL_\r", analogLevels)},
        {"RD_ANA_VAL_\r", analogLevels, nullptr},
        {"WR_DIS_\r", "WR_DIS_\r\r", testPictureShown},
        {"LOAD_DIGITAL_\r", "LOAD_DIGITAL_\r\r", loadedGroup("AES3 test")},
        {"SET_SPDIF_TX_1\r", "SET_SPDIF_TX_1\r\r", loadedGroup("Analog test")},
        // No answer: the next command's is the first to come.
        {"SET_SPDIF_TX_10\r", "", nullptr},
        {"LOAD_CAL_\r", "LOAD_CAL_\r\r", loadedGroup("Calibration")},
        {"FIN_CAL\r", "FIN_CAL0.00;0.00_\r", nullptr},
        {"SET_CAL_\r", "SET_CAL_0.00;0.00_\r", loadedGroup("Calibration")},
        {"hello\r", "hello\r : is not a valid command\r", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        const auto sent = std::chrono::steady_clock::now();
        ASSERT_EQ(write(fd, c.line, strlen(c.line)), ssize_t(strlen(c.line)));
        // An answer is read until it is whole, as long as a loaded machine
        // needs. A line that gets none is followed, once the console has
        // read it, by a command whose answer then comes first.
        if (*c.answer) {
            EXPECT_EQ(readTerminalBytes(fd, strlen(c.answer), programStateSeconds), c.answer);
        } else if (consoleHasReadAll()) {
            ASSERT_EQ(write(fd, "RD_VERS_\r", 9), 9);
            EXPECT_EQ(readTerminalBytes(fd, 13, programStateSeconds), "RD_VERS_1.62\r") << "answered";
        }
        // The knob shortened them: the calibration's waits take 0.6 s, the
        // unit's 6 s.
        if (std::string(c.line) == "SET_CAL_\r") {
            EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(5));
        }
        if (c.effect)
            c.effect();
    }
    ASSERT_EQ(write(fd, "quit\r", 5), 5);
    EXPECT_EQ(readConsoleUntil(fd, serialConsoleFarewell), serialConsoleFarewell);
    close(fd);
    endMeter();
    // The console's brightness steps are not stored.
    EXPECT_NE(readFile(root() + "/configfs/global.xml").find("<DisplayBrightness>40</DisplayBrightness>"),
              std::string::npos);
}

// A preset uploaded through the web page is the one the meter then shows
// and reads, its group's name included.
TEST_F(RemoteInterfacesTest, APresetUploadedThroughTheWebIsTheOneShownAndRead)
{
    // A calibrated landscape unit and the upload folder.
    std::filesystem::create_directories(boardPath("configfs/touchscreen"));
    writeFile(boardPath("configfs/touchscreen/pointercal-9-0.txt"), "-65536 0 31391744 0 -65536 17760256 65536\n");
    writeFile(root() + "/configfs/global.xml", "<GlobalConfig>\n\t<rotation>0</rotation>\n</GlobalConfig>\n");
    std::filesystem::create_directories(boardPath("home"));
    startMeter("gpio.123=0\naudio.signal=sine\naudio.level=-18\n");
    const std::string preset = readFile(TEST_SOURCE_DIR "/tests/application/presets/LOUDNESS.XML");
    const QByteArray hex = QByteArray::fromStdString(preset).toHex();
    EXPECT_EQ(client({"upload", "/upload", "loudness.xml", hex.toStdString()})["status"].toInt(), 200);
    const std::string path = "/AudioGroup/1/LoudnessSumInstrument/read";
    const QByteArray readings = getWhenItShows(path, "<status>ok</status>");
    EXPECT_TRUE(readings.startsWith("<response>\n\t<AudioGroup>\n\t\t<Name>Loud-1</Name>\n"
                                    "\t\t<LoudnessSumInstrument>\n\t\t\t<Momentary>\n\t\t\t\t<Name>M</Name>\n"))
        << readings.toStdString();
    EXPECT_TRUE(readings.endsWith("</LoudnessSumInstrument>\n\t</AudioGroup>\n\t<status>ok</status>\n</response>\n"))
        << readings.toStdString();

    endMeter();
}

// A test preset that the serial console loads on the default portrait unit
// is the one the meter then shows and reads: the rebuild of the measuring
// screen after the load keeps it. Were the stored preset read again, the
// built-in preset's meter and correlator would come back, and its group.
TEST_F(RemoteInterfacesTest, APresetLoadedByTheConsoleIsTheOneShownAndRead)
{
    // A calibrated portrait panel, so that the measuring screen comes up at
    // once, and the test presets the console loads.
    std::filesystem::create_directories(boardPath("configfs/touchscreen"));
    writeFile(boardPath("configfs/touchscreen/pointercal-9-90.txt"), "0 65536 0 -65536 0 31391744 65536\n");
    std::filesystem::copy(TEST_SOURCE_DIR "/device/app/testpresets", appPath("testpresets"));
    startMeter("gpio.123=0\naudio.signal=sine\naudio.level=-18\n");
    const std::string path = "/AudioGroup/1/ProgramMeterInstrument/read";
    EXPECT_FALSE(getWhenItShows(path, "<status>ok</status>").contains("<Name>Analog test</Name>"));

    const int fd = openConsole();
    ASSERT_GE(fd, 0);
    readConsoleUntil(fd, serialConsoleGreeting);
    ASSERT_EQ(write(fd, "LOAD_ANALOG_\r", 13), 13);
    EXPECT_NE(readConsoleUntil(fd, "LOAD_ANALOG_").find("LOAD_ANALOG_"), std::string::npos);
    close(fd);
    const QByteArray readings = getWhenItShows(path, "<Name>Analog test</Name>");
    EXPECT_TRUE(readings.startsWith("<response>\n\t<AudioGroup>\n\t\t<Name>Analog test</Name>\n"
                                    "\t\t<ProgramMeterInstrument>\n"))
        << readings.toStdString();
    EXPECT_TRUE(readings.endsWith("</ProgramMeterInstrument>\n\t</AudioGroup>\n\t<status>ok</status>\n</response>\n"))
        << readings.toStdString();

    // Once the peak holds have settled on the steady sine, the screen,
    // upright, is the test preset's programme meter over the whole screen.
    const std::string reference = TEST_SOURCE_DIR "/tests/application/reference/consoletestpreset.png";
    const QImage shot = pictureOnceItShows(
        [this] { return QImage::fromData(body(client({"get", "/screenshot"})), "PNG"); }, reference);
    EXPECT_TRUE(matchesReference(shot, reference));
    EXPECT_TRUE(body(client({"get", path})).contains("<Name>Analog test</Name>"));
    endMeter();
}

// Another program that holds the web port would answer every request in the
// meter's place, with its own readings: the meter says that it has no web
// server.
TEST_F(RemoteInterfacesTest, AWebPortHeldByAnotherProgramIsReported)
{
    const int holder = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(m_port));
    ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    ASSERT_EQ(listen(holder, 1), 0);
    launchMeter();
    EXPECT_NE(m_meter->output().find("web server: cannot listen on port " + std::to_string(m_port) + ": "),
              std::string::npos)
        << m_meter->output();
    close(holder);
    endMeter();
}

} // namespace
