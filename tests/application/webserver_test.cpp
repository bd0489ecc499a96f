// The web server against real clients: a Python HTTP client (and curl where
// installed) in a child process talks to a server in this process, whose
// event loop the test runs meanwhile.
#include "support/connectedscreenfixture.h"
#include "support/testapplication.h"

#include "application/displayservices.h"
#include "application/frameloop.h"
#include "application/serversocket.h"
#include "application/webget.h"
#include "config/boardglobalconfighost.h"
#include "config/configmanager.h"
#include "view/linuxfbdev.h"
#include "view/sm502instructionemulation.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

const char ClientScript[] = TEST_SOURCE_DIR "/tests/application/web/webclient.py";

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The board's host of the device settings; no identity and no presets here.
class TestConfigHost : public BoardGlobalConfigHost
{
public:
    QString firmwareVersion() const override { return QString(); }
    QString chipId() const override { return QString(); }
    QString macAddress() const override { return QString(); }
    QStringList presetNames() const override { return QStringList(); }
};

class WebServerTest : public ConnectedScreenFixture
{
protected:
    static constexpr int MaxConnections = 8;
    static constexpr int IdleTimeoutMs = 400;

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
        m_server = std::make_unique<ServerSocket>(QHostAddress(QHostAddress::LocalHost), 0, MaxConnections,
                                                  IdleTimeoutMs);
        ASSERT_TRUE(m_server->isListening());
    }

    void TearDown() override
    {
        m_server.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
        QProcess process;
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForStarted(5000)) << program.toStdString();
        QElapsedTimer timer;
        timer.start();
        while (process.state() != QProcess::NotRunning && timer.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            m_mostOpen = std::max(m_mostOpen, m_server->openConnections());
            process.waitForFinished(1);
        }
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput();
    }

    QJsonObject client(const QStringList &arguments)
    {
        const QByteArray output =
            run("python3", QStringList{ClientScript, QString::number(m_server->serverPort())} + arguments);
        return QJsonDocument::fromJson(output).object();
    }

    // Lets the server finish with closed connections.
    void settle()
    {
        QElapsedTimer timer;
        timer.start();
        while (m_server->openConnections() > 0 && timer.elapsed() < 3000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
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

    TestConfigHost m_host;
    std::unique_ptr<Instruments> m_app;
    std::unique_ptr<ServerSocket> m_server;
    QString m_webRoot, m_images, m_outside;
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
        const QJsonObject reply = client({"raw", QByteArray("GET " + QByteArray(path) + " HTTP/1.0\r\n\r\n").toHex(), "5"});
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
        {"idle after the request line", "GET / HTTP/1.0\r\n"},
    };
    for (const Case &c : cases) {
        const QJsonObject reply = client({"raw", c.request.toHex(), "5"});
        EXPECT_TRUE(reply["closed"].toBool()) << c.name;
        EXPECT_EQ(reply["reply"].toString(), "") << c.name;
    }
    settle();
    EXPECT_EQ(m_server->openConnections(), 0);
}

TEST_F(WebServerTest, OneRequestPerConnectionAndHeadsInPieces)
{
    const QJsonObject two = client({"raw", QByteArray("GET /INFO HTTP/1.0\r\n\r\nGET / HTTP/1.0\r\n\r\n").toHex(), "5"});
    const QByteArray answer = QByteArray::fromBase64(two["reply"].toString().toLatin1());
    EXPECT_TRUE(two["closed"].toBool());
    EXPECT_EQ(answer.count("HTTP/1.1"), 1);
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 404 \r\nContent-Type: text/html\r\nContent-Length: 18\r\n\r\n"));
}

TEST_F(WebServerTest, TwoHundredParallelClientsAreAllAnsweredWithinTheConnectionBound)
{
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
    const QJsonObject reply = client({"hold", "20", "8"});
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

    // A preset sent to "upload" is stored and answered like any file, a
    // broken one too (what the running meter then shows is the remote
    // interfaces' test).
    const QByteArray preset = readFile(TEST_SOURCE_DIR "/device/app/testpresets/TEST_ANALOG.XML");
    EXPECT_EQ(client({"upload", "/upload", "TEST.xml", preset.toHex()})["status"].toInt(), 200);
    EXPECT_EQ(readFile(home + "/TEST.xml"), preset);
    EXPECT_EQ(client({"upload", "/upload", "broken.xml", QByteArray("<Config><Info>").toHex()})["status"].toInt(), 200);

    // Names that are no safe base name are refused, and nothing is written.
    for (const char *name : {"..", "a/..", "."})
        EXPECT_EQ(client({"upload", "/upload", name, QByteArray("bad").toHex()})["status"].toInt(), 0) << name;
    EXPECT_EQ(QDir(home).entryList(QDir::Files | QDir::Hidden).size(), 4);

    // A body that ends before its delimiter leaves the old file as it was.
    const QByteArray cut = "POST /upload HTTP/1.0\r\nContent-Type: multipart/form-data; boundary=b\r\n\r\n"
                           "--b\r\nContent-Disposition: form-data; name=\"f\"; filename=\"data.bin\"\r\n\r\nnew";
    const QJsonObject reply = client({"raw", cut.toHex(), "5"});
    EXPECT_TRUE(reply["closed"].toBool());
    EXPECT_EQ(reply["reply"].toString(), "");
    EXPECT_EQ(readFile(home + "/data.bin"), data);
    settle();
    EXPECT_EQ(m_server->openConnections(), 0);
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
    // Compared at the page's own depth of 16 bits.
    const QImage expected = pageImage(shown).mirrored(true, true);
    EXPECT_EQ(shot.convertToFormat(QImage::Format_RGB16), expected);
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
    }
};

TEST_F(ShippedWebPageTest, PageAsksOnlyForTheServersRequests)
{
    const QByteArray page = body(client({"get", "/"}));
    EXPECT_TRUE(page.startsWith("<!DOCTYPE html>"));
    for (const char *request : {"\"screenshot", "\"info\"", "\"GlobalKey/\""})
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
    EXPECT_TRUE(dom.contains("SoftwareVersion")) << dom.left(400).toStdString();
    EXPECT_TRUE(dom.contains("id=\"key10\""));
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
