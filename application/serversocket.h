#ifndef APPLICATION_SERVERSOCKET_H
#define APPLICATION_SERVERSOCKET_H

#include <QHostAddress>
#include <QList>
#include <QTcpServer>

class ClientSocket;

// The web server: listens on one port and makes a ClientSocket for every
// connection. The open connections are bounded: at the bound the server
// stops accepting, connections the system had already handed over wait
// (unread) until one has gone, and the system keeps the peers after them. A
// connection leaves m_clientSockets when it is destroyed.
class ServerSocket : public QTcpServer
{
    Q_OBJECT

public:
    static constexpr int defaultMaxConnections = 32;
    static constexpr int defaultIdleTimeoutMs = 30000;

    ServerSocket(const QHostAddress &address, quint16 port, int maxConnections = defaultMaxConnections,
                 int idleTimeoutMs = defaultIdleTimeoutMs);
    ~ServerSocket() override;

    void start();
    void removeClientSocket(ClientSocket *socket);
    int openConnections() const { return m_clientSockets.size(); }

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    void openClientSocket(qintptr socketDescriptor);

    QList<ClientSocket *> m_clientSockets;
    QList<qintptr> m_waitingDescriptors;
    int m_maxConnections;
    int m_idleTimeoutMs;
};

extern ServerSocket *serverSocketInstance;

#endif
