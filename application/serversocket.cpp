#include "application/serversocket.h"

#include "application/clientsocket.h"
#include "utility/functiontrace.h"

#include <QDebug>

#include <unistd.h>

ServerSocket *serverSocketInstance = nullptr;

namespace {

const char TraceSource[] = "application/networkinterface";

} // namespace

ServerSocket::ServerSocket(const QHostAddress &address, quint16 port, int maxConnections, int idleTimeoutMs)
    : m_maxConnections(maxConnections),
      m_idleTimeoutMs(idleTimeoutMs)
{
    FunctionTrace trace(TraceSource, "ServerSocket");
    // A port that cannot be had leaves the device without web access; said
    // aloud, since another program holding the port would otherwise answer
    // in the meter's place.
    if (!listen(address, port))
        qWarning("web server: cannot listen on port %u: %s", unsigned(port), qPrintable(errorString()));
}

ServerSocket::~ServerSocket()
{
    FunctionTrace trace(TraceSource, "~ServerSocket");
    // The sockets are our Qt children and go with us; they must not call
    // back into a half-destroyed server.
    for (ClientSocket *socket : m_clientSockets)
        disconnect(socket, nullptr, this, nullptr);
    m_clientSockets.clear();
    for (const qintptr descriptor : m_waitingDescriptors)
        ::close(int(descriptor));
}

void ServerSocket::start()
{
    FunctionTrace trace(TraceSource, "start");
    qDebug("server socket listening on port %d ...", serverPort());
}

void ServerSocket::incomingConnection(qintptr socketDescriptor)
{
    FunctionTrace trace(TraceSource, "incomingConnection");
    if (m_clientSockets.size() >= m_maxConnections) {
        pauseAccepting();
        m_waitingDescriptors.append(socketDescriptor);
        return;
    }
    openClientSocket(socketDescriptor);
}

void ServerSocket::openClientSocket(qintptr socketDescriptor)
{
    auto *socket = new ClientSocket(this, m_idleTimeoutMs);
    if (!socket->setSocketDescriptor(socketDescriptor, QAbstractSocket::ConnectedState, QIODevice::ReadWrite)) {
        socket->abort();
        delete socket;
        return;
    }
    m_clientSockets.append(socket);
    connect(socket, &QObject::destroyed, this, [this, socket] { removeClientSocket(socket); });
    if (m_clientSockets.size() >= m_maxConnections)
        pauseAccepting();
}

void ServerSocket::removeClientSocket(ClientSocket *socket)
{
    FunctionTrace trace(TraceSource, "removeClientSocket");
    m_clientSockets.removeAll(socket);
    while (m_clientSockets.size() < m_maxConnections && !m_waitingDescriptors.isEmpty())
        openClientSocket(m_waitingDescriptors.takeFirst());
    if (m_clientSockets.size() < m_maxConnections)
        resumeAccepting();
}
