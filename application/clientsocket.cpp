#include "application/clientsocket.h"

#include "application/frameloop.h"
#include "application/httprequesthead.h"
#include "application/measuringscreenservices.h"
#include "application/webget.h"
#include "application/webreply.h"
#include "application/workerthreads.h"
#include "config/configmanager.h"
#include "utility/directory.h"
#include "utility/functiontrace.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

const char TraceSource[] = "application/networkinterface";

// Hands an uploaded preset to the preset loading and rebuilds the screen:
// paint mutex, then hardware mutex, as every frame takes them.
void loadUploadedPreset(const QString &path)
{
    QMutexLocker paintLocker(&paintMutex);
    HardwareLocker hardwareLocker;
    QFile file(path);
    if (!configManager.loadFile(&file))
        qDebug() << "uploaded preset not loaded:" << path;
    // The screen shows the preset just loaded, not the stored one again.
    if (MeasuringScreenServices *screen = MeasuringScreenServices::instance())
        screen->initInstrumentView(false);
}

} // namespace

ClientSocket::ClientSocket(QObject *parent, int idleTimeoutMs)
    : QTcpSocket(parent)
{
    FunctionTrace trace(TraceSource, "ClientSocket");
    connect(this, &QTcpSocket::readyRead, this, &ClientSocket::readClient);
    connect(this, &QTcpSocket::disconnected, this, &ClientSocket::onClose);
    connect(this, &QTcpSocket::bytesWritten, this, &ClientSocket::onBytesWritten);
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(idleTimeoutMs);
    connect(&m_idleTimer, &QTimer::timeout, this, &ClientSocket::onIdle);
    m_idleTimer.start();
}

// The socket's base closes the connection in its own destructor and
// signals it: by then this part is gone, so its slots must not be called.
ClientSocket::~ClientSocket()
{
    disconnect(this, nullptr, this, nullptr);
    m_idleTimer.stop();
}

void ClientSocket::readClient()
{
    FunctionTrace trace(TraceSource, "readClient");
    const QByteArray bytes = readAll();
    if (m_phase == ReadingHead) {
        m_idleTimer.start();
        m_head += bytes;
        takeHead();
    } else if (m_phase == ReadingUpload) {
        m_idleTimer.start();
        takeUploadBytes(bytes);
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
        m_phase = ReadingUpload;
        m_upload = std::make_unique<WebUpload>();
        takeUploadBytes(m_head.mid(length));
    } else {
        closeWithoutReply();
    }
    m_head.clear();
}

void ClientSocket::takeUploadBytes(const QByteArray &bytes)
{
    FunctionTrace trace(TraceSource, "onPost");
    switch (m_upload->feed(bytes)) {
    case WebUpload::ReadingPartHead:
    case WebUpload::ReadingData:
        return;
    case WebUpload::Refused:
        qDebug() << "upload refused:" << m_upload->fileName();
        closeWithoutReply();
        return;
    case WebUpload::Complete:
    case WebUpload::NothingToStore:
        finishUpload();
        return;
    }
}

void ClientSocket::finishUpload()
{
    const QString folder = mappedPath(QStringLiteral("/home"));
    const QString fullName = folder + QLatin1Char('/') + m_upload->fileName();
    if (m_upload->state() == WebUpload::Complete && !m_upload->store(folder)) {
        qDebug() << "can't open file " << fullName;
        closeWithoutReply();
        return;
    }
    if (m_path == QLatin1String("upload")) {
        qDebug() << "file uploaded:" << fullName << ", size:" << QFileInfo(fullName).size();
        if (m_upload->state() == WebUpload::Complete && m_upload->fileName().contains(QLatin1String(".xml")))
            loadUploadedPreset(fullName);
    } else {
        qDebug() << "POST, path: " << m_path;
    }
    m_upload.reset();
    sendReply(WebReply().toBytes());
}

void ClientSocket::sendReply(const QByteArray &bytes)
{
    m_phase = Replying;
    m_idleTimer.start();
    write(bytes);
    // An idle connection's reply may already be gone when write returns.
    onBytesWritten();
}

void ClientSocket::onBytesWritten()
{
    if (m_phase == Replying && bytesToWrite() == 0) {
        m_phase = Closing;
        disconnectFromHost();
    }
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
    FunctionTrace trace(TraceSource, "onClose");
    m_idleTimer.stop();
    m_phase = Closing;
    deleteLater();
}
