// The web server against real clients: a Python HTTP client (and curl where
// installed) in a child process talks to a server in this process, whose
// event loop the test runs meanwhile.
#include "webclientrequest.h"
#include "webpresetgroups.h"

#include "tests/datamodel/messagecapture.h"

#include "hardware/systemutils.h"
#include "support/anonymousboardhost.h"
#include "support/connectedscreenfixture.h"
#include "support/descriptorsleft.h"
#include "support/eventually.h"
#include "support/testapplication.h"
#include "support/tiedprocess.h"

#include "application/displayservices.h"
#include "application/frameloop.h"
#include "application/serversocket.h"
#include "application/webget.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "view/linuxfbdev.h"
#include "view/sm502instructionemulation.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QStandardPaths>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace webpresetgroups;

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// How often each status occurs in a client's list of statuses.
QMap<int, int> statusCounts(const QJsonObject &reply)
{
    QMap<int, int> counts;
    for (const QJsonValue &status : reply["statuses"].toArray())
        ++counts[status.toInt()];
    return counts;
}

// A preset this landscape unit takes; its board has no inputs, so it
// names none.
const QByteArray emptyLandscapePreset = "<Config>\n\t<Info>\n\t\t<ConfigVersion>1</ConfigVersion>\n"
                                        "\t\t<ScreenRotate>2</ScreenRotate>\n\t\t<Domains>\n\t\t</Domains>\n"
                                        "\t</Info>\n\t<InstrumentGroups>\n\t</InstrumentGroups>\n</Config>\n";

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A POST of a multipart form with one file, as a browser sends it; its
// Content-Length counts the whole body, also when only a part is sent.
QByteArray multipartRequest(const QByteArray &path, const QByteArray &name, const QByteArray &data)
{
    const QByteArray body = "--webtestboundary\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + name
        + "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + data + "\r\n--webtestboundary--\r\n";
    return "POST " + path + " HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=webtestboundary\r\n"
           "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// A plain socket to the server from an address of the loopback network
// (127.0.0.1 to 127.0.0.254 all reach it), driven by the test between turns
// of the server's event loop: cheap enough to hold thousands open. It
// connects without waiting, so that a connection the server does not take
// waits in the system's queue, as a browser's would; what it sends goes out
// once the connection is made.
class RawWebPeer
{
public:
    RawWebPeer(const QByteArray &source, quint16 port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        ::inet_pton(AF_INET, source.constData(), &address.sin_addr);
        const bool bound = ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
        address.sin_port = htons(port);
        ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        if (!bound || (::connect(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
                       && errno != EINPROGRESS)) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~RawWebPeer()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RawWebPeer(const RawWebPeer &) = delete;
    RawWebPeer &operator=(const RawWebPeer &) = delete;

    bool isConnected() const { return m_fd >= 0; }
    // Small pieces only: they go out as the system takes them.
    void send(const QByteArray &bytes)
    {
        m_unsent += bytes;
        flush();
    }
    // Takes what the server sent; true once it has ended the connection.
    bool closedByServer()
    {
        flush();
        char buffer[65536];
        while (!m_closed) {
            const ssize_t got = ::recv(m_fd, buffer, sizeof(buffer), 0);
            if (got > 0)
                m_received.append(buffer, int(got));
            else if (got == 0 || (errno != EAGAIN && errno != EINTR))
                m_closed = true;
            else
                break;
        }
        return m_closed;
    }
    // Whether the head of the server's reply has come, or the server has
    // ended the connection.
    bool answered() { return closedByServer() || m_received.contains("\r\n\r\n"); }
    const QByteArray &received() const { return m_received; }

private:
    void flush()
    {
        if (m_unsent.isEmpty() || m_closed)
            return;
        const ssize_t sent = ::send(m_fd, m_unsent.constData(), size_t(m_unsent.size()), MSG_NOSIGNAL);
        if (sent > 0)
            m_unsent.remove(0, int(sent));
    }

    int m_fd = -1;
    bool m_closed = false;
    QByteArray m_unsent;
    QByteArray m_received;
};

using RawWebPeers = std::vector<std::unique_ptr<RawWebPeer>>;

// The time a test gives a running server to reach the state it waits for.
constexpr qint64 programStateMs = qint64(programStateSeconds * 1000);

// Raises this process's open-file limit as far as the system lets it, for
// thousands of connections; the limit then.
int raiseOpenFileLimit()
{
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 65536);
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
        ::getrlimit(RLIMIT_NOFILE, &limit);
    return int(std::min<rlim_t>(limit.rlim_cur, 65536));
}

bool allClosedByServer(const RawWebPeers &peers)
{
    return std::all_of(peers.begin(), peers.end(),
                       [](const std::unique_ptr<RawWebPeer> &peer) { return peer->closedByServer(); });
}

// The start of an upload to "upload" of a file of `fileBytes` bytes: all but
// the file, whose bytes are then to trickle in.
QByteArray uploadWithoutItsFile(const QByteArray &name, int fileBytes = 1000)
{
    const QByteArray request = multipartRequest("/upload", name, QByteArray(fileBytes, 'x'));
    return request.left(request.indexOf("xxx"));
}

QByteArray statusLine(const QByteArray &reply)
{
    return reply.left(reply.indexOf('\r'));
}

class WebServerTest : public ConnectedScreenFixture
{
protected:
    static constexpr int MaxConnections = 8;
    static constexpr int IdleTimeoutMs = 400;
    static constexpr int HeadTimeoutMs = 1000;

    // The device's limits, with fewer places and shorter times.
    static WebServerLimits testLimits()
    {
        WebServerLimits limits;
        limits.maxConnections = MaxConnections;
        limits.idleTimeoutMs = IdleTimeoutMs;
        limits.headTimeoutMs = HeadTimeoutMs;
        return limits;
    }

    void SetUp() override
    {
        ConnectedScreenFixture::SetUp();
        GlobalConfigHost::install(&m_host);
        m_app = makeTestApplication();
        const QString base = QString::fromStdString(m_dir);
        m_webRoot = base + "/webinterface";
        m_images = base + "/images";
        m_outside = base + "/outside";
        for (const QString &folder : {m_webRoot, m_images, m_outside, base + "/home", base + "/bin", base + "/tmp"})
            QDir().mkpath(folder);
        writeFile(m_webRoot + "/index.html", "<html>index</html>");
        writeFile(m_webRoot + "/style.css", "body {}");
        writeFile(m_outside + "/secret.txt", "secret");
        writeFile(base + "/secret.txt", "secret");
        QFile::link(m_outside, m_webRoot + "/link");
        QFile::link(m_outside + "/secret.txt", m_webRoot + "/secretlink.txt");
        QFile::link(m_outside, m_images + "/link");
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(Qt::green);
        picture.save(m_images + "/picture.png");
        webFolders().webRoot = m_webRoot;
        webFolders().pictureFolders[0] = m_images;
        webFolders().pictureFolders[1] = m_images;
        // An uploaded preset becomes one of the unit's presets, in the preset
        // folder the program finds from its working folder: this board's own,
        // not the one the other test programs share.
        const QString workingFolder = base + "/app/bin";
        QDir().mkpath(workingFolder);
        m_oldWorkingFolder = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(workingFolder));
        startServer(testLimits());
    }

    void startServer(const WebServerLimits &limits)
    {
        m_server.reset();
        m_server = std::make_unique<ServerSocket>(QHostAddress(QHostAddress::LocalHost), 0, limits);
        ASSERT_TRUE(m_server->isListening());
    }

    void TearDown() override
    {
        m_server.reset();
        if (!m_oldWorkingFolder.isEmpty())
            QDir::setCurrent(m_oldWorkingFolder);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        configManager.deleteInstrumentGroups();
        slideShowImages.clear();
        webFolders() = WebFolders();
        m_app.reset();
        GlobalConfigHost::install(nullptr);
        ConnectedScreenFixture::TearDown();
    }

    // Runs a program to its end while this process serves; its standard
    // output. The most connections the server held meanwhile go to
    // m_mostOpen.
    QByteArray run(const QString &program, const QStringList &arguments)
    {
        TiedProcess process;
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForStarted(5000)) << program.toStdString();
        EXPECT_TRUE(serveUntil([this, &process] {
            m_mostOpen = std::max(m_mostOpen, m_server->openConnections());
            process.waitForFinished(1);
            return process.state() == QProcess::NotRunning;
        })) << program.toStdString() << " did not end";
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput();
    }

    QJsonObject client(const QStringList &arguments)
    {
        const QByteArray output =
            run(PythonProgram, QStringList{ClientScript, QString::number(m_server->serverPort())} + arguments);
        return QJsonDocument::fromJson(output).object();
    }

    // One turn of the server's event loop, and the deletion of the sockets
    // it is done with.
    static void serveTurn()
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Serves until `done` holds; false when it does not within `limitMs`,
    // by default the time a test gives a running server. The server in this
    // process runs only while the test serves, so the test looks again
    // every millisecond.
    static bool serveUntil(const std::function<bool()> &done, qint64 limitMs = programStateMs)
    {
        return eventually(
            [&done] {
                serveTurn();
                return done();
            },
            limitMs, 1);
    }

    // Sends `pieceBytes` of each trickling upload every 100 ms while
    // serving, until `done` holds; false when it does not within the time a
    // test gives a running server.
    static bool trickleUntil(const RawWebPeers &trickling, const std::function<bool()> &done, int pieceBytes = 1)
    {
        QElapsedTimer pace;
        pace.start();
        return serveUntil([&] {
            if (pace.elapsed() >= 100) {
                pace.restart();
                for (const std::unique_ptr<RawWebPeer> &peer : trickling) {
                    if (!peer->closedByServer())
                        peer->send(QByteArray(pieceBytes, 'x'));
                }
            }
            return done();
        });
    }

    // Lets the server take every connection the system holds for it; false
    // when it has not within `limitMs`.
    bool acceptPending(qint64 limitMs = programStateMs)
    {
        pollfd listening{int(m_server->socketDescriptor()), POLLIN, 0};
        return serveUntil([&listening] { return ::poll(&listening, 1, 0) == 0; }, limitMs);
    }

    // How long a lone peer waits for the answer to /info: the middle of
    // five.
    qint64 loneAnswerMs()
    {
        std::vector<qint64> times;
        for (int n = 0; n < 5; ++n) {
            QElapsedTimer timer;
            timer.start();
            RawWebPeer peer("127.0.0.10", m_server->serverPort());
            peer.send("GET /info HTTP/1.0\r\n\r\n");
            EXPECT_TRUE(serveUntil([&peer] { return peer.closedByServer(); }));
            times.push_back(timer.elapsed());
        }
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }

    // How long the client waits for a reply to end, or for connections to
    // be closed: the time a test gives a running server.
    static QString replySeconds() { return QString::number(programStateSeconds); }

    static QByteArray rawReply(const QJsonObject &reply)
    {
        return QByteArray::fromBase64(reply["reply"].toString().toLatin1());
    }

    // Lets the server finish with closed connections.
    void settle()
    {
        waitFor([this] {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return m_server->openConnections() == 0;
        });
    }

    static QByteArray body(const QJsonObject &reply) { return QByteArray::fromBase64(reply["body"].toString().toLatin1()); }
    static QString header(const QJsonObject &reply, const QString &name)
    {
        for (const QJsonValue &field : reply["headers"].toArray()) {
            if (field.toArray()[0].toString() == name)
                return field.toArray()[1].toString();
        }
        return "<none>";
    }

    AnonymousBoardHost m_host;
    std::unique_ptr<Instruments> m_app;
    std::unique_ptr<ServerSocket> m_server;
    QString m_webRoot, m_images, m_outside;
    QString m_oldWorkingFolder;
    int m_mostOpen = 0;
};

