/*
 * Answers the web server's GET requests. onGet strips the leading slash and dispatches on the path
 * to handlers that fill a WebReply's body and headers: a version query, device info, soft-key
 * commands and their list, instrument readings, a screenshot, a plain-text hardware report,
 * showing a picture on the screen, and a reboot. Any other path is served as a file below the web
 * root. XML answers are built as a ConfigXmlNode tree, which xmlBody serializes and then deletes.
 * answerShow hands the loaded picture to the slide show under paintMutex, and answerHardwareInfo
 * keeps a paint-time peak across requests.
 */
#include "application/webget.h"

#include "application/frameloop.h"
#include "application/instruments.h"
#include "application/networktrace.h"
#include "application/webreply.h"
#include "application/workerthreads.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/presetaction.h"
#include "config/presetgroup.h"
#include "config/presetinstrument.h"
#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"
#include "dsp/dsp.h"
#include "dsp/dspcontroller.h"
#include "hardware/board/board.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/board/cyclone.h"
#include "hardware/cpuload.h"
#include "hardware/systemutils.h"
#include "hardware/temperaturefilter.h"
#include "utility/directory.h"
#include "utility/functiontrace.h"
#include "view/linuxfbdev.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <QUrl>
#include <QUrlQuery>

#include <cstdarg>
#include <cstdio>
#include <memory>

