#ifndef APPLICATION_SERVERSOCKET_H
#define APPLICATION_SERVERSOCKET_H

#include "application/uploadbudget.h"
#include "application/webserverlimits.h"

#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTimer>

class ClientSocket;

// The web server: listens on one port and makes a ClientSocket for every
// connection it serves. It serves a bounded number of connections at once,
// and fewer of one peer address, so that no peer holds every place: further
// connections wait, accepted but unread, and each is served as soon as both
// bounds allow, the one of the peer with the fewest places first (then in
// arrival order). While connections wait and every place is taken, a
// connection whose request head is not complete soon after it was served
// gives its place up to a waiting one of a peer with fewer places, the one
// served longest first, so that silent connections of many peers hold up
// a new peer for no longer than that. When the waiting ones
// reach their own bound the server stops accepting and the system keeps the
// peers after them; a peer with too many waiting has its new connections
// closed at once. A connection leaves m_clientSockets when it is destroyed
// or gives its place up.
class ServerSocket : public QTcpServer
{
    Q_OBJECT

public:
    ServerSocket(const QHostAddress &address, quint16 port, const WebServerLimits &limits = WebServerLimits());
    ~ServerSocket() override;

    void start();
    void removeClientSocket(ClientSocket *socket);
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

    void serveWaiting();
    int nextWaiting() const;
    bool freePlaceFor(const QHostAddress &peer);
    void openClientSocket(const Connection &connection);
    int servedFrom(const QHostAddress &peer) const;
    int waitingFrom(const QHostAddress &peer) const;

    QList<ClientSocket *> m_clientSockets;
    QList<Connection> m_waiting;
    WebServerLimits m_limits;
    UploadBudget m_uploadBudget;
    // Runs when the next head under way may be asked to give its place up.
    QTimer m_contentionTimer;
};

extern ServerSocket *serverSocketInstance;

#endif
