#ifndef APPLICATION_TCPCONNECTION_H
#define APPLICATION_TCPCONNECTION_H

#include <QByteArray>
#include <QObject>

class QSocketNotifier;

// One accepted TCP connection on its descriptor, driven by the event loop's
// notifications: what the peer sends is handed on as it comes, in pieces of
// at most readPieceBytes (a peer that sends faster waits in the system's
// buffers), and what is written goes out as the peer takes it. The end of
// the peer's sending is told apart from the end of the connection, so that
// a reply still goes out to a peer that has ended its sending after its
// request (QTcpSocket closes the whole connection at that point).
class TcpConnection : public QObject
{
    Q_OBJECT

public:
    static constexpr int readPieceBytes = 64 * 1024;

    explicit TcpConnection(QObject *parent = nullptr);
    ~TcpConnection() override;

    // Takes over a connected descriptor; false, leaving it to the caller,
    // when it cannot be served.
    bool setSocketDescriptor(qintptr descriptor);
    bool isOpen() const { return m_descriptor >= 0; }

    // The bytes go out as the peer takes them; bytesWritten() tells when
    // some went.
    void write(const QByteArray &bytes);
    qint64 bytesToWrite() const { return m_unsent.size(); }
    // Ends this side's sending: the peer reads the end of the stream once
    // it has read what was sent.
    void shutdownWrite();
    // Ends the connection at once; what was not sent is dropped.
    void close();

signals:
    void received(const QByteArray &bytes);
    // The peer sends nothing more; the connection stays open for writing.
    void receiveEnded();
    void bytesWritten();
    // The connection broke (reset by the peer, or a failed send); it is
    // closed.
    void disconnected();

private:
    void onReadable();
    void onWritable();
    void fail();

    int m_descriptor = -1;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QByteArray m_unsent;
};

#endif