namespace {


// The paint-time peak shown by hardwareinfo, and the number of requests since that peak was set.
float paintTimePeakMs = 0.0f;
int paintTimePeakAge = 0;

// The picture "show" put on the screen. The web server owns its pictures;
// the one before stays alive until the next swap, so the slide show never
// holds a freed picture for the frame in between.
std::unique_ptr<QImage> shownPicture;
std::unique_ptr<QImage> previousShownPicture;

// Takes ownership of root and deletes it once written, so callers must not touch root afterwards.
// The inner braces end the stream, flushing it into body before it is returned.
QByteArray xmlBody(ConfigXmlNode *root)
{
    QByteArray body;
    {
        QTextStream stream(&body, QIODevice::ReadWrite);
        writeConfigXml(stream, root);
    }
    delete root;
    return body;
}

void setXml(WebReply &reply, ConfigXmlNode *root)
{
    reply.body() = xmlBody(root);
    reply.addValue("Content-Type", "text/xml");
}

QStringList splitKeepingEmpty(const QString &path)
{
    // Empty parts are kept so that they count. Example: "GlobalKey/3/" gives three parts with an
    // empty command, and "GlobalKey/3/click/" gives four, which is refused.
    return path.split(QLatin1Char('/'), Qt::KeepEmptyParts);
}

const int maxPartNumber = 10;

// The 1..10 number of a request path's second part, or 0.
int partNumber(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    // Example: "03" gives 3, while "11", "0" and "abc" give 0.
    return ok && n >= 1 && n <= maxPartNumber ? n : 0;
}

void answerVersion(const QUrl &url, WebReply &reply)
{
    QMap<QString, QString> map;
    // Only key=version fills the map; any other query gets an empty body.
    if (QUrlQuery(url).queryItemValue(QStringLiteral("key"), QUrl::FullyDecoded) == QLatin1String("version")) {
        map.insert(QStringLiteral("result"), QStringLiteral("ok"));
        map.insert(QStringLiteral("data"), Instruments::getVersion());
    }
    reply.body() = stringMapToUrlEncodedByteArray(map);
}

void answerInfo(WebReply &reply)
{
    ConfigXmlNode *root = ConfigXmlNode::createRoot(QStringLiteral("response"));
    root->addValue(QStringLiteral("status"), QStringLiteral("ok"));
    root->addValue(QStringLiteral("SoftwareVersion"), Instruments::getVersion());
    root->addValue(QStringLiteral("HardwareID"), Instruments::getChipId());
    root->addValue(QStringLiteral("SerialNumber"), globalConfig.AppSerialNumber.getValue());
    root->addValue(QStringLiteral("ModelNumber"), globalConfig.AppModelNumber.getValue());
    root->addValue(QStringLiteral("EthernetMAC"), Instruments::getMac());
    setXml(reply, root);
}

// The key that a soft-key command for key n (1 to 10) reaches: the n-th key
// of the first global keyboard whose n-th key does something; null when
// there is none.
PresetAction *reachableGlobalKey(int n)
{
    // Groups and instruments are searched in configManager's order. Example for n 3: a keyboard
    // with two actions is skipped, as is one whose third action is off; the first keyboard whose
    // third action does something is returned.
    for (PresetGroup *group : configManager.instrumentGroups()) {
        for (PresetInstrument *instrument : group->instruments()) {
            if (instrument->kind() != PresetInstrument::GlobalKeyboardInstrument)
                continue;
            const QList<std::shared_ptr<PresetAction>> actions = instrument->allActions();
            if (n > actions.size())
                continue;
            PresetAction *action = actions[n - 1].get();
            if (action->keyFunction() != PresetAction::KeyFunctionOffValue)
                return action;
        }
    }
    return nullptr;
}

bool runGlobalKey(const QString &path)
{
    const QStringList parts = splitKeepingEmpty(path);
    // The path must be exactly GlobalKey/<n>/<command>. Example: "GlobalKey/2/click" gives n 2 and
    // both a press and a release.
    const int n = parts.size() == 3 ? partNumber(parts[1]) : 0;
    if (n == 0)
        return false;
    const QString &command = parts[2];
    const bool press = command == QLatin1String("click") || command == QLatin1String("press");
    const bool release = command == QLatin1String("click") || command == QLatin1String("release");
    // An unknown command skips the lookup and is answered as an error.
    PresetAction *key = press || release ? reachableGlobalKey(n) : nullptr;
    if (!key)
        return false;
    // The press comes before the release, so "click" acts as a tap.
    if (press)
        key->press();
    if (release)
        key->release();
    return true;
}

// The keys a soft-key command reaches, each with its number and the text its
// button shows, so that a page can offer them by name.
void appendGlobalKeys(ConfigXmlNode *root)
{
    for (int n = 1; n <= maxPartNumber; ++n) {
        if (PresetAction *key = reachableGlobalKey(n)) {
            ConfigXmlNode *element = root->addChild(QStringLiteral("Key"));
            element->addValue(QStringLiteral("Number"), QString::number(n));
            element->addValue(QStringLiteral("Name"), key->buttonText());
        }
    }
}

void answerGlobalKey(const QString &path, WebReply &reply)
{
    ConfigXmlNode *root = ConfigXmlNode::createRoot(QStringLiteral("response"));
    bool ok = true;
    // The list is always answered with "ok", even when no key is reachable.
    if (path == QLatin1String("GlobalKey/list"))
        appendGlobalKeys(root);
    else
        ok = runGlobalKey(path);
    root->addValue(QStringLiteral("status"), ok ? QStringLiteral("ok") : QStringLiteral("error"));
    setXml(reply, root);
}

bool appendReadings(const QString &path, ConfigXmlNode *root)
{
    const QStringList parts = splitKeepingEmpty(path);
    // The path must be AudioGroup/<n>/<class>/read. n counts groups from 1 in configManager's
    // order, and class must equal an instrument's className exactly.
    if (parts.size() != 4 || parts[3] != QLatin1String("read"))
        return false;
    const int n = partNumber(parts[1]);
    const QList<PresetGroup *> groups = configManager.instrumentGroups();
    if (n == 0 || n > groups.size())
        return false;
    PresetGroup *group = groups[n - 1];
    // The group element and its name are added before any instrument matches, so an error answer
    // for an unknown class still carries them.
    ConfigXmlNode *element = root->addChild(QStringLiteral("AudioGroup"));
    element->addValue(QStringLiteral("Name"), group->groupName());
    bool matched = false;
    for (PresetInstrument *instrument : group->instruments()) {
        if (instrument->className() != parts[2])
            continue;
        // Every matching instrument writes its readings into the same element.
        instrument->saveReadings(element);
        matched = true;
    }
    return matched;
}

void answerReadings(const QString &path, WebReply &reply)
{
    ConfigXmlNode *root = ConfigXmlNode::createRoot(QStringLiteral("response"));
    const bool ok = appendReadings(path, root);
    root->addValue(QStringLiteral("status"), ok ? QStringLiteral("ok") : QStringLiteral("error"));
    setXml(reply, root);
}

void answerScreenshot(WebReply &reply)
{
    // The buffer writes the PNG straight into the reply body.
    QBuffer buffer(&reply.body());
    buffer.open(QIODevice::WriteOnly);
    saveScreenshot(&buffer);
    reply.addValue("Content-Type", "image/png");
}

// The format attribute lets the compiler check the arguments against the format string.
void appendFormat(QByteArray &text, const char *format, ...) __attribute__((format(printf, 2, 3)));

void appendFormat(QByteArray &text, const char *format, ...)
{
    // Each call appends at most 511 characters; vsnprintf cuts longer lines.
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof(line), format, arguments);
    va_end(arguments);
    text += line;
}

