#include "application/serversocket.h"

#include "application/clientsocket.h"
#include "application/networktrace.h"
#include "utility/functiontrace.h"

#include <QDebug>

#include <algorithm>

#include <sys/socket.h>
#include <unistd.h>

ServerSocket *serverSocketInstance = nullptr;

namespace {


// The address of the peer of an accepted connection; the null address when
// the system cannot tell (the peer has gone).
QHostAddress peerOf(qintptr descriptor)
{
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (::getpeername(int(descriptor), reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return QHostAddress();
    return QHostAddress(reinterpret_cast<const sockaddr *>(&address));
}

} // namespace

ServerSocket::ServerSocket(const QHostAddress &address, quint16 port, const WebServerLimits &limits)
    : m_limits(limits),
      m_uploadBudget(limits.maxUploads, limits.maxUploadBytesInFlight)
{
    FunctionTrace trace(networkTraceSource, "ServerSocket");
    // A port that cannot be had leaves the device without web access; said
    // aloud, since another program holding the port would otherwise answer
    // in the meter's place.
    if (!listen(address, port))
        qWarning("web server: cannot listen on port %u: %s", unsigned(port), qPrintable(errorString()));
}

ServerSocket::~ServerSocket()
{
    FunctionTrace trace(networkTraceSource, "~ServerSocket");
    // The sockets must not call back into a half-destroyed server, and they
    // give their uploads back to the budget, so they go before it.
    const QList<ClientSocket *> sockets = m_clientSockets;
    for (ClientSocket *socket : sockets)
        disconnect(socket, nullptr, this, nullptr);
    m_clientSockets.clear();
    m_clientPeers.clear();
    qDeleteAll(sockets);
    for (const Connection &connection : m_waiting)
        ::close(int(connection.descriptor));
}

void ServerSocket::start()
{
    FunctionTrace trace(networkTraceSource, "start");
    qDebug("server socket listening on port %d ...", serverPort());
}

void ServerSocket::incomingConnection(qintptr socketDescriptor)
{
    FunctionTrace trace(networkTraceSource, "incomingConnection");
    const Connection connection{socketDescriptor, peerOf(socketDescriptor)};
    if (waitingFrom(connection.peer) >= m_limits.maxWaitingPerPeer) {
        ::close(int(socketDescriptor));
        return;
    }
    m_waiting.append(connection);
    serveWaiting();
}

// Serves the waiting connections that both bounds allow, in arrival order;
// accepts more only while the waiting ones are below their bound.
void ServerSocket::serveWaiting()
{
    for (int i = 0; i < m_waiting.size() && m_clientSockets.size() < m_limits.maxConnections;) {
        if (servedFrom(m_waiting[i].peer) < m_limits.maxConnectionsPerPeer)
            openClientSocket(m_waiting.takeAt(i));
        else
            ++i;
    }
    if (m_waiting.size() >= m_limits.maxWaiting)
        pauseAccepting();
    else
        resumeAccepting();
}

void ServerSocket::openClientSocket(const Connection &connection)
{
    auto *socket = new ClientSocket(this, m_limits, &m_uploadBudget);
    if (!socket->setSocketDescriptor(connection.descriptor, QAbstractSocket::ConnectedState,
                                     QIODevice::ReadWrite)) {
        socket->abort();
        delete socket;
        return;
    }
    m_clientSockets.append(socket);
    m_clientPeers.append(connection.peer);
    connect(socket, &QObject::destroyed, this, [this, socket] { removeClientSocket(socket); });
}

int ServerSocket::servedFrom(const QHostAddress &peer) const
{
    return int(m_clientPeers.count(peer));
}

int ServerSocket::waitingFrom(const QHostAddress &peer) const
{
    return int(std::count_if(m_waiting.cbegin(), m_waiting.cend(),
                             [&peer](const Connection &connection) { return connection.peer == peer; }));
}

void ServerSocket::removeClientSocket(ClientSocket *socket)
{
    FunctionTrace trace(networkTraceSource, "removeClientSocket");
    for (int i = m_clientSockets.size() - 1; i >= 0; --i) {
        if (m_clientSockets[i] == socket) {
            m_clientSockets.removeAt(i);
            m_clientPeers.removeAt(i);
        }
    }
    serveWaiting();
}
