#ifndef APPLICATION_SERVERSOCKET_H
#define APPLICATION_SERVERSOCKET_H

#include "application/uploadbudget.h"
#include "application/webserverlimits.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTimer>

class ClientSocket;
class QSocketNotifier;

// The web server: listens on one port and makes a ClientSocket for every
// connection it serves, within the bounds of its WebServerLimits; how it
// shares its places, its waiting list and the upload places among peers is
// told in docs/remote.md ("Limits"). A connection leaves m_clientSockets
// when it is destroyed or gives its place up.
class ServerSocket : public QTcpServer
{
    Q_OBJECT

public:
    ServerSocket(const QHostAddress &address, quint16 port, const WebServerLimits &limits = WebServerLimits());
    ~ServerSocket() override;

    void start();
    void removeClientSocket(ClientSocket *socket);
    // An upload place for `peer`, taken from an upload of another peer when
    // that is the rule; false when there is none for it.
    bool takeUploadPlace(const QHostAddress &peer);
    int openConnections() const { return m_clientSockets.size(); }
    int waitingConnections() const { return m_waiting.size(); }
    const UploadBudget &uploadBudget() const { return m_uploadBudget; }

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    struct Connection
    {
        qintptr descriptor;
        QHostAddress peer;
    };
    // What one peer address holds: places, and connections waiting for one.
    struct PeerCount
    {
        int served = 0;
        int waiting = 0;
    };

    void acceptQueued();
    bool hasQueued() const;
    void pauseAcceptingFor(const QString &reason);
    void serveWaiting();
    int nextWaiting() const;
    bool freePlaceFor(const QHostAddress &peer);
    void openClientSocket(const Connection &connection);
    void forgetClientSocket(ClientSocket *socket, const QHostAddress &peer);
    int oldestWaitingToDrop(const QHostAddress &newPeer) const;
    void dropWaiting(int index);
    int servedFrom(const QHostAddress &peer) const { return m_peers.value(peer).served; }
    int shareTakenBy(const QHostAddress &peer) const;
    ClientSocket *uploadToEndFor(const QHostAddress &peer) const;
    int waitingFrom(const QHostAddress &peer) const { return m_peers.value(peer).waiting; }
    void count(const QHostAddress &peer, int PeerCount::*what, int change);

    QList<ClientSocket *> m_clientSockets;
    QList<Connection> m_waiting;
    QHash<QHostAddress, PeerCount> m_peers;
    WebServerLimits m_limits;
    UploadBudget m_uploadBudget;
    // Runs when the next head under way may be asked to give its place up.
    QTimer m_contentionTimer;
    // The server accepts for itself: QTcpServer takes a failure for want
    // of descriptors for a passing one and asks again at once, over and
    // over, while the connection stays queued.
    QSocketNotifier *m_acceptNotifier = nullptr;
    QTimer m_acceptPause;
    bool m_acceptFailing = false;
};

extern ServerSocket *serverSocketInstance;

#endif