TEST_F(WebServerTest, EveryGetBranchAnswersWithItsFields)
{
    struct Case
    {
        const char *path;
        int status;
        const char *contentType;
        const char *bodyStart;
    } cases[] = {
        {"/get?key=version", 200, "<none>", "data="},
        {"/get?key=other", 200, "<none>", ""},
        {"/info?x=1", 200, "text/xml", "<response>\n\t<status>ok</status>\n\t<SoftwareVersion>"},
        {"/INFO", 404, "text/html", "resource not found"},
        {"/GlobalKey/1/click", 200, "text/xml", "<response>\n\t<status>error</status>"},
        {"/GlobalKey/11/click", 200, "text/xml", "<response>\n\t<status>error</status>"},
        {"/AudioGroup/1/ProgramMeterInstrument/read", 200, "text/xml", "<response>\n\t<status>error</status>"},
        {"/hardwareinfo", 200, "text/plain", "Hardware Info:\n\nHardware:\nid: "},
        {"/show?file=nowhere.png", 200, "text/html", "file not found"},
        {"/", 200, "text/html", "<html>index</html>"},
        {"/style.css", 200, "text/html", "body {}"},
        {"/missing.html", 404, "text/html", "resource not found"},
    };
    for (const Case &c : cases) {
        const QJsonObject reply = client({"get", c.path});
        EXPECT_EQ(reply["status"].toInt(), c.status) << c.path;
        EXPECT_EQ(header(reply, "Content-Type").toStdString(), c.contentType) << c.path;
        EXPECT_TRUE(body(reply).startsWith(c.bodyStart)) << c.path << ": " << body(reply).left(80).toStdString();
        EXPECT_EQ(header(reply, "Content-Length"), QString::number(body(reply).size())) << c.path;
    }
    EXPECT_EQ(body(client({"get", "/get?key=version"})).split('&').value(1), "result=ok");
    EXPECT_EQ(header(client({"get", "/hardwareinfo"}), "Refresh"), "1");
    settle();
    EXPECT_EQ(m_server->openConnections(), 0);
}

TEST_F(WebServerTest, ShowPutsAPictureOnTheScreenAndReadsOnlyRegularFilesOfThePictureFolders)
{
    const QJsonObject reply = client({"get", "/show?file=" + m_images + "/picture.png"});
    EXPECT_EQ(header(reply, "Content-Type"), "image/png");
    EXPECT_EQ(body(reply), readFile(m_images + "/picture.png"));
    ASSERT_EQ(slideShowImages.size(), 1u);
    EXPECT_EQ(slideShowImages[0]->size(), QSize(4, 3));
    for (const QString &file : {m_images + "/../secret.txt", m_images + "/link/secret.txt", m_images,
                                m_outside + "/secret.txt", QString("/etc/passwd"), m_images + "/%2e%2e/secret.txt"}) {
        const QJsonObject refused = client({"get", "/show?file=" + file});
        EXPECT_EQ(body(refused), "file not found") << file.toStdString();
    }
}

TEST_F(WebServerTest, StaticFilesNeverComeFromOutsideTheWebRoot)
{
    for (const char *path : {"/../secret.txt", "/%2e%2e/secret.txt", "/..%2fsecret.txt", "//etc/passwd",
                             "/link/secret.txt", "/secretlink.txt", "/link", "/./../outside/secret.txt"}) {
        const QByteArray request = "GET " + QByteArray(path) + " HTTP/1.0\r\n\r\n";
        const QJsonObject reply = client({"raw", request.toHex(), replySeconds()});
        const QByteArray answer = QByteArray::fromBase64(reply["reply"].toString().toLatin1());
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 404 \r\n")) << path << ": " << answer.left(60).toStdString();
        EXPECT_FALSE(answer.contains("secret")) << path;
    }
}

TEST_F(WebServerTest, MalformedOversizedAndIdleRequestsAreClosedWithoutReply)
{
    struct Case
    {
        const char *name;
        QByteArray request;
    } cases[] = {
        {"HEAD", "HEAD / HTTP/1.0\r\n\r\n"},
        {"lower-case get", "get / HTTP/1.0\r\n\r\n"},
        {"no version", "GET /\r\n\r\n"},
        {"head over 8 KiB without end", "GET / HTTP/1.0\r\nX: " + QByteArray(9000, 'a')},
        {"head over 8 KiB", "GET / HTTP/1.0\r\nX: " + QByteArray(9000, 'a') + "\r\n\r\n"},
        {"idle within the request line", "GET / HT"},
    };
    for (const Case &c : cases) {
        const QJsonObject reply = client({"raw", c.request.toHex(), replySeconds()});
        EXPECT_TRUE(reply["closed"].toBool()) << c.name;
        EXPECT_EQ(reply["reply"].toString(), "") << c.name;
    }
    settle();
    EXPECT_EQ(m_server->openConnections(), 0);
}

TEST_F(WebServerTest, OneRequestPerConnectionAndHeadsInPieces)
{
    const QByteArray requests = "GET /INFO HTTP/1.0\r\n\r\nGET / HTTP/1.0\r\n\r\n";
    const QJsonObject two = client({"raw", requests.toHex(), replySeconds()});
    const QByteArray answer = QByteArray::fromBase64(two["reply"].toString().toLatin1());
    EXPECT_TRUE(two["closed"].toBool());
    EXPECT_EQ(answer.count("HTTP/1.1"), 1);
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 404 \r\nContent-Type: text/html\r\nContent-Length: 18\r\n\r\n"));
}

// The clients' requests wait for their places, which the server gives in
// turn; a place's time-outs are not what is looked at here, and at their
// short test lengths a stall of this process or of the client's 200
// threads on a loaded machine would cost a client its place.
TEST_F(WebServerTest, TwoHundredParallelClientsAreAllAnsweredWithinTheConnectionBound)
{
    WebServerLimits limits = testLimits();
    limits.idleTimeoutMs = WebServerLimits().idleTimeoutMs;
    limits.headTimeoutMs = WebServerLimits().headTimeoutMs;
    startServer(limits);
    const QJsonObject reply = client({"parallel", "200", "/info"});
    const QJsonArray statuses = reply["statuses"].toArray();
    ASSERT_EQ(statuses.size(), 200);
    for (const QJsonValue &status : statuses)
        EXPECT_EQ(status.toInt(), 200) << status.toString().toStdString();
    EXPECT_LE(m_mostOpen, MaxConnections);
    settle();
    EXPECT_EQ(m_server->openConnections(), 0);
}

TEST_F(WebServerTest, SilentConnectionsBeyondTheBoundWaitAndAreAllClosedByTheTimeOut)
{
    const QJsonObject reply = client({"hold", "20", replySeconds()});
    EXPECT_EQ(reply["closed"].toInt(), 20);
    EXPECT_LE(m_mostOpen, MaxConnections);
    settle();
    EXPECT_EQ(m_server->openConnections(), 0);
    EXPECT_EQ(client({"get", "/"})["status"].toInt(), 200);
}

TEST_F(WebServerTest, UploadStoresTheBaseNameOnlyWhenComplete)
{
    const QString home = QString::fromStdString(m_dir) + "/home";
    // Data that holds CR LF and the start of the boundary is stored unchanged.
    const QByteArray data = QByteArray("line\r\n------web\r\n--") + QByteArray(3000, 'x') + QByteArray("\0\1end", 5);
    EXPECT_EQ(client({"upload", "/upload", "C:\\Users\\me\\data.bin", data.toHex()})["status"].toInt(), 200);
    EXPECT_EQ(readFile(home + "/data.bin"), data);
    EXPECT_EQ(client({"upload", "/other", "/tmp/x/second.bin", QByteArray("2").toHex()})["status"].toInt(), 200);
    EXPECT_EQ(readFile(home + "/second.bin"), "2");

    // A preset sent to "upload" is stored, becomes a preset of the unit's
    // folder and is loaded (what the running meter then shows is the remote
    // interfaces' test); one the unit does not load (a portrait one on this
    // landscape unit, a broken one) is refused and the sender told why. The
    // board here has no inputs: the preset that loads names none.
    const QByteArray preset = emptyLandscapePreset;
    EXPECT_EQ(client({"upload", "/upload", "landscape.xml", preset.toHex()})["status"].toInt(), 200);
    EXPECT_EQ(readFile(home + "/landscape.xml"), preset);
    EXPECT_EQ(readFile(QString::fromStdString(m_dir) + "/configfs/kv5h/LANDSCAPE.XML"), preset);
    const QByteArray portrait = readFile(TEST_SOURCE_DIR "/device/app/testpresets/TEST_ANALOG.XML");
    for (const QByteArray &refused : {portrait, QByteArray("<Config><Info>")}) {
        const QJsonObject reply = client({"upload", "/upload", "refused.xml", refused.toHex()});
        EXPECT_EQ(reply["status"].toInt(), 422) << refused.left(40).toStdString();
        EXPECT_TRUE(body(reply).startsWith("refused: ") && !body(reply).contains('\n')) << body(reply).toStdString();
    }

    // Names that are no safe base name are refused, and nothing is written.
    for (const char *name : {"..", "a/..", "."})
        EXPECT_EQ(client({"upload", "/upload", name, QByteArray("bad").toHex()})["status"].toInt(), 400) << name;
    EXPECT_EQ(QDir(home).entryList(QDir::Files | QDir::Hidden).size(), 3);

    // A body that ends before its delimiter leaves the old file as it was.
    const QByteArray cut = "POST /upload HTTP/1.0\r\nContent-Type: multipart/form-data; boundary=b\r\n\r\n"
                           "--b\r\nContent-Disposition: form-data; name=\"f\"; filename=\"data.bin\"\r\n\r\nnew";
    const QJsonObject reply = client({"raw", cut.toHex(), replySeconds()});
    EXPECT_TRUE(reply["closed"].toBool());
    EXPECT_EQ(reply["reply"].toString(), "");
    EXPECT_EQ(readFile(home + "/data.bin"), data);
    settle();
    EXPECT_EQ(m_server->openConnections(), 0);
}

