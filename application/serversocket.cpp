#include "application/serversocket.h"

#include "application/clientsocket.h"
#include "application/networktrace.h"
#include "platform/openfilelimit.h"
#include "utility/functiontrace.h"

#include <QDebug>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

ServerSocket *serverSocketInstance = nullptr;

namespace {

// Failures of accept that concern only the connection at hand (the system
// passes a queued connection's network error on to accept): the next one
// is taken at once. Any other failure, a want of descriptors above all,
// would come again at once.
const int connectionErrors[] = {EINTR,    ECONNABORTED, EPROTO,       ENOPROTOOPT, ENETDOWN,
                                ENETUNREACH, EHOSTDOWN, EHOSTUNREACH, ENONET,      EPERM};

bool isConnectionError(int error)
{
    return std::find(std::begin(connectionErrors), std::end(connectionErrors), error) != std::end(connectionErrors);
}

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
      m_uploadBudget(limits.maxUploads, limits.maxUploadsPerPeer, limits.maxUploadBytesInFlight)
{
    FunctionTrace trace(networkTraceSource, "ServerSocket");
    m_contentionTimer.setSingleShot(true);
    connect(&m_contentionTimer, &QTimer::timeout, this, &ServerSocket::serveWaiting);
    m_acceptPause.setSingleShot(true);
    m_acceptPause.setInterval(m_limits.acceptPauseMs);
    connect(&m_acceptPause, &QTimer::timeout, this, [this] { m_acceptNotifier->setEnabled(true); });
    // A port that cannot be had leaves the device without web access; said
    // aloud, since another program holding the port would otherwise answer
    // in the meter's place.
    if (!listen(address, port)) {
        qWarning("web server: cannot listen on port %u: %s", unsigned(port), qPrintable(errorString()));
        return;
    }
    // QTcpServer's own accepting stays off: the server accepts for itself.
    pauseAccepting();
    m_acceptNotifier = new QSocketNotifier(socketDescriptor(), QSocketNotifier::Read, this);
    connect(m_acceptNotifier, &QSocketNotifier::activated, this, &ServerSocket::acceptQueued);
}

ServerSocket::~ServerSocket()
{
    FunctionTrace trace(networkTraceSource, "~ServerSocket");
    // The sockets must not call back into a half-destroyed server, and they
    // give their uploads back to the budget, so they go before it; those
    // that gave their places up are still among them until deleted.
    delete m_acceptNotifier;
    const QList<ClientSocket *> sockets = findChildren<ClientSocket *>(QString(), Qt::FindDirectChildrenOnly);
    for (ClientSocket *socket : sockets)
        disconnect(socket, nullptr, this, nullptr);
    m_clientSockets.clear();
    qDeleteAll(sockets);
    for (const Connection &connection : m_waiting)
        ::close(int(connection.descriptor));
}

void ServerSocket::start()
{
    FunctionTrace trace(networkTraceSource, "start");
    qDebug("server socket listening on port %d ...", serverPort());
}

// Takes every connection the system has queued while the meter keeps its
// reserve of descriptors. One that cannot be taken, for the reserve or for
// want of a descriptor, stays queued, and the queue is left alone for a
// moment: asked again at once, it would fail again at once. The want is
// over once the queue is found empty with room to take more.
void ServerSocket::acceptQueued()
{
    int left = OpenFileLimit::freeDescriptors();
    // Without /proc the count is unknown: only the system's refusal stops.
    const bool counted = left >= 0;
    for (;;) {
        // The want lasts while the reserve is reached, even with the queue
        // empty for a moment: a crowd's late connections are still to come.
        if (counted && left <= m_limits.reservedDescriptors) {
            if (hasQueued())
                pauseAcceptingFor(
                    QStringLiteral("%1 descriptors left, kept for the meter's own files and programs").arg(left));
            return;
        }
        const int descriptor = ::accept4(int(socketDescriptor()), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (descriptor >= 0) {
            --left;
            incomingConnection(descriptor);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            m_acceptFailing = false;
            return;
        } else if (!isConnectionError(errno)) {
            pauseAcceptingFor(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
    }
}

// Whether a connection waits in the system's queue.
bool ServerSocket::hasQueued() const
{
    pollfd queue{int(socketDescriptor()), POLLIN, 0};
    return ::poll(&queue, 1, 0) > 0 && (queue.revents & POLLIN);
}

// Said once while connections wait in the queue, not at every try: a
// crowd that stays takes every descriptor freed, and accepting fails again.
void ServerSocket::pauseAcceptingFor(const QString &reason)
{
    m_acceptNotifier->setEnabled(false);
    m_acceptPause.start();
    if (!m_acceptFailing) {
        qWarning("web server: cannot accept connections (%s): the connections held are served, new ones wait",
                 qPrintable(reason));
    }
    m_acceptFailing = true;
}

void ServerSocket::incomingConnection(qintptr socketDescriptor)
{
    FunctionTrace trace(networkTraceSource, "incomingConnection");
    const Connection connection{socketDescriptor, peerOf(socketDescriptor)};
    const int dropped = oldestWaitingToDrop(connection.peer);
    if (dropped >= 0)
        dropWaiting(dropped);
    m_waiting.append(connection);
    count(connection.peer, &PeerCount::waiting, 1);
    serveWaiting();
}

// The waiting connection that goes for a new one of `newPeer`; -1 when
// there is room.
int ServerSocket::oldestWaitingToDrop(const QHostAddress &newPeer) const
{
    const bool peerAtBound = waitingFrom(newPeer) >= m_limits.maxWaitingPerPeer;
    if (!peerAtBound && m_waiting.size() < m_limits.maxWaiting)
        return -1;
    int most = 0;
    for (const PeerCount &count : m_peers)
        most = std::max(most, count.waiting);
    for (int i = 0; i < m_waiting.size(); ++i) {
        const QHostAddress &peer = m_waiting[i].peer;
        if (peerAtBound ? peer == newPeer : waitingFrom(peer) == most)
            return i;
    }
    return -1;
}

void ServerSocket::dropWaiting(int index)
{
    const Connection connection = m_waiting.takeAt(index);
    count(connection.peer, &PeerCount::waiting, -1);
    ::close(int(connection.descriptor));
}

// Serves the waiting connections that both bounds allow, freeing places
// held by heads under way where needed.
void ServerSocket::serveWaiting()
{
    for (int next = nextWaiting(); next >= 0; next = nextWaiting()) {
        if (m_clientSockets.size() >= m_limits.maxConnections && !freePlaceFor(m_waiting[next].peer))
            break;
        const Connection connection = m_waiting.takeAt(next);
        count(connection.peer, &PeerCount::waiting, -1);
        openClientSocket(connection);
    }
}

// The waiting connection to serve next; -1 when none may have a place.
int ServerSocket::nextWaiting() const
{
    int next = -1;
    int fewest = m_limits.maxConnectionsPerPeer;
    for (int i = 0; i < m_waiting.size() && fewest > 0; ++i) {
        const int taken = shareTakenBy(m_waiting[i].peer);
        if (taken < fewest) {
            next = i;
            fewest = taken;
        }
    }
    return next;
}

// The places of `peer` that count against its share: an upload holds an
// upload place instead, so that its peer's requests beside it are not put
// behind those of every other peer.
int ServerSocket::shareTakenBy(const QHostAddress &peer) const
{
    return servedFrom(peer) - m_uploadBudget.uploadsOf(peer);
}

// Closes, for a waiting connection of `peer`, a connection whose head is
// late; false when there is none yet (the timer then comes back when the
// first may be closed).
bool ServerSocket::freePlaceFor(const QHostAddress &peer)
{
    const int places = shareTakenBy(peer);
    for (int i = 0; i < m_clientSockets.size(); ++i) {
        ClientSocket *socket = m_clientSockets[i];
        if (!socket->isReadingHead() || shareTakenBy(socket->peer()) <= places)
            continue;
        const qint64 left = m_limits.contendedHeadTimeoutMs - socket->servedMs();
        if (left > 0) {
            m_contentionTimer.start(int(left));
            return false;
        }
        m_clientSockets.removeAt(i);
        count(socket->peer(), &PeerCount::served, -1);
        socket->giveUpPlace();
        return true;
    }
    return false;
}

void ServerSocket::openClientSocket(const Connection &connection)
{
    auto *socket = new ClientSocket(this, connection.peer, m_limits, &m_uploadBudget);
    if (!socket->setSocketDescriptor(connection.descriptor)) {
        ::close(int(connection.descriptor));
        delete socket;
        return;
    }
    m_clientSockets.append(socket);
    count(connection.peer, &PeerCount::served, 1);
    // Once destroyed, the socket no longer knows its peer.
    connect(socket, &QObject::destroyed, this,
            [this, socket, peer = connection.peer] { forgetClientSocket(socket, peer); });
}

bool ServerSocket::takeUploadPlace(const QHostAddress &peer)
{
    if (m_uploadBudget.begin(peer))
        return true;
    ClientSocket *ended = uploadToEndFor(peer);
    if (!ended)
        return false;
    ended->giveUpUploadPlace();
    return m_uploadBudget.begin(peer);
}

// The upload that gives its place up to a peer that holds none: of those
// of peers that hold more than one, the one that has brought the fewest
// bytes; null when `peer` holds one or no peer holds more.
ClientSocket *ServerSocket::uploadToEndFor(const QHostAddress &peer) const
{
    if (m_uploadBudget.uploadsOf(peer) > 0)
        return nullptr;
    ClientSocket *fewest = nullptr;
    for (ClientSocket *socket : m_clientSockets) {
        if (socket->isUploading() && m_uploadBudget.uploadsOf(socket->peer()) > 1
            && (!fewest || socket->uploadedBytes() < fewest->uploadedBytes()))
            fewest = socket;
    }
    return fewest;
}

void ServerSocket::removeClientSocket(ClientSocket *socket)
{
    forgetClientSocket(socket, socket->peer());
}

void ServerSocket::forgetClientSocket(ClientSocket *socket, const QHostAddress &peer)
{
    FunctionTrace trace(networkTraceSource, "removeClientSocket");
    if (m_clientSockets.removeOne(socket))
        count(peer, &PeerCount::served, -1);
    serveWaiting();
}

void ServerSocket::count(const QHostAddress &peer, int PeerCount::*what, int change)
{
    PeerCount &counts = m_peers[peer];
    counts.*what += change;
    if (counts.served == 0 && counts.waiting == 0)
        m_peers.remove(peer);
}
