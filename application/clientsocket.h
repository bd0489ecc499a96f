#ifndef APPLICATION_CLIENTSOCKET_H
#define APPLICATION_CLIENTSOCKET_H

#include "application/tcpconnection.h"
#include "application/webserverlimits.h"
#include "application/webupload.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QStringList>
#include <QTimer>

#include <memory>

class AtomicFileDevice;
class QUrl;
class ServerSocket;
class UploadBudget;

// One connection of the web server: one request is read, one reply written,
// then the connection is closed. Everything runs from the event loop's
// notifications on the GUI thread; nothing waits for the network and no
// event loop is nested. The request head is capped at 8 KiB and must be
// complete within the head time-out, however its bytes trickle in; a
// connection that stays silent for the idle time-out is dropped. When the
// head's time is up, or the peer ends its sending, a head with a whole
// request line is served as it stands. An upload goes to a temporary file as
// it arrives, takes its share of the uploads' budget (and of its peer's
// share) and must end within the upload time-out, its bytes coming no
// slower than the floor rate after a grace time; its body ends at its
// Content-Length, at the peer's end of sending or at the form's closing
// delimiter. A refused upload is answered with an error status and one
// line saying why (in English), and what the peer still sends is read and
// dropped until it has read the reply.
class ClientSocket : public TcpConnection
{
    Q_OBJECT

public:
    ClientSocket(ServerSocket *server, const QHostAddress &peer, const WebServerLimits &limits,
                 UploadBudget *uploadBudget);
    ~ClientSocket() override;

    // The kinds of answer to a POST, each with its status and line (one
    // table in the source).
    enum class Answer;
    // The system folder uploads are stored in.
    static constexpr const char *uploadSystemFolder = "/home";
    // The same, mapped.
    static QString uploadFolder();

    const QHostAddress &peer() const { return m_peer; }
    // Whether the request head is still to come, and since when the
    // connection holds its place.
    bool isReadingHead() const { return m_phase == ReadingHead; }
    qint64 servedMs() const { return m_served.elapsed(); }
    // Closes the connection unanswered, so that a waiting one may have its
    // place.
    void giveUpPlace();
    // Whether the connection's upload is under way, and the bytes its body
    // has brought.
    bool isUploading() const { return m_phase == ReadingUpload; }
    qint64 uploadedBytes() const { return m_bodyBytes; }
    // Ends the upload, answered, so that another peer's may have its place.
    void giveUpUploadPlace();

signals:
    void logText(const QString &text);

private slots:
    void readClient(const QByteArray &bytes);
    void onReceiveEnded();
    void onClose();
    void onBytesWritten();
    void onIdle();
    void onDeadline();

private:
    void takeHead();
    void takeHeadSoFar();
    void serveHead(int length, bool complete);
    void beginUpload(const QByteArray &bytes, qint64 contentLength);
    QIODevice *openUploadFile(const QString &fileName);
    void takeUploadBytes(const QByteArray &bytes);
    qint64 uploadAllowedMs() const;
    void refuseUpload(WebUpload::State state);
    void finishUpload();
    void answerTaken(const QString &name, bool nameShortened);
    void endUpload();
    void sendReply(const QByteArray &bytes);
    QString sendAnswer(Answer answer, const QStringList &values = QStringList());
    void closeConnection();

    enum Phase { ReadingHead, ReadingUpload, Replying, Draining, Closing };
    Phase m_phase = ReadingHead;
    QHostAddress m_peer;
    ServerSocket *m_server;
    WebServerLimits m_limits;
    UploadBudget *m_uploadBudget;
    QElapsedTimer m_served;
    QByteArray m_head;
    QString m_path;
    bool m_receiveEnded = false;
    // The bytes of the request body still to come; -1 when the head did not
    // say.
    qint64 m_bodyLeft = -1;
    // Since the upload's head, and the bytes its body has brought.
    QElapsedTimer m_uploadStarted;
    qint64 m_bodyBytes = 0;
    std::unique_ptr<WebUpload> m_upload;
    std::unique_ptr<AtomicFileDevice> m_uploadFile;
    qint64 m_chargedBytes = 0;
    bool m_drainAfterReply = false;
    QTimer m_idleTimer;
    QTimer m_deadlineTimer;
};

#endif