// A preset the unit refuses changes nothing, the file of its name in
// "/home" included: the upload is checked in its temporary file and takes
// the name only when the unit takes it. An upload is answered 200 only when
// the preset is stored, loaded and kept as the start preset: with the device
// settings file unwritable (a folder in its place) it is a failure.
TEST_F(WebServerTest, PresetUploadsAreAnsweredByWhatBecameOfThem)
{
    const QString base = QString::fromStdString(m_dir);
    const QString home = base + "/home";
    const QByteArray preset = emptyLandscapePreset;
    const QByteArray portrait = readFile(TEST_SOURCE_DIR "/device/app/testpresets/TEST_ANALOG.XML");
    for (const char *name : {"show.xml", "DEFAULT.xml"})
        writeFile(home + "/" + name, "the user's own");
    const struct
    {
        const char *name;
        QByteArray data;
        const char *answer;
    } refused[] = {
        {"show.xml", portrait, "refused: Differing screen rotation"},
        {"show.xml", "<Config><Info>", "refused: File corrupted"},
        {"DEFAULT.xml", preset, "refused: \"DEFAULT\" cannot be the name of a preset"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.answer);
        const QJsonObject reply = client({"upload", "/upload", c.name, c.data.toHex()});
        EXPECT_EQ(reply["status"].toInt(), 422);
        EXPECT_EQ(body(reply).toStdString(), c.answer);
        EXPECT_EQ(readFile(home + "/" + c.name).toStdString(), "the user's own");
        EXPECT_EQ(QDir(home).entryList(QDir::Files | QDir::Hidden, QDir::Name), QStringList({"DEFAULT.xml", "show.xml"}));
        EXPECT_FALSE(QFile::exists(base + "/configfs/kv5h/SHOW.XML"));
    }

    const bool usePowerOffPreset = globalConfig.UsePowerOffPreset.value;
    globalConfig.UsePowerOffPreset.setValue(true);
    QDir().mkpath(base + "/configfs/global.xml");
    QJsonObject reply = client({"upload", "/upload", "show.xml", preset.toHex()});
    EXPECT_EQ(reply["status"].toInt(), 500);
    EXPECT_EQ(body(reply).toStdString(),
              "failed: the preset SHOW is stored and shown, but could not be kept as the start preset");
    EXPECT_TRUE(readFile(base + "/configfs/kv5h/SHOW.XML") == preset);
    QDir(base + "/configfs/global.xml").removeRecursively();
    reply = client({"upload", "/upload", "show.xml", preset.toHex()});
    EXPECT_EQ(reply["status"].toInt(), 200);
    EXPECT_TRUE(readFile(home + "/show.xml") == preset);
    EXPECT_TRUE(QFileInfo(base + "/configfs/global.xml").isFile());
    globalConfig.UsePowerOffPreset.setValue(usePowerOffPreset);
    settle();
}

// An uploaded preset is kept whole or changes nothing: when the preset
// folder cannot take it (its disk full, a folder in its file's place), the
// file of its name in "/home" stays as it was; when "/home" cannot take it
// (a folder in its place), or the record of sent names cannot name it, the
// preset folder's file goes back to what it was, or goes where there was
// none, and the record stays as it was. Either is answered 500 with what
// failed, and the shown preset stays.
TEST_F(WebServerTest, AFailedPresetUploadLeavesHomeAndThePresetFolderAsTheyWere)
{
    const QString base = QString::fromStdString(m_dir);
    const QString sent = base + "/home/show.xml";
    const QString stored = base + "/configfs/kv5h/SHOW.XML";
    const QString record = base + "/configfs/sentnames.txt";
    const QByteArray preset = emptyLandscapePreset;
    // What stands at a path: a folder, or the file's bytes.
    const auto at = [](const QString &path) {
        return QFileInfo(path).isDir() ? QByteArray("a folder") : readFile(path);
    };
    const auto folderAt = [](const QString &path) {
        QFile::remove(path);
        QDir().mkpath(path);
    };
    const struct
    {
        const char *what;
        std::function<void()> fail;
        const char *answer;
        bool presetBefore;
    } cases[] = {
        {"the preset folder's disk full", [this] { knob("disk.fail", "rename"); },
         "failed: the preset could not be stored in the preset folder", true},
        {"a folder in the preset's place", [&] { folderAt(stored); },
         "failed: the preset could not be stored in the preset folder", true},
        {"a folder in the upload's place", [&] { folderAt(sent); }, "failed: the file could not be stored", true},
        {"a folder in the upload's place, no preset of its name", [&] { folderAt(sent); },
         "failed: the file could not be stored", false},
        {"a folder in the place of the record of sent names", [&] { folderAt(record); },
         "failed: the preset could not be stored in the preset folder", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(sent, "the user's own");
        QDir().mkpath(base + "/configfs/kv5h");
        if (c.presetBefore)
            writeFile(stored, preset + "\n\n");
        else
            QFile::remove(stored);
        c.fail();
        const QByteArray home = at(sent);
        const QByteArray kept = at(stored);
        const QByteArray recorded = at(record);
        const QString shown = configManager.getPresetName();
        const QJsonObject reply = client({"upload", "/upload", "show.xml", preset.toHex()});
        knob("disk.fail", "");
        EXPECT_EQ(reply["status"].toInt(), 500);
        EXPECT_EQ(body(reply).toStdString(), c.answer);
        EXPECT_EQ(at(sent), home);
        EXPECT_EQ(at(stored), kept);
        EXPECT_EQ(at(record), recorded);
        EXPECT_EQ(configManager.getPresetName(), shown);
        EXPECT_EQ(QDir(base + "/home").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"show.xml"});
        EXPECT_EQ(QDir(base + "/configfs/kv5h").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  c.presetBefore ? QStringList{"SHOW.XML"} : QStringList());
        QDir(sent).removeRecursively();
        QDir(stored).removeRecursively();
        QDir(record).removeRecursively();
    }
    settle();
}

// The name of a file sent, as the web client takes it: its UTF-8 bytes
// whatever the test's locale.
QString sentName(const char *name)
{
    return QStringLiteral("hex:") + QString::fromLatin1(QByteArray(name).toHex());
}

// What the preset folder of this landscape unit holds, one line.
std::string landscapePresets(const QString &base)
{
    return QDir(base + "/configfs/kv5h").entryList(QDir::Files | QDir::Hidden, QDir::Name).join(", ").toStdString();
}

// A preset name holds at most 15 characters, counted as they are typed and
// drawn (composed, an emoji one): a preset sent under a longer name is
// stored and loaded under its first 15, cut between whole characters and
// without a blank at its end, which the answer states; the file in "/home"
// keeps the name it was sent with. A name of 15 is taken as it is, with the
// plain answer.
TEST_F(WebServerTest, APresetSentUnderALongerNameIsStoredUnderAShortenedNameTheAnswerStates)
{
    const QString base = QString::fromStdString(m_dir);
    const QByteArray preset = emptyLandscapePreset;
    const struct
    {
        const char *sent;
        const char *name;
        const char *answer;
    } cases[] = {
        {"Loudness for the evening news.xml", "LOUDNESS FOR TH",
         "taken: stored as the preset LOUDNESS FOR TH, since a preset name has at most 15 characters"},
        {"fifteen-chars-x.xml", "FIFTEEN-CHARS-X", ""},
        {"level meter 16ch.xml", "LEVEL METER 16C",
         "taken: stored as the preset LEVEL METER 16C, since a preset name has at most 15 characters"},
        // The 15th character a blank.
        {"level meter 16 channels.xml", "LEVEL METER 16",
         "taken: stored as the preset LEVEL METER 16, since a preset name has at most 15 characters"},
        // 16 UTF-16 units, decomposed as some systems send names: 15
        // characters.
        {"Lautheit Ko\xcc\x88ln S.xml", "LAUTHEIT K\xc3\x96LN S", ""},
        // What a preset name cannot hold is cut off whole.
        {"ABCDEFGHIJKLMNOP\xf0\x9f\x98\x80.xml", "ABCDEFGHIJKLMNO",
         "taken: stored as the preset ABCDEFGHIJKLMNO, since a preset name has at most 15 characters"},
        // Letters without a Latin-1 capital stay as they were sent, and the
        // name is counted as it is kept: 15 characters, not shortened.
        {"\xc3\xbf" "abc.xml", "\xc3\xbf" "ABC", ""},
        {"\xc2\xb5sound.xml", "\xc2\xb5SOUND", ""},
        {"Gro\xc3\x9f" "e Lautheit1.xml", "GRO\xc3\x9f" "E LAUTHEIT1", ""},
        // Blanks at the ends of the name sent are dropped before it is cut.
        {"Fifteen chars Z .xml", "FIFTEEN CHARS Z", ""},
        {" Programme loudness.xml", "PROGRAMME LOUDN",
         "taken: stored as the preset PROGRAMME LOUDN, since a preset name has at most 15 characters"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sent);
        const QJsonObject reply = client({"upload", "/upload", sentName(c.sent), preset.toHex()});
        EXPECT_EQ(reply["status"].toInt(), 200);
        EXPECT_EQ(body(reply).toStdString(), c.answer);
        EXPECT_EQ(readFile(base + "/configfs/kv5h/" + c.name + ".XML"), preset);
        EXPECT_EQ(readFile(base + "/home/" + c.sent), preset);
        EXPECT_EQ(configManager.getPresetName().toStdString(), c.name);
    }
    EXPECT_EQ(landscapePresets(base), "ABCDEFGHIJKLMNO.XML, FIFTEEN CHARS Z.XML, FIFTEEN-CHARS-X.XML, "
                                      "GRO\xc3\x9f" "E LAUTHEIT1.XML, LAUTHEIT K\xc3\x96LN S.XML, LEVEL METER 16.XML, "
                                      "LEVEL METER 16C.XML, LOUDNESS FOR TH.XML, PROGRAMME LOUDN.XML, "
                                      "\xc2\xb5SOUND.XML, \xc3\xbf" "ABC.XML");
    settle();
}

