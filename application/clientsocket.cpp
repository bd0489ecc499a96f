#include "application/clientsocket.h"

#include "application/frameloop.h"
#include "application/httprequesthead.h"
#include "application/measuringscreenservices.h"
#include "application/networktrace.h"
#include "application/uploadbudget.h"
#include "application/webget.h"
#include "application/webreply.h"
#include "application/workerthreads.h"
#include "config/configmanager.h"
#include "utility/directory.h"
#include "utility/functiontrace.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <sys/socket.h>

namespace {


// What Qt reads ahead from the network for one connection: an upload is
// passed on in pieces of at most this size, and a peer that sends faster
// than the file takes it waits in the system's buffers.
const qint64 readBufferBytes = 64 * 1024;

// How a refused upload is answered: its status and the reason in plain text.
struct UploadRefusal
{
    WebUpload::State state;
    int status;
    const char *text;
};

const UploadRefusal uploadRefusals[] = {
    {WebUpload::BadName, 400, "refused: the file name holds a control character, a path or a leading dot"},
    {WebUpload::BadPartHead, 400, "refused: the form's part head is too long"},
    {WebUpload::TooLarge, 413, "refused: the file is too large"},
    {WebUpload::TargetFailed, 500, "failed: the file could not be stored"},
};

// Makes an uploaded preset one of the unit's presets and the current one:
// checked whole before anything changes, stored in the preset folder of the
// screen's orientation under its name, loaded, and the screen rebuilt for
// it; so the menus, the preset list and a restart keep it. Paint mutex,
// then hardware mutex, as every frame takes them. Empty when done;
// otherwise the reason, one line, with the shown preset as it was.
QString loadUploadedPreset(const QString &path)
{
    QMutexLocker paintLocker(&paintMutex);
    HardwareLocker hardwareLocker;
    const QString reason = configManager.storePresetFile(path);
    if (!reason.isEmpty()) {
        qDebug() << "uploaded preset not loaded:" << path << reason;
        return reason;
    }
    if (MeasuringScreenServices *screen = MeasuringScreenServices::instance())
        screen->initInstrumentView(false);
    return QString();
}

} // namespace

ClientSocket::ClientSocket(QObject *parent, const WebServerLimits &limits, UploadBudget *uploadBudget)
    : QTcpSocket(parent),
      m_limits(limits),
      m_uploadBudget(uploadBudget)
{
    FunctionTrace trace(networkTraceSource, "ClientSocket");
    setReadBufferSize(readBufferBytes);
    connect(this, &QTcpSocket::readyRead, this, &ClientSocket::readClient);
    connect(this, &QTcpSocket::disconnected, this, &ClientSocket::onClose);
    connect(this, &QTcpSocket::bytesWritten, this, &ClientSocket::onBytesWritten);
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(m_limits.idleTimeoutMs);
    connect(&m_idleTimer, &QTimer::timeout, this, &ClientSocket::onIdle);
    m_idleTimer.start();
    // Unlike the idle timer, the deadline is not moved by the bytes that
    // come: a peer that trickles its head keeps no place for long.
    m_deadlineTimer.setSingleShot(true);
    connect(&m_deadlineTimer, &QTimer::timeout, this, &ClientSocket::onIdle);
    m_deadlineTimer.start(m_limits.headTimeoutMs);
}

// The socket's base closes the connection in its own destructor and
// signals it: by then this part is gone, so its slots must not be called.
ClientSocket::~ClientSocket()
{
    disconnect(this, nullptr, this, nullptr);
    m_idleTimer.stop();
    m_deadlineTimer.stop();
    endUpload();
}

void ClientSocket::readClient()
{
    FunctionTrace trace(networkTraceSource, "readClient");
    const QByteArray bytes = readAll();
    if (m_phase == ReadingHead) {
        m_idleTimer.start();
        m_head += bytes;
        takeHead();
    } else if (m_phase == ReadingUpload) {
        m_idleTimer.start();
        takeUploadBytes(bytes);
    } else if (m_phase == Draining) {
        m_idleTimer.start();
    }
}

void ClientSocket::takeHead()
{
    const int length = HttpRequestHead::headLength(m_head);
    if (length == 0) {
        if (m_head.size() > HttpRequestHead::maxHeadBytes)
            closeWithoutReply();
        return;
    }
    m_deadlineTimer.stop();
    HttpRequestHead head;
    if (length > HttpRequestHead::maxHeadBytes || !head.parse(m_head.left(length))) {
        closeWithoutReply();
        return;
    }
    const QUrl url(QString::fromLatin1(head.target()), QUrl::TolerantMode);
    m_path = getPath(url);
    if (head.method() == "GET") {
        WebReply reply;
        onGet(url, reply);
        sendReply(reply.toBytes());
    } else if (head.method() == "POST") {
        beginUpload(m_head.mid(length));
    } else {
        closeWithoutReply();
    }
    m_head.clear();
}

