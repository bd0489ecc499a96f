#ifndef APPLICATION_CLIENTSOCKET_H
#define APPLICATION_CLIENTSOCKET_H

#include "application/webserverlimits.h"
#include "application/webupload.h"

#include <QByteArray>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

class AtomicSaveFile;
class QUrl;
class UploadBudget;

// One connection of the web server: one request is read, one reply written,
// then the connection is closed. Everything runs from Qt's socket
// notifications on the GUI thread; nothing waits for the network and no
// event loop is nested. The request head is capped at 8 KiB and must be
// complete within the head time-out, however its bytes trickle in; a
// connection that stays silent for the idle time-out is dropped. An upload
// goes to a temporary file as it arrives and takes its share of the uploads'
// budget; a refused one is answered with an error status, and what the peer
// still sends is read and dropped until it has read the reply.
class ClientSocket : public QTcpSocket
{
    Q_OBJECT

public:
    ClientSocket(QObject *parent, const WebServerLimits &limits, UploadBudget *uploadBudget);
    ~ClientSocket() override;

signals:
    void logText(const QString &text);

private slots:
    void readClient();
    void onClose();
    void onBytesWritten();
    void onIdle();

private:
    void takeHead();
    void beginUpload(const QByteArray &bytes);
    QIODevice *openUploadFile(const QString &fileName);
    void takeUploadBytes(const QByteArray &bytes);
    void refuseUpload(WebUpload::State state);
    void finishUpload();
    void endUpload();
    void sendReply(const QByteArray &bytes);
    void sendRefusal(int status, const QByteArray &text);
    void closeWithoutReply();

    enum Phase { ReadingHead, ReadingUpload, Replying, Draining, Closing };
    Phase m_phase = ReadingHead;
    WebServerLimits m_limits;
    UploadBudget *m_uploadBudget;
    QByteArray m_head;
    QString m_path;
    std::unique_ptr<WebUpload> m_upload;
    std::unique_ptr<AtomicSaveFile> m_uploadFile;
    qint64 m_chargedBytes = 0;
    bool m_drainAfterReply = false;
    QTimer m_idleTimer;
    QTimer m_deadlineTimer;
};

#endif