// A shortened name never replaces a preset that came from another name: it
// is refused, with the name that would replace it. The same long name again
// replaces what it stored, and so does the short name itself; a preset the
// short name stored is then no longer the long name's. A name whose
// characters a preset name cannot hold (beyond Latin-1) is refused with the
// character, whole, never stored under a name with a stand-in for it.
TEST_F(WebServerTest, AShortenedNameReplacesOnlyThePresetItCameFrom)
{
    const QString base = QString::fromStdString(m_dir);
    const QString kept = base + "/configfs/kv5h/LOUDNESS FOR TH.XML";
    // Presets told apart by the blank lines after them.
    const auto preset = [](int n) { return emptyLandscapePreset + QByteArray(n, '\n'); };
    const char *const shortened =
        "taken: stored as the preset LOUDNESS FOR TH, since a preset name has at most 15 characters";
    const char *const taken =
        "refused: a preset name has at most 15 characters, and the preset LOUDNESS FOR TH exists and was not sent "
        "under this file's name; send the file as LOUDNESS FOR TH.xml to replace that preset, or under another name "
        "of at most 15 characters";
    const char *const emoji = "refused: the preset name ABCDEFGHIJKLMN\xf0\x9f\x98\x80 holds \"\xf0\x9f\x98\x80\", "
                              "which a preset name cannot hold (it holds Latin-1 characters only); send the file "
                              "under another name";
    const struct
    {
        const char *sent;
        int preset;
        int status;
        const char *answer;
        int kept; // the preset the folder then holds
    } steps[] = {
        {"LOUDNESS FOR THE A.xml", 1, 200, shortened, 1},
        {"LOUDNESS FOR THE B.xml", 2, 422, taken, 1},
        {"LOUDNESS FOR THE A.xml", 3, 200, shortened, 3},
        {"LOUDNESS FOR TH.xml", 4, 200, "", 4},
        {"LOUDNESS FOR THE A.xml", 5, 422, taken, 4},
        {"ABCDEFGHIJKLMN\xf0\x9f\x98\x80X.xml", 6, 422, emoji, 4},
        {"ABCDEFGHIJKLMN\xf0\x9f\x98\x80.xml", 7, 422, emoji, 4},
    };
    QMap<QString, QByteArray> home;
    for (const auto &step : steps) {
        SCOPED_TRACE(step.sent);
        const QString sent = QString::fromUtf8(step.sent);
        const QString shown = configManager.getPresetName();
        const QJsonObject reply = client({"upload", "/upload", sentName(step.sent), preset(step.preset).toHex()});
        EXPECT_EQ(reply["status"].toInt(), step.status);
        EXPECT_EQ(body(reply).toStdString(), step.answer);
        if (step.status == 200)
            home[sent] = preset(step.preset);
        EXPECT_EQ(readFile(base + "/home/" + sent), home.value(sent, "<missing>"));
        EXPECT_EQ(readFile(kept), preset(step.kept));
        EXPECT_EQ(configManager.getPresetName(), step.status == 200 ? QString("LOUDNESS FOR TH") : shown);
    }
    EXPECT_EQ(landscapePresets(base), "LOUDNESS FOR TH.XML");
    settle();
}

// A preset has one sent name. The same bytes under another name that cuts
// to the preset's change nothing (neither the preset nor "/home") and give
// that name no claim on it: the answer says the preset holds them already
// and under which name they were sent; other bytes under that name are
// then refused as before. Whichever name came first: the preset's own, a
// longer one, or a name counted as it is kept (GROßE LAUTHEIT1 is 15
// characters, its "ß" kept as sent).
TEST_F(WebServerTest, AShortenedNameSendingAPresetsOwnBytesGainsNoClaimOnIt)
{
    const QString base = QString::fromStdString(m_dir);
    // Presets told apart by the blank lines after them.
    const auto preset = [](int n) { return emptyLandscapePreset + QByteArray(n, '\n'); };
    const auto unchanged = [](const std::string &name, const std::string &sentAs) {
        return "unchanged: the preset " + name + " already holds this file's bytes, sent as " + sentAs
            + "; nothing was changed, and this file's name does not replace that preset";
    };
    const auto taken = [](const std::string &name) {
        return "refused: a preset name has at most 15 characters, and the preset " + name
            + " exists and was not sent under this file's name; send the file as " + name
            + ".xml to replace that preset, or under another name of at most 15 characters";
    };
    const auto shortened = [](const std::string &name) {
        return "taken: stored as the preset " + name + ", since a preset name has at most 15 characters";
    };
    struct Step
    {
        const char *sent;
        int preset;
        int status;
        std::string answer;
        int kept;     // the preset the folder then holds
        bool stored;  // whether "/home" keeps the file sent
    };
    const std::string one = "KEEPME PRESET 1";
    const std::string two = "KEEPME PRESET 2";
    const std::string grosse = "GRO\xc3\x9f" "E LAUTHEIT1";
    const struct
    {
        std::string name;
        std::vector<Step> steps;
    } orders[] = {
        {one,
         {{"KEEPME PRESET 1.xml", 1, 200, "", 1, true},
          {"KEEPME PRESET 1 OTHER.xml", 2, 422, taken(one), 1, false},
          {"KEEPME PRESET 1 OTHER.xml", 1, 200, unchanged(one, "KEEPME PRESET 1.xml"), 1, false},
          {"KEEPME PRESET 1 OTHER.xml", 2, 422, taken(one), 1, false},
          {"KEEPME PRESET 1.xml", 3, 200, "", 3, true}}},
        {two,
         {{"KEEPME PRESET 2 FIRST.xml", 1, 200, shortened(two), 1, true},
          {"KEEPME PRESET 2 OTHER.xml", 1, 200, unchanged(two, "KEEPME PRESET 2 FIRST.xml"), 1, false},
          {"KEEPME PRESET 2 OTHER.xml", 2, 422, taken(two), 1, false},
          {"KEEPME PRESET 2 FIRST.xml", 2, 200, shortened(two), 2, true}}},
        {grosse,
         {{"Gro\xc3\x9f" "e Lautheit1.xml", 1, 200, "", 1, true},
          {"Gro\xc3\x9f" "e Lautheit12.xml", 1, 200, unchanged(grosse, "Gro\xc3\x9f" "e Lautheit1.xml"), 1, false},
          {"Gro\xc3\x9f" "e Lautheit12.xml", 2, 422, taken(grosse), 1, false}}},
    };
    for (const auto &order : orders) {
        const QString kept = base + "/configfs/kv5h/" + QString::fromStdString(order.name) + ".XML";
        QMap<QString, QByteArray> home;
        for (const Step &step : order.steps) {
            SCOPED_TRACE(std::string(step.sent) + " with preset " + std::to_string(step.preset));
            const QString sent = QString::fromUtf8(step.sent);
            const QString shown = configManager.getPresetName();
            const QJsonObject reply =
                client({"upload", "/upload", sentName(step.sent), preset(step.preset).toHex()});
            EXPECT_EQ(reply["status"].toInt(), step.status);
            EXPECT_EQ(body(reply).toStdString(), step.answer);
            if (step.stored)
                home[sent] = preset(step.preset);
            EXPECT_EQ(readFile(base + "/home/" + sent), home.value(sent, "<missing>"));
            EXPECT_EQ(readFile(kept), preset(step.kept));
            EXPECT_EQ(configManager.getPresetName().toStdString(), step.stored ? order.name : shown.toStdString());
        }
    }
    EXPECT_EQ(landscapePresets(base), "GRO\xc3\x9f" "E LAUTHEIT1.XML, KEEPME PRESET 1.XML, KEEPME PRESET 2.XML");
    settle();
}

// A unit stopped after it stored an upload's preset and before "/home" took
// the upload leaves the preset of the short name with the new bytes and
// "/home" with the name's earlier upload, or none. That is not known to be
// the name's preset, so other bytes under the name are refused; the same
// bytes again change no preset and are taken, and "/home" is whole again:
// the name replaces its preset from then on. The rule reads only files, so
// a restart changes none of it.
TEST_F(WebServerTest, AnUploadStoppedBetweenItsTwoFilesIsTakenWhenSentAgain)
{
    const QString base = QString::fromStdString(m_dir);
    const QString kept = base + "/configfs/kv5h/LOUDNESS FOR TH.XML";
    const QString home = base + "/home/Loudness for the night.xml";
    const auto preset = [](int n) { return emptyLandscapePreset + QByteArray(n, '\n'); };
    const auto send = [&](int n) {
        return client({"upload", "/upload", "Loudness for the night.xml", preset(n).toHex()});
    };
    const char *const shortened =
        "taken: stored as the preset LOUDNESS FOR TH, since a preset name has at most 15 characters";
    for (const bool uploadedBefore : {true, false}) {
        SCOPED_TRACE(uploadedBefore ? "the name's earlier upload in /home" : "nothing in /home");
        QFile::remove(kept);
        QFile::remove(home);
        if (uploadedBefore) {
            ASSERT_EQ(send(1)["status"].toInt(), 200);
        }
        writeFile(kept, preset(2));

        QJsonObject reply = send(3);
        EXPECT_EQ(reply["status"].toInt(), 422);
        EXPECT_TRUE(body(reply).contains("was not sent under this file's name")) << body(reply).toStdString();
        EXPECT_EQ(readFile(kept), preset(2));
        EXPECT_EQ(readFile(home), uploadedBefore ? preset(1) : QByteArray("<missing>"));

        reply = send(2);
        EXPECT_EQ(reply["status"].toInt(), 200);
        EXPECT_EQ(body(reply).toStdString(), shortened);
        EXPECT_EQ(readFile(kept), preset(2));
        EXPECT_EQ(readFile(home), preset(2));

        reply = send(4);
        EXPECT_EQ(reply["status"].toInt(), 200);
        EXPECT_EQ(readFile(kept), preset(4));
        EXPECT_EQ(readFile(home), preset(4));
        EXPECT_EQ(configManager.getPresetName(), QString("LOUDNESS FOR TH"));
    }
    EXPECT_EQ(landscapePresets(base), "LOUDNESS FOR TH.XML");
    settle();
}

