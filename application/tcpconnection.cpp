/*
 * Serves one connected descriptor, made non-blocking, through two notifiers of the event loop. The
 * read notifier drives onReadable, which hands on each received piece or reports the end of the
 * peer's sending or a failure. The write notifier is on only while m_unsent holds bytes, and
 * onWritable sends as much as the socket takes. close drops the descriptor and the unsent bytes
 * but keeps the notifiers; fail closes and then reports the break.
 */
#include "application/tcpconnection.h"

#include <QSocketNotifier>

#include <cerrno>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Whether a failed call on a non-blocking socket only has to wait.
bool mustWait()
{
    // An interrupted call is handled like a full buffer: nothing is lost, and the next
    // notification tries again.
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}

} // namespace

TcpConnection::TcpConnection(QObject *parent)
    : QObject(parent)
{
}

TcpConnection::~TcpConnection()
{
    close();
}

bool TcpConnection::setSocketDescriptor(qintptr descriptor)
{
    const int flags = ::fcntl(int(descriptor), F_GETFL);
    // A second descriptor is refused while one is held, and so is one that cannot be made
    // non-blocking, because a blocking recv or send would stall the event loop.
    if (m_descriptor >= 0 || flags < 0 || ::fcntl(int(descriptor), F_SETFL, flags | O_NONBLOCK) != 0)
        return false;
    m_descriptor = int(descriptor);
    m_readNotifier = new QSocketNotifier(m_descriptor, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &TcpConnection::onReadable);
    m_writeNotifier = new QSocketNotifier(m_descriptor, QSocketNotifier::Write, this);
    // Writing starts only when write() queues bytes; an enabled write notifier on an idle socket
    // would keep firing.
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &TcpConnection::onWritable);
    return true;
}

void TcpConnection::write(const QByteArray &bytes)
{
    if (m_descriptor < 0 || bytes.isEmpty())
        return;
    m_unsent += bytes;
    m_writeNotifier->setEnabled(true);
}

void TcpConnection::shutdownWrite()
{
    if (m_descriptor >= 0)
        ::shutdown(m_descriptor, SHUT_WR);
}

// The notifiers stay, switched off, until the object goes: one of them may
// be the sender of the signal that led here.
void TcpConnection::close()
{
    if (m_descriptor < 0)
        return;
    m_readNotifier->setEnabled(false);
    m_writeNotifier->setEnabled(false);
    ::close(m_descriptor);
    m_descriptor = -1;
    m_unsent.clear();
}

void TcpConnection::onReadable()
{
    if (m_descriptor < 0)
        return;
    QByteArray bytes(readPieceBytes, Qt::Uninitialized);
    const ssize_t got = ::recv(m_descriptor, bytes.data(), size_t(bytes.size()), 0);
    if (got > 0) {
        bytes.resize(int(got));
        emit received(bytes);
    } else if (got == 0) {
        // At end of stream the read notifier would fire again and again with zero bytes, so it is
        // switched off.
        m_readNotifier->setEnabled(false);
        emit receiveEnded();
    } else if (!mustWait()) {
        fail();
    }
}

void TcpConnection::onWritable()
{
    if (m_descriptor < 0)
        return;
    // With MSG_NOSIGNAL, a send to a peer that has gone returns an error here instead of raising
    // SIGPIPE.
    const ssize_t sent = ::send(m_descriptor, m_unsent.constData(), size_t(m_unsent.size()), MSG_NOSIGNAL);
    if (sent < 0) {
        if (!mustWait())
            fail();
        return;
    }
    // A partial send, for example 40000 of 100000 bytes, leaves 60000 queued and the notifier on.
    m_unsent.remove(0, int(sent));
    m_writeNotifier->setEnabled(!m_unsent.isEmpty());
    emit bytesWritten();
}

void TcpConnection::fail()
{
    close();
    emit disconnected();
}