void appendDspLines(QByteArray &text)
{
    DspController &controller = dspControllerInstance();
    for (int j = 0; j < 2; ++j) {
        Dsp *dsp = controller.getDsp(j);
        if (!dsp)
            continue;
        appendFormat(text, "keepalive DSP %i Core %i, %s: %i\n", 1, j, dsp->getClassName(),
                     controller.getData(j, 0, 0));
        const int total = controller.getData(j, 1, 1);
        const int used = controller.getData(j, 1, 0);
        // The percentage is guarded against a zero total. Example: used 30 of 120 prints 25 %, and
        // a total of 0 prints 0.
        appendFormat(text, "Pro D:1 Core %i:  %i   %i  %i %% Vs: %i Vdata: %i   Run HwOvs: %i   Run SwOvs: %i\n", j,
                     total, used, total != 0 ? used * 100 / total : 0, controller.getData(j, 1, 3),
                     controller.getData(j, 1, 2), controller.getData(j, 1, 4), controller.getData(j, 1, 5));
    }
}

void answerHardwareInfo(WebReply &reply)
{
    QByteArray &text = reply.body();
    text += "Hardware Info:\n\nHardware:\n";
    // The temporary from toLatin1 lives until the end of the full expression, so constData stays
    // valid throughout the call.
    appendFormat(text, "id: %s\n", Instruments::getChipId().toLatin1().constData());
    const QDateTime now = QDateTime::currentDateTime();
    appendFormat(text, "time: %04i-%02i-%02i %02i:%02i:%02i\n", now.date().year(), now.date().month(),
                 now.date().day(), now.time().hour(), now.time().minute(), now.time().second());
    // Without the Cyclone instance, the rate reads 0 Hz; a missing temperature filter reads 0 in
    // the same way.
    appendFormat(text, "measured samplerate: %i Hz\n", cycloneInstance ? cycloneInstance->getSamplerate() : 0);
    text += "\nTemperature Management:\n";
    const float mainboard = mainboardTemperatureFilter ? getFilteredTemperature(mainboardTemperatureFilter) : 0.0f;
    appendFormat(text, "mainboard temperature: %3.2f\xb0" "C\n", double(mainboard));
    for (int i = 0; i < 3; ++i) {
        if (Board *board = boardControllerInstance.getBoard(i))
            appendFormat(text, "board %i: %s  t= %3.2f\xb0" "C\n", i + 1, board->getName().toLatin1().constData(),
                         double(board->getTemperature()));
    }
    appendFormat(text, "\nGUI:\nfps: %3.2f Hz\n", double(frameRate));
    ++paintTimePeakAge;
    // The age goes 1 to 5 across requests, so a peak is kept for at most five requests, about 5 s
    // under the one-second refresh; a higher paint time replaces it at once.
    if (paintTimeMs > paintTimePeakMs || paintTimePeakAge > 4) {
        paintTimePeakAge = 0;
        paintTimePeakMs = paintTimeMs;
    }
    appendFormat(text, "paint sum: %3.1f ms    pk (5s): %3.1f ms\n", double(paintTimeMs), double(paintTimePeakMs));
    appendFormat(text, "dynamic sum: %3.1f ms\n", double(dynamicPaintTimeMs));
    appendFormat(text, "lost frames: %i\n", lostFrames.load());
    text += "\nDSP:\n";
    appendDspLines(text);
    text += "\n";
    text += getCpuLoadText();
    reply.addValue("Content-Type", "text/plain");
    // Makes the browser reload the report every second, which is what ages the peak.
    reply.addValue("Refresh", "1");
}