// An older upload of another long name gives no claim once the preset no
// longer holds its bytes, whether the unit changed it through its own save
// or a save was stopped before it could tell that no name sent the new
// bytes: a long name sending what the preset now holds is taken, kept in
// "/home" and its sent name, which replaces the preset from then on; the
// older name replaces nothing.
TEST_F(WebServerTest, AnOlderUploadWhoseBytesThePresetNoLongerHoldsGivesNoClaim)
{
    const QString base = QString::fromStdString(m_dir);
    const QString kept = base + "/configfs/kv5h/LOUDNESS FOR TH.XML";
    const QString day = "Loudness for the day.xml";
    const QString night = "Loudness for the night.xml";
    const auto preset = [](int n) { return emptyLandscapePreset + QByteArray(n, '\n'); };
    const auto send = [&](const QString &name, const QByteArray &bytes) {
        return client({"upload", "/upload", name, bytes.toHex()});
    };
    const char *const shortened =
        "taken: stored as the preset LOUDNESS FOR TH, since a preset name has at most 15 characters";
    const struct
    {
        const char *what;
        // Changes the preset on the unit; what it then holds.
        std::function<QByteArray()> change;
    } changes[] = {
        {"saved on the unit",
         [&] {
             configManager.load(QStringLiteral("LOUDNESS FOR TH"));
             EXPECT_TRUE(configManager.save());
             return readFile(kept);
         }},
        {"written by a save stopped before it told that no name sent it",
         [&] {
             writeFile(kept, preset(2));
             return preset(2);
         }},
    };
    for (const auto &change : changes) {
        SCOPED_TRACE(change.what);
        QFile::remove(kept);
        for (const QString &sent : {day, night})
            QFile::remove(base + "/home/" + sent);
        ASSERT_EQ(send(day, preset(1))["status"].toInt(), 200);
        const QByteArray changed = change.change();
        ASSERT_NE(changed, preset(1));

        QJsonObject reply = send(night, changed);
        EXPECT_EQ(reply["status"].toInt(), 200);
        EXPECT_EQ(body(reply).toStdString(), shortened);
        EXPECT_EQ(readFile(base + "/home/" + night), changed);
        EXPECT_EQ(readFile(kept), changed);

        reply = send(day, preset(3));
        EXPECT_EQ(reply["status"].toInt(), 422);
        EXPECT_TRUE(body(reply).contains("was not sent under this file's name")) << body(reply).toStdString();
        EXPECT_EQ(readFile(kept), changed);
        reply = send(night, preset(3));
        EXPECT_EQ(reply["status"].toInt(), 200);
        EXPECT_EQ(readFile(kept), preset(3));
        EXPECT_EQ(readFile(base + "/home/" + day), preset(1));
    }
    EXPECT_EQ(landscapePresets(base), "LOUDNESS FOR TH.XML");
    settle();
}

// The answer is in English, as the device's page is, whatever language the
// unit shows: a German unit refuses a preset of the other orientation with
// the English reason, all of it.
TEST_F(WebServerTest, AGermanUnitAnswersInEnglish)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(TEST_BINARY_DIR "/language/de/instruments")));
    QCoreApplication::installTranslator(&german);
    ASSERT_NE(QCoreApplication::translate("IncompatiblePreset", "Differing screen rotation"),
              QLatin1String("Differing screen rotation"));
    const QByteArray portrait = readFile(TEST_SOURCE_DIR "/device/app/testpresets/TEST_ANALOG.XML");
    const QJsonObject reply = client({"upload", "/upload", "turned.xml", portrait.toHex()});
    QCoreApplication::removeTranslator(&german);
    EXPECT_EQ(reply["status"].toInt(), 422);
    EXPECT_EQ(body(reply).toStdString(), "refused: Differing screen rotation");
    settle();
}

TEST_F(WebServerTest, UploadNamesWithControlBytesAreRefusedAndUtf8NamesKept)
{
    const QString home = QString::fromStdString(m_dir) + "/home";
    writeFile(home + "/ev", "kept");
    const QString utf8Name = QString::fromUtf8("Messung K\xc3\xb6ln \xe2\x82\xac.txt");
    QByteArray longName;
    for (int i = 0; i < 130; ++i)
        longName += "\xc3\xa9";
    longName += ".xml";
    struct Case
    {
        const char *name;
        int status;
        const char *answer = nullptr; // the generic refusal where none is given
    } cases[] = {
        // A control byte is named by its code, as a preset name's is.
        {"hex:657600696c352e747874", 400, // ev NUL il5.txt
         "refused: the file name holds U+0000, a character that cannot be seen, which a file name cannot hold; send "
         "the file under another name"},
        {"hex:746162096e616d652e786d6c", 400, // tab TAB name.xml
         "refused: the file name holds U+0009, a character that cannot be seen, which a file name cannot hold; send "
         "the file under another name"},
        {"hex:617f2e747874", 400, // a DEL .txt
         "refused: the file name holds U+007F, a character that cannot be seen, which a file name cannot hold; send "
         "the file under another name"},
        {"hex:636166e92e786d6c", 400, // caf, Latin-1 e acute, .xml: no UTF-8
         "refused: the file name is not UTF-8 text; send the file under another name"},
        {".hidden", 400},
        // No base name, or a name that goes on after its closing quote:
        // refused rather than stored under another name or not at all.
        {"/", 400},
        {"a/", 400},
        {"", 400},
        {"q\"uote.xml", 400},
        // Longer than a file system takes (264 bytes): said so.
        {longName.constData(), 400,
         "refused: the file name is too long: a file name has at most 255 bytes in UTF-8; send the file under a "
         "shorter name"},
        {"Messung K\xc3\xb6ln \xe2\x82\xac.txt", 200},
    };
    for (const Case &c : cases) {
        const QJsonObject reply = client({"upload", "/upload", c.name, QByteArray("data").toHex()});
        EXPECT_EQ(reply["status"].toInt(), c.status) << c.name;
        if (c.answer) {
            EXPECT_EQ(body(reply).toStdString(), c.answer);
        } else if (c.status != 200) {
            EXPECT_TRUE(body(reply).startsWith("refused: the file name is empty or a path"))
                << body(reply).toStdString();
        }
    }
    // Only the UTF-8 name was stored, as it was sent; nothing was cut short.
    EXPECT_EQ(QDir(home).entryList(QDir::Files | QDir::Hidden, QDir::Name), QStringList({utf8Name, "ev"}));
    EXPECT_EQ(readFile(home + "/" + utf8Name), "data");
    EXPECT_EQ(readFile(home + "/ev"), "kept");
}

// An upload onto a full disk (the board's knob) is answered as a failure and
// keeps the file of its name as it was, small or large, and leaves nothing.
TEST_F(WebServerTest, UploadOntoAFullDiskFailsAndKeepsTheOldFile)
{
    const QString home = QString::fromStdString(m_dir) + "/home";
    writeFile(home + "/data.bin", "old");
    knob("disk.fail", "write");
    for (const QByteArray &data : {QByteArray("new"), QByteArray(50000, 'n')}) {
        const QJsonObject reply = client({"upload", "/upload", "data.bin", data.toHex()});
        EXPECT_EQ(reply["status"].toInt(), 500) << data.size();
        EXPECT_EQ(body(reply), "failed: the file could not be stored");
        EXPECT_EQ(readFile(home + "/data.bin"), "old");
    }
    settle();
    EXPECT_EQ(QDir(home).entryList(QDir::Files | QDir::Hidden), QStringList{"data.bin"});
    EXPECT_EQ(m_server->uploadBudget().uploads(), 0);
}

