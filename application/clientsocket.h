#ifndef APPLICATION_CLIENTSOCKET_H
#define APPLICATION_CLIENTSOCKET_H

#include "application/webupload.h"

#include <QByteArray>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

class QUrl;

// One connection of the web server: one request is read, one reply written,
// then the connection is closed. Everything runs from Qt's socket
// notifications on the GUI thread; nothing waits for the network and no
// event loop is nested. The request head is capped at 8 KiB, and a
// connection that stays silent for the idle time-out is dropped.
class ClientSocket : public QTcpSocket
{
    Q_OBJECT

public:
    ClientSocket(QObject *parent, int idleTimeoutMs);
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
    void takeUploadBytes(const QByteArray &bytes);
    void finishUpload();
    void sendReply(const QByteArray &bytes);
    void closeWithoutReply();

    enum Phase { ReadingHead, ReadingUpload, Replying, Closing };
    Phase m_phase = ReadingHead;
    QByteArray m_head;
    QString m_path;
    std::unique_ptr<WebUpload> m_upload;
    QTimer m_idleTimer;
};

#endif