// The picture file that "show" may read: a regular file below one of the
// picture folders, named relative to the working directory as on the device.
QString showableFile(const QString &file)
{
    for (const QString &folder : webFolders().pictureFolders) {
        const QString prefix = folder + QLatin1Char('/');
        // The file must begin with a picture folder and a slash; the rest is resolved against that
        // folder, and an empty result tries the next folder.
        if (file.startsWith(prefix)) {
            const QString resolved = regularFileBelow(folder, file.mid(prefix.size()));
            if (!resolved.isEmpty())
                return resolved;
        }
    }
    return QString();
}

void answerShow(const QUrl &url, WebReply &reply)
{
    const QString file = showableFile(QUrlQuery(url).queryItemValue(QStringLiteral("file"), QUrl::FullyDecoded));
    if (file.isEmpty()) {
        reply.body() = "file not found";
        reply.addValue("Content-Type", "text/html");
        return;
    }
    QFile input(file);
    // The file's bytes serve both as the reply body and as the picture's source.
    if (input.open(QIODevice::ReadOnly))
        reply.body() = input.readAll();
    auto picture = std::make_unique<QImage>();
    picture->loadFromData(reply.body());
    {
        // The lock keeps the frame loop from painting while the pictures and slideShowImages
        // change; afterwards the slide show holds only the new picture.
        QMutexLocker paintLocker(&paintMutex);
        previousShownPicture = std::move(shownPicture);
        shownPicture = std::move(picture);
        slideShowImages.assign(1, shownPicture.get());
    }
    reply.addValue("Content-Type", "image/png");
}

void answerStaticFile(const QString &path, WebReply &reply)
{
    // getPath has already stripped the leading slash, so a request for the root arrives here as an
    // empty path.
    const QString name = path.isEmpty() || path == QLatin1String("/") ? QStringLiteral("index.html") : path;
    QFile file(regularFileBelow(webFolders().webRoot, name));
    // An empty resolved name is answered with 404, just like a file that fails to open; both cases
    // are sent as text/html.
    if (!file.fileName().isEmpty() && file.open(QIODevice::ReadOnly)) {
        reply.body() = file.readAll();
    } else {
        reply.setStatus(404);
        reply.body() = "resource not found";
    }
    reply.addValue("Content-Type", "text/html");
}

} // namespace

WebFolders &webFolders()
{
    // A function-local static, built on the first call and shared by every later one.
    static WebFolders folders;
    return folders;
}

QString getPath(const QUrl &url)
{
    FunctionTrace trace(networkTraceSource, "getPath");
    QString path = url.path();
    // Example: "/info" becomes "info"; a path without a leading slash is returned as it is.
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return path;
}

QByteArray stringMapToUrlEncodedByteArray(const QMap<QString, QString> &map)
{
    FunctionTrace trace(networkTraceSource, "stringMapToUrlEncodedByteArray");
    QByteArray bytes;
    // QMap iterates in key order, and only the values are percent-encoded. Example: {data: "1.2
    // a", result: "ok"} gives "data=1.2%20a&result=ok".
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (!bytes.isEmpty())
            bytes += '&';
        bytes += it.key().toUtf8() + '=' + QUrl::toPercentEncoding(it.value());
    }
    return bytes;
}

void onGet(const QUrl &url, WebReply &reply)
{
    FunctionTrace trace(networkTraceSource, "onGet");
    const QString path = getPath(url);
    // Exact paths and the two prefixes are tested first; everything else is a static file. A
    // reboot leaves the reply as it was.
    if (path == QLatin1String("get"))
        answerVersion(url, reply);
    else if (path == QLatin1String("info"))
        answerInfo(reply);
    else if (path.startsWith(QLatin1String("GlobalKey/")))
        answerGlobalKey(path, reply);
    else if (path.startsWith(QLatin1String("AudioGroup/")))
        answerReadings(path, reply);
    else if (path == QLatin1String("screenshot"))
        answerScreenshot(reply);
    else if (path == QLatin1String("hardwareinfo"))
        answerHardwareInfo(reply);
    else if (path == QLatin1String("show"))
        answerShow(url, reply);
    else if (path == QLatin1String("reboot"))
        rebootSystem();
    else
        answerStaticFile(path, reply);
}