TEST_F(WebServerTest, UploadsInFlightAreBoundedInNumberAndBytesAndRefusedWithAReply)
{
    const QString home = QString::fromStdString(m_dir) + "/home";
    WebServerLimits limits = testLimits();
    limits.idleTimeoutMs = 10000; // the held uploads outlive the client's look at them
    // Uploads held open side by side, each peer's in turn: those beyond the
    // places, a peer's share of them or the bytes all may hold are told to
    // come back later.
    const struct
    {
        const char *name;
        int maxUploads;
        qint64 maxBytesInFlight;
        int uploads;
        int bytes;
        int peers;
        int held;
    } cases[] = {
        {"two places, four peers", 2, limits.maxUploadBytesInFlight, 4, 1000000, 4, 2},
        {"four places, one peer", 4, limits.maxUploadBytesInFlight, 4, 1000000, 1, 2},
        {"5 MB in flight, three peers of 3 MB", 4, 5 * 1000 * 1000, 3, 3000000, 3, 1},
    };
    for (const auto &c : cases) {
        limits.maxUploads = c.maxUploads;
        limits.maxUploadBytesInFlight = c.maxBytesInFlight;
        startServer(limits);
        const QJsonObject held = client({"holduploads", QString::number(getpid()), QString::number(c.uploads),
                                         QString::number(c.bytes), QString::number(c.peers)});
        EXPECT_EQ(statusCounts(held), (QMap<int, int>{{0, c.held}, {503, c.uploads - c.held}}))
            << c.name << ": " << QJsonDocument(held).toJson().data();
        settle();
        EXPECT_EQ(m_server->uploadBudget().uploads(), 0) << c.name;
        EXPECT_EQ(m_server->uploadBudget().bytes(), 0) << c.name;
    }

    // One file over its own bound.
    limits.maxUploadBytes = 50000;
    startServer(limits);
    const QByteArray tooLarge(50001, 'x');
    const QJsonObject large = client({"upload", "/upload", "large.bin", tooLarge.toHex()});
    EXPECT_EQ(large["status"].toInt(), 413);
    EXPECT_EQ(body(large), "refused: the file is too large");
    settle();
    // Neither held nor refused uploads leave a file or a temporary one.
    EXPECT_EQ(QDir(home).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(m_server->uploadBudget().uploads(), 0);
}

// Connections that send their head a byte at a time are dropped at the head
// deadline, though every byte restarts their idle timer; meanwhile a request
// of the same peer waits for a place no longer than that.
TEST_F(WebServerTest, TricklingHeadsLoseTheirPlaceAtTheHeadDeadline)
{
    const QJsonObject reply = client({"trickle", "10", "6", "127.0.0.1", "/info"});
    EXPECT_EQ(reply["status"].toInt(), 200) << QJsonDocument(reply).toJson().constData();
    EXPECT_LT(reply["getSeconds"].toDouble(), 3.0);
    for (const QJsonValue &lasted : reply["lasted"].toArray())
        EXPECT_LT(lasted.toDouble(), 3.0);
}

// One peer holds no more than its share of the places: while its trickling
// connections keep theirs, another peer is answered at once. The peers are
// two addresses of the loopback network.
TEST_F(WebServerTest, APeerBeyondItsShareLeavesOtherPeersAnswered)
{
    WebServerLimits limits = testLimits();
    limits.maxConnectionsPerPeer = 4;
    limits.idleTimeoutMs = 10000;
    limits.headTimeoutMs = 10000;
    startServer(limits);
    const QJsonObject reply = client({"trickle", "12", "4", "127.0.0.2", "/info"});
    EXPECT_EQ(reply["status"].toInt(), 200) << QJsonDocument(reply).toJson().constData();
    EXPECT_LT(reply["getSeconds"].toDouble(), 1.5);
    EXPECT_LE(m_mostOpen, 5);
}

// Each peer is served no more connections at once than its share of the
// places, however many it opens; its others wait for a place.
TEST_F(WebServerTest, APeerIsServedItsShareOfThePlacesAndNoMore)
{
    WebServerLimits limits = testLimits();
    limits.maxConnectionsPerPeer = 3;
    // No connection's time runs out while the test looks.
    limits.idleTimeoutMs = WebServerLimits().idleTimeoutMs;
    limits.headTimeoutMs = WebServerLimits().headTimeoutMs;
    limits.contendedHeadTimeoutMs = limits.headTimeoutMs;
    const struct
    {
        int peers;
        int served;
        int waiting;
    } cases[] = {{1, 3, 2}, {2, 6, 4}, {3, MaxConnections, 15 - MaxConnections}};
    for (const auto &c : cases) {
        startServer(limits);
        RawWebPeers silent;
        for (int peer = 1; peer <= c.peers; ++peer) {
            for (int n = 0; n < 5; ++n)
                silent.push_back(std::make_unique<RawWebPeer>("127.0.0." + QByteArray::number(peer),
                                                              m_server->serverPort()));
        }
        ASSERT_TRUE(acceptPending());
        EXPECT_EQ(m_server->openConnections(), c.served) << c.peers << " peers of 5 connections";
        EXPECT_EQ(m_server->waitingConnections(), c.waiting) << c.peers << " peers of 5 connections";
    }
}

// Silent connections of eight peers, from a few to a thousand each, leave a
// ninth peer answered within about a second, with the unit's limits: a head
// that is not complete gives its place up once others wait for one, and
// when too many wait, the oldest of the peer with the most goes, so that the
// server always takes a new peer in. Measured from the ninth peer's connect,
// beside the same server's answer to a lone peer (a loaded machine slows
// both).
TEST_F(WebServerTest, SilentConnectionsOfEightPeersLeaveANinthAnsweredWithinASecond)
{
    // Both ends of every connection are in this process.
    const int openFiles = raiseOpenFileLimit();
    for (const int wanted : {8, 40, 1000}) {
        const int perPeer = std::min(wanted, (openFiles - 1000) / 8);
        if (perPeer < wanted)
            std::printf("only %d silent connections per peer: the open-file limit is %d\n", perPeer, openFiles);
        startServer(WebServerLimits());
        const qint64 loneMs = loneAnswerMs();
        // The crowd comes eight at a time, each taken before the next come:
        // all within the time a test gives a running server.
        RawWebPeers silent;
        QElapsedTimer crowding;
        crowding.start();
        for (int n = 0; n < perPeer; ++n) {
            for (int peer = 1; peer <= 8; ++peer) {
                const QByteArray source = "127.0.0." + QByteArray::number(peer);
                silent.push_back(std::make_unique<RawWebPeer>(source, m_server->serverPort()));
                ASSERT_TRUE(silent.back()->isConnected());
            }
            ASSERT_TRUE(acceptPending(programStateMs - crowding.elapsed()))
                << "the server took no more than " << silent.size() - 8 << " connections of 8 peers in "
                << crowding.elapsed() << " ms";
        }
        QElapsedTimer timer;
        timer.start();
        RawWebPeer ninth("127.0.0.9", m_server->serverPort());
        ASSERT_TRUE(ninth.isConnected());
        ninth.send("GET /info HTTP/1.0\r\n\r\n");
        serveUntil([&ninth] { return ninth.closedByServer(); });
        const qint64 answeredMs = timer.elapsed();
        std::printf("8 peers with %d silent connections each: the ninth answered after %lld ms, a lone peer after "
                    "%lld ms\n",
                    perPeer, static_cast<long long>(answeredMs), static_cast<long long>(loneMs));
        EXPECT_TRUE(ninth.received().startsWith("HTTP/1.1 200 \r\n")) << perPeer;
        EXPECT_LT(answeredMs, 1000 + 3 * loneMs) << perPeer << " silent connections per peer";
    }
}

// A peer that ends its sending after its request, as "nc -N" does, still
// reads the answer, an upload's too; a request line followed by silence is
// answered with the head read so far when its time is up.
TEST_F(WebServerTest, RequestsEndedByTheirPeerOrBySilenceAreAnswered)
{
    WebServerLimits limits = testLimits();
    limits.idleTimeoutMs = 10000; // the head's own deadline ends the silence
    startServer(limits);
    const QString home = QString::fromStdString(m_dir) + "/home";
    const QByteArray info = "GET /info HTTP/1.0";
    const QByteArray upload = multipartRequest("/other", "ended.txt", "sent whole");
    const QByteArray cut = upload.left(upload.indexOf("sent whole") + 4);
    struct Case
    {
        const char *name;
        QByteArray request;
        bool halfClose;
        const char *answerStart; // empty: closed without reply
    } cases[] = {
        {"whole head, then the end", info + "\r\n\r\n", true, "HTTP/1.1 200 \r\nContent-Type: text/xml"},
        {"request line, then the end", info + "\r\n", true, "HTTP/1.1 200 \r\nContent-Type: text/xml"},
        {"request line without its end, then the end", info, true, "HTTP/1.1 200 \r\nContent-Type: text/xml"},
        {"request line, then silence", info + "\r\n", false, "HTTP/1.1 200 \r\nContent-Type: text/xml"},
        {"whole upload, then the end", upload, true, "HTTP/1.1 200 \r\nContent-Length: 0\r\n\r\n"},
        {"upload cut short, then the end", cut, true, "HTTP/1.1 400 \r\nContent-Type: text/plain"},
        {"HEAD, then the end", "HEAD /info HTTP/1.0\r\n\r\n", true, ""},
        {"part of a request line, then silence", "GET /inf", false, ""},
    };
    for (const Case &c : cases) {
        QStringList arguments{"raw", c.request.toHex(), replySeconds()};
        if (c.halfClose)
            arguments << "halfclose";
        const QJsonObject reply = client(arguments);
        EXPECT_TRUE(reply["closed"].toBool()) << c.name;
        EXPECT_TRUE(rawReply(reply).startsWith(c.answerStart)) << c.name << ": " << rawReply(reply).toStdString();
        if (c.answerStart[0] == 0) {
            EXPECT_EQ(rawReply(reply), "") << c.name;
        }
    }
    // The upload cut short left the whole one as it was.
    EXPECT_EQ(readFile(home + "/ended.txt"), "sent whole");
}

// A POST that stores no file is told why at once, whatever its body.
TEST_F(WebServerTest, PostsThatStoreNoFileAreAnsweredWithTheReason)
{
    const QString home = QString::fromStdString(m_dir) + "/home";
    struct Case
    {
        const char *name;
        QByteArray body;
    } cases[] = {
        {"no body", ""},
        {"plain text", "hello"},
        {"plain form", "a=1&b=2"},
        {"form part without a file", "--b\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n--b--\r\n"},
        {"file without its closing boundary",
         "--b\r\nContent-Disposition: form-data; name=\"f\"; filename=\"cut.txt\"\r\n\r\ncut"},
    };
    for (const Case &c : cases) {
        const QByteArray request =
            "POST /upload HTTP/1.1\r\nContent-Length: " + QByteArray::number(c.body.size()) + "\r\n\r\n" + c.body;
        const QByteArray answer = rawReply(client({"raw", request.toHex(), replySeconds()}));
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 400 \r\nContent-Type: text/plain\r\n")) << c.name << ": "
                                                                                       << answer.toStdString();
        const QByteArray text = answer.mid(answer.indexOf("\r\n\r\n") + 4);
        EXPECT_TRUE(text.startsWith("refused: ") && !text.contains('\n')) << c.name << ": " << text.toStdString();
    }
    EXPECT_EQ(QDir(home).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Uploads whose files trickle in, ten bytes a second, hold every upload
// place only until their deadline, and with the unit's limits not even that
// long: their files come slower than the floor rate, 4096 bytes a second
// after a grace of 5 s, and the few bytes they bring buy them less than
// 0.1 s more. Each is told so, and the next upload is stored.
TEST_F(WebServerTest, TricklingUploadsAreRefusedAtTheirDeadlineOrBelowTheFloorRate)
{
    // A busy machine's delay in ending them and seeing them ended.
    const qint64 lateMs = 1500;
    const struct
    {
        const char *name;
        int uploadTimeoutMs;
        qint64 dueMs;
    } cases[] = {
        {"a short upload time", 1000, 1000},
        {"the unit's upload time", WebServerLimits().uploadTimeoutMs, 5100},
    };
    for (const auto &c : cases) {
        WebServerLimits limits;
        limits.uploadTimeoutMs = c.uploadTimeoutMs;
        startServer(limits);
        QElapsedTimer timer;
        timer.start();
        RawWebPeers uploads;
        for (int i = 0; i < limits.maxUploads; ++i) {
            uploads.push_back(
                std::make_unique<RawWebPeer>("127.0.0." + QByteArray::number(2 + i), m_server->serverPort()));
            uploads.back()->send(uploadWithoutItsFile("slow" + QByteArray::number(i) + ".bin"));
        }
        trickleUntil(uploads, [&uploads] { return allClosedByServer(uploads); });
        const qint64 endedMs = timer.elapsed();
        std::printf("%d uploads trickling with %s: all refused after %lld ms\n", limits.maxUploads, c.name,
                    static_cast<long long>(endedMs));
        for (const std::unique_ptr<RawWebPeer> &upload : uploads) {
            EXPECT_TRUE(upload->received().startsWith("HTTP/1.1 408 \r\nContent-Type: text/plain\r\n"))
                << c.name << ": " << upload->received().toStdString();
            EXPECT_TRUE(upload->received().contains("\r\n\r\nrefused: ")) << upload->received().toStdString();
        }
        EXPECT_GE(endedMs, c.dueMs - 100) << c.name;
        EXPECT_LT(endedMs, c.dueMs + lateMs) << c.name;
        uploads.clear();
        settle();
        EXPECT_EQ(m_server->uploadBudget().uploads(), 0);
    }
    EXPECT_EQ(client({"upload", "/upload", "next.bin", QByteArray("next").toHex()})["status"].toInt(), 200);
    EXPECT_EQ(QDir(QString::fromStdString(m_dir) + "/home").entryList(QDir::Files | QDir::Hidden),
              QStringList({"next.bin"}));
}

// One peer's uploads trickling in take no more than its share of the upload
// places, with the unit's limits: another peer's upload is stored and
// answered at once.
TEST_F(WebServerTest, APeerTricklingUploadsLeavesAnotherPeersUploadStored)
{
    const WebServerLimits limits;
    startServer(limits);
    RawWebPeers trickling;
    for (int i = 0; i < limits.maxUploads; ++i) {
        trickling.push_back(std::make_unique<RawWebPeer>("127.0.0.2", m_server->serverPort()));
        trickling.back()->send(uploadWithoutItsFile("slow" + QByteArray::number(i) + ".bin"));
    }
    // Each of the peer's uploads has its upload place or its answer.
    ASSERT_TRUE(trickleUntil(trickling, [&] {
        const auto answered = std::count_if(trickling.begin(), trickling.end(),
                                            [](const std::unique_ptr<RawWebPeer> &peer) { return peer->answered(); });
        return m_server->uploadBudget().uploads() + int(answered) == limits.maxUploads;
    }));
    QElapsedTimer timer;
    timer.start();
    RawWebPeer other("127.0.0.3", m_server->serverPort());
    other.send(multipartRequest("/upload", "other.txt", "stored"));
    trickleUntil(trickling, [&other] { return other.answered(); });
    const qint64 answeredMs = timer.elapsed();
    const QByteArray statusLine = other.received().left(other.received().indexOf('\r'));
    std::printf("another peer's upload beside %d trickling ones of one peer: \"%s\" after %lld ms\n",
                limits.maxUploads, statusLine.constData(), static_cast<long long>(answeredMs));
    EXPECT_EQ(statusLine.toStdString(), "HTTP/1.1 200 ") << other.received().toStdString();
    EXPECT_LT(answeredMs, 2000);
    EXPECT_EQ(readFile(QString::fromStdString(m_dir) + "/home/other.txt"), "stored");
}

// A peer's requests beside its own upload, 8 kB a second, are answered as
// soon as another peer's, with the unit's limits, beside a crowd of silent
// connections that holds every other place, one of each of its peers, the
// peers' others waiting (a larger crowd comes to that once each of its
// peers has had its turns): the upload keeps its place meanwhile. Measured
// from the connect, beside the same server's answer to a lone peer (a
// loaded machine slows both).
TEST_F(WebServerTest, APeerUploadingIsAnsweredBesideACrowdAsSoonAsAnotherPeer)
{
    raiseOpenFileLimit();
    startServer(WebServerLimits());
    const qint64 loneMs = loneAnswerMs();
    const QByteArray uploader = "127.0.0.100";
    RawWebPeers upload;
    upload.push_back(std::make_unique<RawWebPeer>(uploader, m_server->serverPort()));
    upload.back()->send(uploadWithoutItsFile("large.bin", 1000 * 1000));
    // 800 bytes every 100 ms.
    const auto uploadUntil = [&upload](const std::function<bool()> &done) { return trickleUntil(upload, done, 800); };
    ASSERT_TRUE(uploadUntil([this] { return m_server->uploadBudget().uploads() == 1; }));
    // 31 peers beside the upload's: 32 places.
    const int crowdPeers = 31;
    RawWebPeers silent;
    for (int n = 0; n < 4; ++n) {
        for (int peer = 2; peer < 2 + crowdPeers; ++peer) {
            const QByteArray source = "127.0.0." + QByteArray::number(peer);
            silent.push_back(std::make_unique<RawWebPeer>(source, m_server->serverPort()));
            ASSERT_TRUE(silent.back()->isConnected());
        }
        ASSERT_TRUE(acceptPending());
    }
    ASSERT_EQ(m_server->openConnections(), 1 + crowdPeers);
    ASSERT_EQ(m_server->waitingConnections(), 3 * crowdPeers);
    const qint64 dueMs = 1000 + 3 * loneMs;
    const auto answerMs = [&](const QByteArray &source) {
        QElapsedTimer timer;
        timer.start();
        RawWebPeer peer(source, m_server->serverPort());
        peer.send("GET /info HTTP/1.0\r\n\r\n");
        EXPECT_TRUE(uploadUntil([&peer] { return peer.closedByServer(); }));
        EXPECT_EQ(statusLine(peer.received()).toStdString(), "HTTP/1.1 200 ") << source.toStdString();
        return timer.elapsed();
    };
    std::vector<qint64> uploaderMs;
    std::vector<qint64> otherMs;
    // Five of each, stopping at one that is late.
    while (uploaderMs.size() < 5 && (uploaderMs.empty() || uploaderMs.back() < dueMs)) {
        uploaderMs.push_back(answerMs(uploader));
        otherMs.push_back(answerMs("127.0.0.101"));
    }
    std::sort(uploaderMs.begin(), uploaderMs.end());
    std::sort(otherMs.begin(), otherMs.end());
    std::printf("/info beside 31 peers of 4 silent connections: the uploading peer answered after %lld ms "
                "(median, at most %lld), another after %lld ms (at most %lld), a lone peer after %lld ms\n",
                static_cast<long long>(uploaderMs[uploaderMs.size() / 2]), static_cast<long long>(uploaderMs.back()),
                static_cast<long long>(otherMs[otherMs.size() / 2]), static_cast<long long>(otherMs.back()),
                static_cast<long long>(loneMs));
    EXPECT_LT(uploaderMs.back(), dueMs);
    EXPECT_FALSE(upload.back()->answered()) << upload.back()->received().toStdString();
    EXPECT_EQ(m_server->uploadBudget().uploads(), 1);
}

// Slow uploads, just above the floor rate, hold every upload place; a new
// peer's preset upload takes the place of one of a peer that holds more
// than one, of those the one that has brought the fewest bytes, which is
// told why, and is stored and answered; the others go on. A peer that holds
// one gives none up, and a peer that holds one takes none: with no upload
// to end for it, the new one is refused.
TEST_F(WebServerTest, APeerWithoutAnUploadPlaceTakesOneOfAPeerHoldingTwo)
{
    struct Upload
    {
        const char *source;
        int firstBytes;
    };
    const struct
    {
        const char *name;
        std::vector<Upload> uploads;
        const char *newSource;
        int ended; // the upload that gives its place up; -1 for none
    } cases[] = {
        // The second of the first peer's has brought the fewest bytes.
        {"two peers of two", {{"127.0.0.2", 20000}, {"127.0.0.2", 0}, {"127.0.0.3", 10000}, {"127.0.0.3", 10000}},
         "127.0.0.4", 1},
        // The fewest bytes are those of peers that hold one.
        {"a peer of two, two of one",
         {{"127.0.0.2", 20000}, {"127.0.0.2", 10000}, {"127.0.0.3", 0}, {"127.0.0.4", 5000}}, "127.0.0.5", 1},
        {"four peers of one", {{"127.0.0.2", 0}, {"127.0.0.3", 0}, {"127.0.0.4", 0}, {"127.0.0.5", 0}}, "127.0.0.6",
         -1},
        {"a peer of one asks beside a peer of two",
         {{"127.0.0.2", 20000}, {"127.0.0.2", 0}, {"127.0.0.3", 10000}, {"127.0.0.4", 10000}}, "127.0.0.3", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        startServer(WebServerLimits());
        RawWebPeers slow;
        for (const Upload &upload : c.uploads) {
            slow.push_back(std::make_unique<RawWebPeer>(upload.source, m_server->serverPort()));
            slow.back()->send(uploadWithoutItsFile("slow" + QByteArray::number(int(slow.size())) + ".bin",
                                                   1000 * 1000)
                              + QByteArray(upload.firstBytes, 'x'));
        }
        // 512 bytes every 100 ms: 5 kB a second.
        ASSERT_TRUE(trickleUntil(slow, [this] { return m_server->uploadBudget().uploads() == 4; }, 512));
        RawWebPeer newcomer(c.newSource, m_server->serverPort());
        newcomer.send(multipartRequest("/upload", "newcomer.xml", emptyLandscapePreset));
        ASSERT_TRUE(trickleUntil(slow, [&newcomer] { return newcomer.closedByServer(); }, 512));
        std::printf("%s: a new upload beside four slow ones: \"%s\"\n", c.name,
                    statusLine(newcomer.received()).constData());
        const QString stored = QString::fromStdString(m_dir) + "/home/newcomer.xml";
        if (c.ended >= 0) {
            EXPECT_EQ(statusLine(newcomer.received()).toStdString(), "HTTP/1.1 200 ") << newcomer.received().toStdString();
            EXPECT_TRUE(readFile(stored) == emptyLandscapePreset);
        } else {
            EXPECT_TRUE(newcomer.received().endsWith(
                "\r\n\r\nrefused: too many uploads at once; send the file again when one has ended"))
                << newcomer.received().toStdString();
            EXPECT_FALSE(QFile::exists(stored));
        }
        QFile::remove(stored);
        for (size_t n = 0; n < slow.size(); ++n)
            EXPECT_EQ(slow[n]->answered(), int(n) == c.ended) << "upload " << n << ": " << slow[n]->received().toStdString();
        if (c.ended >= 0) {
            const QByteArray &ended = slow[size_t(c.ended)]->received();
            EXPECT_TRUE(ended.startsWith("HTTP/1.1 503 \r\nContent-Type: text/plain\r\n")) << ended.toStdString();
            EXPECT_TRUE(
                ended.endsWith("\r\n\r\nrefused: the upload's place went to another peer's; send the file again later"))
                << ended.toStdString();
        }
        EXPECT_EQ(m_server->uploadBudget().uploads(), c.ended >= 0 ? 3 : 4);
    }
}

// The waiting list with the unit's bounds, while every peer has its share of
// 8 places: a peer's 257th waiting connection closes its oldest waiting one,
// and with 512 waiting a new one closes the oldest of the peer with the
// most waiting, whoever the new one's peer is.
TEST_F(WebServerTest, AFullWaitingListClosesTheOldestWaitingOfTheFullestPeer)
{
    raiseOpenFileLimit();
    struct Opened
    {
        int peer;
        int connections;
    };
    // Connections are counted per peer from 0, in the order they are opened;
    // a peer's first 8 are served.
    struct Closed
    {
        int peer;
        int connection;
    };
    const struct
    {
        const char *name;
        std::vector<Opened> opened;
        int waiting;
        std::vector<Closed> closed;
    } cases[] = {
        {"one peer, 3 beyond its bound", {{1, 8 + 256 + 3}}, 256, {{1, 8}, {1, 9}, {1, 10}}},
        {"one peer at its bound", {{1, 8 + 256}}, 256, {}},
        {"three peers at the list's bound", {{1, 8 + 250}, {2, 8 + 200}, {3, 8 + 62}}, 512, {}},
        {"a new one of the peer with the fewest", {{1, 8 + 250}, {2, 8 + 200}, {3, 8 + 63}}, 512, {{1, 8}}},
        {"two new ones of the second", {{1, 8 + 250}, {2, 8 + 200}, {3, 8 + 62}, {2, 2}}, 512, {{1, 8}, {1, 9}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        startServer(WebServerLimits());
        std::map<int, RawWebPeers> peers;
        for (const Opened &opened : c.opened) {
            RawWebPeers &connections = peers[opened.peer];
            for (int n = 0; n < opened.connections; ++n) {
                connections.push_back(std::make_unique<RawWebPeer>("127.0.0." + QByteArray::number(opened.peer),
                                                                   m_server->serverPort()));
                ASSERT_TRUE(connections.back()->isConnected());
                // Taken in small batches, in the order they came.
                if (n % 16 == 15) {
                    ASSERT_TRUE(acceptPending());
                }
            }
            ASSERT_TRUE(acceptPending());
        }
        EXPECT_EQ(m_server->waitingConnections(), c.waiting);
        std::vector<std::pair<int, int>> closed;
        for (const auto &peer : peers) {
            for (size_t n = 0; n < peer.second.size(); ++n) {
                if (peer.second[n]->closedByServer())
                    closed.emplace_back(peer.first, int(n));
            }
        }
        std::vector<std::pair<int, int>> expected;
        for (const Closed &one : c.closed)
            expected.emplace_back(one.peer, one.connection);
        EXPECT_EQ(closed, expected);
    }
}

// The server takes connections only while its reserve of descriptors stays
// free: with the reserve and a few more left (the test's own count: every
// other descriptor below a lowered limit taken), it takes as many of the
// connections waiting in the system's queue as those few, says why it
// stops, and takes the rest after its pause once descriptors are free again.
TEST_F(WebServerTest, AcceptingStopsWhereTheReserveOfDescriptorsIsLeft)
{
    const int reserve = WebServerLimits().reservedDescriptors;
    for (const int room : {0, 1, 3}) {
        SCOPED_TRACE("room for " + std::to_string(room));
        startServer(WebServerLimits());
        RawWebPeers crowd;
        for (int n = 0; n < room + 2; ++n) {
            crowd.push_back(std::make_unique<RawWebPeer>("127.0.0.1", m_server->serverPort()));
            ASSERT_TRUE(crowd.back()->isConnected());
        }
        const auto accepted = [this] { return m_server->openConnections() + m_server->waitingConnections(); };
        bool said = false;
        int acceptedAtTheReserve = -1;
        {
            const MessageCapture log;
            const DescriptorsLeft left(reserve + room);
            ASSERT_TRUE(left.isSet());
            said = serveUntil([&log] { return log.lines().join('\n').contains("cannot accept connections"); });
            acceptedAtTheReserve = accepted();
        }
        EXPECT_TRUE(said);
        EXPECT_EQ(acceptedAtTheReserve, room);
        EXPECT_TRUE(serveUntil([&] { return accepted() == int(crowd.size()); }));
    }
}

TEST_F(WebServerTest, CurlGetsAndUploads)
{
    const QString curl = QStandardPaths::findExecutable("curl");
    if (curl.isEmpty())
        GTEST_SKIP() << "curl is not installed: the curl client test is skipped";
    const QString base = "http://127.0.0.1:" + QString::number(m_server->serverPort());
    EXPECT_EQ(run(curl, {"-s", base + "/"}), "<html>index</html>");
    EXPECT_EQ(run(curl, {"-s", "-o", "/dev/null", "-w", "%{http_code}", "--path-as-is", base + "/../secret.txt"}), "404");
    EXPECT_TRUE(run(curl, {"-s", base + "/info"}).startsWith("<response>"));
    const QString source = QString::fromStdString(m_dir) + "/outside/secret.txt";
    EXPECT_EQ(run(curl, {"-s", "-o", "/dev/null", "-w", "%{http_code}", "-F", "file=@" + source, base + "/upload"}),
              "200");
    EXPECT_EQ(readFile(QString::fromStdString(m_dir) + "/home/secret.txt"), "secret");
}

TEST_F(WebServerTest, RebootReachesOnlyTheBoardsStandIn)
{
    const QString standIn = QString::fromStdString(m_dir) + "/bin/reboot";
    writeFile(standIn, "#!/bin/sh\ntouch \"$(dirname \"$0\")/../rebooted\"\n");
    QFile::setPermissions(standIn, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QJsonObject reply = client({"get", "/reboot"});
    EXPECT_EQ(reply["status"].toInt(), 200);
    EXPECT_EQ(body(reply), "");
    // Asked for; the command runs once the program has shut down.
    EXPECT_EQ(requestedProgramEnd(), ProgramEnd::Reboot);
    finishProgramEnd();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(m_dir) + "/rebooted"));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(m_dir) + "/tmp/instruments-exit"));
}

TEST_F(WebServerTest, ScreenshotOverHttpIsThePngOfTheShownPage)
{
    ASSERT_TRUE(connectScreen());
    connectDisplayServices();
    fillRect(0, 0, 10, 5, 0xF800);
    fillRect(100, 50, 30, 20, 0x07E0);
    flipScreenBuffers();
    flipScreenBuffers();
    const QJsonObject reply = client({"get", "/screenshot"});
    EXPECT_EQ(header(reply, "Content-Type"), "image/png");
    QImage shot;
    ASSERT_TRUE(shot.loadFromData(body(reply), "PNG"));
    // The page that holds the drawing, in the panel's orientation.
    int shown = -1;
    for (int page = 0; page < 3; ++page) {
        if (filePixel(page, 479, 271) == 0xF800)
            shown = page;
    }
    ASSERT_GE(shown, 0);
    // Compared at the page's own depth of 16 bits: the picture is upright,
    // the drawing's first corner top left.
    EXPECT_EQ(shot.convertToFormat(QImage::Format_RGB16), pageImage(shown));
}

} // namespace

namespace {

class ShippedWebPageTest : public WebServerTest
{
protected:
    void SetUp() override
    {
        WebServerTest::SetUp();
        webFolders().webRoot = TEST_SOURCE_DIR "/device/app/webinterface";
        // A global keyboard whose keys 1 to 3 and 10 do something.
        auto *group = new TestGroup("Keys");
        configManager.addInstrumentGroup(group);
        m_keyboard = group->add("GlobalKeyboardInstrument", PresetInstrument::GlobalKeyboardInstrument);
        const char *names[] = {"START", "STOP", "RESET"};
        for (int n = 1; n <= 10; ++n) {
            const bool used = n <= 3 || n == 10;
            m_keyboard->actions[n - 1] = std::make_shared<TestAction>(
                used ? PresetAction::KeyFunctionInstrumentValue : PresetAction::KeyFunctionOffValue,
                n <= 3 ? names[n - 1] : QString("KEY %1").arg(n));
        }
    }

    TestInstrument *m_keyboard = nullptr;
};

TEST_F(ShippedWebPageTest, PageAsksOnlyForTheServersRequests)
{
    const QByteArray page = body(client({"get", "/"}));
    EXPECT_TRUE(page.startsWith("<!DOCTYPE html>"));
    for (const char *request : {"\"screenshot", "\"info\"", "\"GlobalKey/\"", "\"GlobalKey/list\"", "\"upload\""})
        EXPECT_TRUE(page.contains(request)) << request;
}

TEST_F(ShippedWebPageTest, HeadlessBrowserShowsTheScreenAndTheDescription)
{
    QString browser;
    for (const char *name : {"chromium", "chromium-browser"}) {
        if (browser.isEmpty())
            browser = QStandardPaths::findExecutable(name);
    }
    if (browser.isEmpty())
        GTEST_SKIP() << "no Chromium installed (Debian package chromium): the browser test of the page is skipped";
    const QString url = "http://127.0.0.1:" + QString::number(m_server->serverPort()) + "/";
    const QByteArray dom = run(browser, {"--headless", "--no-sandbox", "--disable-gpu", "--virtual-time-budget=3000",
                                         "--dump-dom", url});
    EXPECT_TRUE(dom.contains("Software version")) << dom.left(400).toStdString();
    EXPECT_TRUE(dom.contains("id=\"key10\""));
}

// The page in a wide window, as a person uses it: the live screen upright
// and drawn larger than the panel's pixels, the keys under the names their
// buttons show on the meter, each on one line, the description without the
// request's status, and a click that presses the key. The picture of the
// page is left in the build folder (webpage-keys.png) to be looked at.
TEST_F(ShippedWebPageTest, BrowserShowsTheKeysByNameAndPressesThem)
{
    if (access("/usr/bin/chromium", X_OK) != 0 || access("/usr/bin/chromedriver", X_OK) != 0)
        GTEST_SKIP() << "no /usr/bin/chromium or /usr/bin/chromedriver (Debian packages chromium, "
                        "chromium-driver): the browser test is skipped";
    ASSERT_TRUE(connectScreen());
    connectDisplayServices();
    fillRect(0, 0, 480, 272, 0x001F);
    fillRect(0, 0, 60, 30, 0xF800);
    flipScreenBuffers();
    flipScreenBuffers();
    const QString url = "http://127.0.0.1:" + QString::number(m_server->serverPort()) + "/";
    const QByteArray output =
        run(PythonProgram, {BrowserClientScript, "/usr/bin/chromedriver", url, "1600", "900", TEST_BINARY_DIR "/webpage-keys.png"});
    const QJsonObject page = QJsonDocument::fromJson(output).object();
    EXPECT_EQ(page["screen"].toArray(), (QJsonArray{480, 272})) << output.constData();
    EXPECT_GT(page["screenShown"].toArray()[0].toInt(), 800) << output.constData();
    EXPECT_EQ(page["keys"].toArray(), (QJsonArray{"START", "STOP", "RESET", "KEY 10"})) << output.constData();
    const QJsonArray heights = page["keyHeights"].toArray();
    for (const QJsonValue &height : heights)
        EXPECT_EQ(height.toInt(), heights[0].toInt()) << output.constData();
    EXPECT_FALSE(page["noKeys"].toBool());
    QStringList labels;
    for (const QJsonValue &row : page["info"].toArray())
        labels << row.toArray()[0].toString();
    EXPECT_EQ(labels, (QStringList{"Software version", "Hardware ID", "Serial number", "Model number", "Ethernet MAC"}));
    EXPECT_EQ(page["status"].toString(), "START pressed.");
    EXPECT_EQ(m_keyboard->action(1)->log, "pr");
}

} // namespace

namespace {

// Requests per second with eight parallel clients; run by hand with
// --gtest_also_run_disabled_tests (a figure, not a check).
TEST_F(WebServerTest, DISABLED_RequestsPerSecondWithEightClients)
{
    ASSERT_TRUE(connectScreen());
    connectDisplayServices();
    for (const char *path : {"/info", "/screenshot"}) {
        const double perSecond = client({"rate", "8", "5", path})["perSecond"].toDouble();
        std::printf("%s: %.0f requests per second with 8 clients\n", path, perSecond);
        EXPECT_GT(perSecond, 0.0);
    }
}

} // namespace
