#include "application/clientsocket.h"

#include "application/frameloop.h"
#include "application/httprequesthead.h"
#include "application/measuringscreenservices.h"
#include "application/networktrace.h"
#include "application/serversocket.h"
#include "application/uploadbudget.h"
#include "application/webget.h"
#include "application/webreply.h"
#include "application/workerthreads.h"
#include "config/configmanager.h"
#include "utility/atomicfiledevice.h"
#include "utility/directory.h"
#include "utility/functiontrace.h"
#include "utility/nametext.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <iterator>
#include <utility>

// Every answer to a POST but the plain 200: its status and its one line of
// plain text, in English as the device's page is (filled in: the preset's
// reason, or its name and the longest name, or what its load left out).
enum class ClientSocket::Answer {
    NameShortened,
    LeftOut,
    NameShortenedLeftOut,
    NothingToStore,
    Truncated,
    BadName,
    NameControlCharacter,
    NameNotUtf8,
    NameTooLong,
    BadPartHead,
    TooLarge,
    NotStored,
    PresetRefused,
    PresetFailed,
    PresetUnchanged,
    TooManyUploads,
    NoRoomForUploads,
    PlaceTaken,
    TooSlow,
    TooLong,
};

namespace {

using Answer = ClientSocket::Answer;

struct AnswerRow
{
    Answer answer;
    int status;
    const char *line;
};

const AnswerRow answerRows[] = {
    {Answer::NameShortened, 200, "taken: stored as the preset %1, since a preset name has at most %2 characters"},
    {Answer::LeftOut, 200, "taken: loaded without %1, which this unit does not make"},
    {Answer::NameShortenedLeftOut, 200,
     "taken: stored as the preset %1, since a preset name has at most %2 characters, and loaded without %3, which "
     "this unit does not make"},
    {Answer::NothingToStore, 400,
     "refused: the request holds no file; a form with the file in its first part is expected"},
    {Answer::Truncated, 400, "refused: the request ended before the file's closing boundary"},
    {Answer::BadName, 400, "refused: the file name is empty or a path, starts with a dot, or holds a quote"},
    {Answer::NameControlCharacter, 400,
     "refused: the file name holds %1, a character that cannot be seen, which a file name cannot hold; send the "
     "file under another name"},
    {Answer::NameNotUtf8, 400, "refused: the file name is not UTF-8 text; send the file under another name"},
    {Answer::NameTooLong, 400,
     "refused: the file name is too long: a file name has at most %1 bytes in UTF-8; send the file under a shorter "
     "name"},
    {Answer::BadPartHead, 400, "refused: the form's part head is too long"},
    {Answer::TooLarge, 413, "refused: the file is too large"},
    {Answer::NotStored, 500, "failed: the file could not be stored"},
    {Answer::PresetRefused, 422, "refused: %1"},
    {Answer::PresetFailed, 500, "failed: %1"},
    {Answer::PresetUnchanged, 200, "unchanged: %1"},
    {Answer::TooManyUploads, 503, "refused: too many uploads at once; send the file again when one has ended"},
    {Answer::NoRoomForUploads, 503, "refused: the uploads under way take all the room; send the file again later"},
    {Answer::PlaceTaken, 503, "refused: the upload's place went to another peer's; send the file again later"},
    {Answer::TooSlow, 408, "refused: the upload came too slowly; send the file again"},
    {Answer::TooLong, 408, "refused: the upload took too long; send the file again"},
};

const AnswerRow &rowOf(Answer answer)
{
    return *std::find_if(std::begin(answerRows), std::end(answerRows),
                         [answer](const AnswerRow &row) { return row.answer == answer; });
}

// What an upload that ended without its file answers.
const std::pair<WebUpload::State, Answer> stateAnswers[] = {
    {WebUpload::NothingToStore, Answer::NothingToStore}, {WebUpload::Truncated, Answer::Truncated},
    {WebUpload::BadName, Answer::BadName},
    {WebUpload::ControlCharacterName, Answer::NameControlCharacter},
    {WebUpload::UndecodableName, Answer::NameNotUtf8},
    {WebUpload::NameTooLong, Answer::NameTooLong},
    {WebUpload::BadPartHead, Answer::BadPartHead},
    {WebUpload::TooLarge, Answer::TooLarge},             {WebUpload::TargetFailed, Answer::NotStored},
};

Answer answerOf(WebUpload::State state)
{
    for (const auto &entry : stateAnswers) {
        if (entry.first == state)
            return entry.second;
    }
    return Answer::NothingToStore;
}

// The answer to a preset the store did not take.
Answer answerOf(PresetStore::Outcome outcome)
{
    switch (outcome) {
    case PresetStore::Outcome::Refused:
        return Answer::PresetRefused;
    case PresetStore::Outcome::Unchanged:
        return Answer::PresetUnchanged;
    default:
        return Answer::PresetFailed;
    }
}

// Makes an uploaded preset, still in its temporary file, one of the unit's
// presets and the current one: the store checks it once, keeps it in the
// preset folder of the screen's orientation under its name and gives the
// upload its name in "/home" (both or neither); the manager loads what the
// store checked, and the screen is rebuilt for it; so the menus, the preset
// list and a restart keep it. Paint mutex, then hardware mutex, as every
// frame takes them. Refused or failed, the shown preset and "/home" stay as
// they were.
PresetStore::Result takeUploadedPreset(AtomicFileDevice *upload)
{
    QMutexLocker paintLocker(&paintMutex);
    HardwareLocker hardwareLocker;
    const QString fileName = QFileInfo(upload->fileName()).fileName();
    PresetStore::Result result = configManager.currentStore().take(fileName, upload->temporaryFileName(), upload);
    if (!result.isTaken())
        return result;
    qDebug() << "file uploaded:" << upload->fileName() << ", size:" << QFileInfo(upload->fileName()).size();
    result = configManager.loadTaken(std::move(result));
    if (MeasuringScreenServices *screen = MeasuringScreenServices::instance())
        screen->initInstrumentView(false);
    return result;
}

} // namespace