void ClientSocket::beginUpload(const QByteArray &bytes)
{
    if (!m_uploadBudget->begin()) {
        qDebug() << "upload refused: too many uploads at once";
        sendRefusal(503, "refused: too many uploads at once; send the file again when one has ended");
        return;
    }
    m_phase = ReadingUpload;
    m_upload = std::make_unique<WebUpload>([this](const QString &name) { return openUploadFile(name); },
                                           m_limits.maxUploadBytes);
    takeUploadBytes(bytes);
}

// The upload's bytes go to a temporary file beside the target, which takes
// the target's name only once the upload is complete: a broken upload
// leaves an existing file as it was. The folder is made when it is missing.
QIODevice *ClientSocket::openUploadFile(const QString &fileName)
{
    const QString folder = mappedPath(QStringLiteral("/home"));
    QDir().mkpath(folder);
    m_uploadFile = std::make_unique<QSaveFile>(folder + QLatin1Char('/') + fileName);
    if (!m_uploadFile->open(QIODevice::WriteOnly)) {
        qDebug() << "can't open file " << m_uploadFile->fileName();
        m_uploadFile.reset();
    }
    return m_uploadFile.get();
}

void ClientSocket::takeUploadBytes(const QByteArray &bytes)
{
    FunctionTrace trace(networkTraceSource, "onPost");
    const qint64 before = m_upload->storedBytes();
    const WebUpload::State state = m_upload->feed(bytes);
    const qint64 added = m_upload->storedBytes() - before;
    if (!m_uploadBudget->charge(added)) {
        qDebug() << "upload refused: the uploads under way take all the room";
        endUpload();
        sendRefusal(503, "refused: the uploads under way take all the room; send the file again later");
        return;
    }
    m_chargedBytes += added;
    switch (state) {
    case WebUpload::ReadingPartHead:
    case WebUpload::ReadingData:
        return;
    case WebUpload::Complete:
    case WebUpload::NothingToStore:
        finishUpload();
        return;
    default:
        refuseUpload(state);
        return;
    }
}

void ClientSocket::refuseUpload(WebUpload::State state)
{
    qDebug() << "upload refused:" << m_upload->fileName() << "state" << state;
    endUpload();
    for (const UploadRefusal &refusal : uploadRefusals) {
        if (refusal.state == state) {
            sendRefusal(refusal.status, refusal.text);
            return;
        }
    }
    sendRefusal(400, "refused");
}

void ClientSocket::finishUpload()
{
    const QString folder = mappedPath(QStringLiteral("/home"));
    const QString fullName = folder + QLatin1Char('/') + m_upload->fileName();
    if (m_upload->state() == WebUpload::Complete && !m_uploadFile->commit()) {
        qDebug() << "can't write file " << fullName;
        refuseUpload(WebUpload::TargetFailed);
        return;
    }
    if (m_path == QLatin1String("upload")) {
        qDebug() << "file uploaded:" << fullName << ", size:" << QFileInfo(fullName).size();
        if (m_upload->state() == WebUpload::Complete && m_upload->fileName().contains(QLatin1String(".xml")))
            loadUploadedPreset(fullName);
    } else {
        qDebug() << "POST, path: " << m_path;
    }
    endUpload();
    sendReply(WebReply().toBytes());
}

// Gives back the upload's place in the budget; a file not put in place is
// dropped with its temporary file.
void ClientSocket::endUpload()
{
    if (!m_upload)
        return;
    m_uploadBudget->end(m_chargedBytes);
    m_chargedBytes = 0;
    m_upload.reset();
    m_uploadFile.reset();
}

void ClientSocket::sendReply(const QByteArray &bytes)
{
    m_phase = Replying;
    m_idleTimer.start();
    write(bytes);
    // An idle connection's reply may already be gone when write returns.
    onBytesWritten();
}

// The peer may still be sending the body it was refused: closing now would
// reset the connection and could lose the reply before it is read.
void ClientSocket::sendRefusal(int status, const QByteArray &text)
{
    WebReply reply;
    reply.setStatus(status);
    reply.addValue("Content-Type", "text/plain");
    reply.body() = text;
    m_drainAfterReply = true;
    sendReply(reply.toBytes());
}

void ClientSocket::onBytesWritten()
{
    if (m_phase != Replying || bytesToWrite() != 0)
        return;
    if (m_drainAfterReply) {
        // Our side is done; what the peer still sends is read and dropped
        // until it closes, for at most the head time-out.
        ::shutdown(int(socketDescriptor()), SHUT_WR);
        m_phase = Draining;
        m_deadlineTimer.start(m_limits.headTimeoutMs);
        return;
    }
    m_phase = Closing;
    disconnectFromHost();
}

void ClientSocket::closeWithoutReply()
{
    m_phase = Closing;
    abort();
    onClose();
}

void ClientSocket::onIdle()
{
    closeWithoutReply();
}

void ClientSocket::onClose()
{
    FunctionTrace trace(networkTraceSource, "onClose");
    m_idleTimer.stop();
    m_deadlineTimer.stop();
    m_phase = Closing;
    endUpload();
    deleteLater();
}