ClientSocket::ClientSocket(ServerSocket *server, const QHostAddress &peer, const WebServerLimits &limits,
                           UploadBudget *uploadBudget)
    : TcpConnection(server),
      m_peer(peer),
      m_server(server),
      m_limits(limits),
      m_uploadBudget(uploadBudget)
{
    FunctionTrace trace(networkTraceSource, "ClientSocket");
    m_served.start();
    connect(this, &TcpConnection::received, this, &ClientSocket::readClient);
    connect(this, &TcpConnection::receiveEnded, this, &ClientSocket::onReceiveEnded);
    connect(this, &TcpConnection::disconnected, this, &ClientSocket::onClose);
    connect(this, &TcpConnection::bytesWritten, this, &ClientSocket::onBytesWritten);
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(m_limits.idleTimeoutMs);
    connect(&m_idleTimer, &QTimer::timeout, this, &ClientSocket::onIdle);
    m_idleTimer.start();
    // Unlike the idle timer, the deadline is not moved by the bytes that
    // come: a peer that trickles its head keeps no place for long.
    m_deadlineTimer.setSingleShot(true);
    connect(&m_deadlineTimer, &QTimer::timeout, this, &ClientSocket::onDeadline);
    m_deadlineTimer.start(m_limits.headTimeoutMs);
}

QString ClientSocket::uploadFolder()
{
    return mappedPath(QLatin1String(uploadSystemFolder));
}

ClientSocket::~ClientSocket()
{
    m_idleTimer.stop();
    m_deadlineTimer.stop();
    endUpload();
}

void ClientSocket::giveUpPlace()
{
    closeConnection();
}

void ClientSocket::giveUpUploadPlace()
{
    qDebug() << "upload refused: its place went to a peer without one:" << m_upload->fileName();
    endUpload();
    sendAnswer(Answer::PlaceTaken);
}

void ClientSocket::readClient(const QByteArray &bytes)
{
    FunctionTrace trace(networkTraceSource, "readClient");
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

// The peer sends nothing more: what it sent is the whole request, and a
// reply under way still goes out.
void ClientSocket::onReceiveEnded()
{
    m_receiveEnded = true;
    if (m_phase == ReadingHead)
        takeHeadSoFar();
    else if (m_phase == ReadingUpload)
        takeUploadBytes(QByteArray());
    else if (m_phase == Draining)
        closeConnection();
}

void ClientSocket::takeHead()
{
    const int length = HttpRequestHead::headLength(m_head);
    if (length > 0)
        serveHead(length, true);
    else if (m_head.size() > HttpRequestHead::maxHeadBytes)
        closeConnection();
}

// No more of the head will come (its time is up, or the peer has ended its
// sending): a head whose request line is whole is served as it stands.
void ClientSocket::takeHeadSoFar()
{
    if (m_head.isEmpty() || (!m_receiveEnded && !m_head.contains('\n')))
        closeConnection();
    else
        serveHead(m_head.size(), false);
}

// Serves the head of `length` bytes; an incomplete one has no body after it.
void ClientSocket::serveHead(int length, bool complete)
{
    m_deadlineTimer.stop();
    HttpRequestHead head;
    if (length > HttpRequestHead::maxHeadBytes || !head.parse(m_head.left(length))) {
        closeConnection();
        return;
    }
    const QUrl url(QString::fromLatin1(head.target()), QUrl::TolerantMode);
    m_path = getPath(url);
    const QByteArray rest = m_head.mid(length);
    m_head.clear();
    if (head.method() == "GET") {
        WebReply reply;
        onGet(url, reply);
        sendReply(reply.toBytes());
    } else if (head.method() == "POST") {
        beginUpload(rest, complete ? head.contentLength() : 0);
    } else {
        closeConnection();
    }
}

void ClientSocket::beginUpload(const QByteArray &bytes, qint64 contentLength)
{
    if (!m_server->takeUploadPlace(m_peer)) {
        qDebug() << "upload refused: too many uploads at once";
        sendAnswer(Answer::TooManyUploads);
        return;
    }
    m_phase = ReadingUpload;
    m_uploadStarted.start();
    m_bodyLeft = contentLength;
    m_upload = std::make_unique<WebUpload>([this](const QString &name) { return openUploadFile(name); },
                                           m_limits.maxUploadBytes);
    takeUploadBytes(bytes);
}

// The upload's bytes go to a temporary file beside the target, which takes
// the target's name only once the upload is complete: a broken upload
// leaves an existing file as it was. The folder is made when it is missing.
QIODevice *ClientSocket::openUploadFile(const QString &fileName)
{
    const QString folder = uploadFolder();
    QDir().mkpath(folder);
    m_uploadFile = std::make_unique<AtomicFileDevice>(folder + QLatin1Char('/') + fileName);
    if (!m_uploadFile->open(QIODevice::WriteOnly)) {
        qDebug() << "can't open file " << m_uploadFile->fileName();
        m_uploadFile.reset();
    }
    return m_uploadFile.get();
}

// Takes the next bytes of the body, no more than its Content-Length; once
// the body has ended, an upload still under way is done with.
void ClientSocket::takeUploadBytes(const QByteArray &bytes)
{
    FunctionTrace trace(networkTraceSource, "onPost");
    m_bodyBytes += bytes.size();
    const QByteArray body = m_bodyLeft < 0 ? bytes : bytes.left(int(qMin<qint64>(m_bodyLeft, bytes.size())));
    if (m_bodyLeft >= 0)
        m_bodyLeft -= body.size();
    const qint64 before = m_upload->storedBytes();
    WebUpload::State state = m_upload->feed(body);
    const qint64 added = m_upload->storedBytes() - before;
    if (!m_uploadBudget->charge(added)) {
        qDebug() << "upload refused: the uploads under way take all the room";
        endUpload();
        sendAnswer(Answer::NoRoomForUploads);
        return;
    }
    m_chargedBytes += added;
    if (m_upload->isRunning() && (m_bodyLeft == 0 || m_receiveEnded))
        state = m_upload->endBody();
    if (state == WebUpload::Complete)
        finishUpload();
    else if (!m_upload->isRunning())
        refuseUpload(state);
    else
        m_deadlineTimer.start(int(qMax<qint64>(0, uploadAllowedMs() - m_uploadStarted.elapsed())));
}

// How long the upload may take with the bytes its body has brought: the
// grace time and what the bytes earned at the floor rate, at most the
// upload time.
qint64 ClientSocket::uploadAllowedMs() const
{
    if (m_limits.minUploadBytesPerSecond <= 0)
        return m_limits.uploadTimeoutMs;
    return qMin<qint64>(m_limits.uploadTimeoutMs,
                        m_limits.uploadRateGraceMs + m_bodyBytes * 1000 / m_limits.minUploadBytesPerSecond);
}

void ClientSocket::refuseUpload(WebUpload::State state)
{
    qDebug() << "upload refused:" << m_upload->fileName() << "state" << state;
    const Answer answer = answerOf(state);
    // The longest name is the file systems' own, said as it is; a control
    // character is named by its code, as a preset name's is.
    QStringList values;
    if (answer == Answer::NameTooLong)
        values.append(QString::number(maxPathComponentBytes));
    else if (answer == Answer::NameControlCharacter)
        values.append(characterCode(m_upload->nameControlCharacter()));
    endUpload();
    sendAnswer(answer, values);
}

// The file takes its name; a preset sent to "upload" takes it together
// with its place in the preset folder, and is loaded. The sender is told
// that all went well only when it did.
void ClientSocket::finishUpload()
{
    const QString fullName = uploadFolder() + QLatin1Char('/') + m_upload->fileName();
    if (m_path == QLatin1String("upload") && m_upload->fileName().contains(QLatin1String(".xml"))) {
        const PresetStore::Result preset = takeUploadedPreset(m_uploadFile.get());
        endUpload();
        if (preset.isTaken()) {
            answerTaken(preset.name(), preset.isNameShortened());
            return;
        }
        const QString line = sendAnswer(answerOf(preset.outcome()), {preset.problem().text()});
        qDebug() << "uploaded preset not loaded:" << fullName << line;
        return;
    }
    if (!m_uploadFile->commit()) {
        qDebug() << "can't write file " << fullName;
        refuseUpload(WebUpload::TargetFailed);
        return;
    }
    if (m_path == QLatin1String("upload"))
        qDebug() << "file uploaded:" << fullName << ", size:" << QFileInfo(fullName).size();
    else
        qDebug() << "POST, path: " << m_path;
    endUpload();
    sendReply(WebReply().toBytes());
}

// A preset taken whole under its own name is answered with the plain 200;
// a shorter name, or what its load left out, is said.
void ClientSocket::answerTaken(const QString &name, bool nameShortened)
{
    const QString leftOut = configManager.leftOutOfLoad().join(QStringLiteral(", "));
    const QString longest = QString::number(PresetStore::maxNameLength);
    if (nameShortened && !leftOut.isEmpty())
        sendAnswer(Answer::NameShortenedLeftOut, {name, longest, leftOut});
    else if (nameShortened)
        sendAnswer(Answer::NameShortened, {name, longest});
    else if (!leftOut.isEmpty())
        sendAnswer(Answer::LeftOut, {leftOut});
    else
        sendReply(WebReply().toBytes());
}

// Gives back the upload's place in the budget; a file not put in place is
// dropped with its temporary file.
void ClientSocket::endUpload()
{
    if (!m_upload)
        return;
    m_uploadBudget->end(m_peer, m_chargedBytes);
    m_chargedBytes = 0;
    m_upload.reset();
    m_uploadFile.reset();
}

void ClientSocket::sendReply(const QByteArray &bytes)
{
    m_phase = Replying;
    m_deadlineTimer.stop();
    m_idleTimer.start();
    write(bytes);
}

// The peer may still be sending the body it was refused: closing now would
// reset the connection and could lose the reply before it is read. Returns
// the line sent.
QString ClientSocket::sendAnswer(Answer answer, const QStringList &values)
{
    const AnswerRow &row = rowOf(answer);
    QString line = QLatin1String(row.line);
    for (const QString &value : values)
        line = line.arg(value);
    WebReply reply;
    reply.setStatus(row.status);
    reply.addValue("Content-Type", "text/plain");
    reply.body() = line.toUtf8();
    m_drainAfterReply = true;
    sendReply(reply.toBytes());
    return line;
}

void ClientSocket::onBytesWritten()
{
    if (m_phase != Replying || bytesToWrite() != 0)
        return;
    if (m_drainAfterReply && !m_receiveEnded) {
        // Our side is done; what the peer still sends is read and dropped
        // until it ends, for at most the head time-out.
        shutdownWrite();
        m_phase = Draining;
        m_deadlineTimer.start(m_limits.headTimeoutMs);
        return;
    }
    closeConnection();
}

// Silence ends a head as its deadline does; anything else falls silent for
// good.
void ClientSocket::onIdle()
{
    if (m_phase == ReadingHead)
        takeHeadSoFar();
    else
        closeConnection();
}

void ClientSocket::onDeadline()
{
    if (m_phase == ReadingHead) {
        takeHeadSoFar();
    } else if (m_phase == ReadingUpload) {
        const bool tooSlow = uploadAllowedMs() < m_limits.uploadTimeoutMs;
        qDebug() << (tooSlow ? "upload refused: slower than the floor rate:" : "upload refused: not complete in time:")
                 << m_upload->fileName();
        endUpload();
        sendAnswer(tooSlow ? Answer::TooSlow : Answer::TooLong);
    } else {
        closeConnection();
    }
}

void ClientSocket::closeConnection()
{
    close();
    onClose();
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
