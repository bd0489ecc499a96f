/*
 * Buffers socket input for the decoder and hands it out one octet at a time. readByte serves from
 * the buffer and, once it is empty, waits in waitForData for up to readWaitMs, rechecking every
 * waitSliceMs for interruption or a lost connection. After each empty wait it sleeps, counts a
 * timeout and sends a keep-alive through the callback. A successful read clears the count.
 * dropBuffered and reset both discard what is buffered, and reset also clears the timeout count.
 */
#include "remotecontrol/embersocketreader.h"

#include "remotecontrol/emberclient.h"
#include "remotecontrol/embertiming.h"

#include <QElapsedTimer>
#include <QTcpSocket>

#include <algorithm>
#include <stdexcept>

namespace {

// A long wait for data is taken in slices so that a request to end is seen.
const int waitSliceMs = 100;

} // namespace

EmberSocketReader::EmberSocketReader(std::function<void()> sendKeepAlive) : m_sendKeepAlive(std::move(sendKeepAlive))
{
}

int EmberSocketReader::readByte()
{
    if (m_position < m_fill)
        return nextByte();
    if (!connected())
        throw std::runtime_error("socket closed 1\n");
    m_fill = 0;
    m_position = 0;
    for (;;) {
        if (!m_socket)
            return 0;
        if (waitForData()) {
            // Takes whatever is available, up to BufferSize octets. A read of zero after readiness
            // is treated as the peer having closed.
            const qint64 count = m_socket->read(reinterpret_cast<char *>(m_buffer), BufferSize);
            if (count < 0)
                throw std::runtime_error("socket read error\n");
            if (count == 0)
                throw std::runtime_error("socket closed 2\n");
            m_fill = int(count);
            m_timeouts = 0;
            return nextByte();
        }
        if (emberInterrupted())
            throw std::runtime_error("stopped\n");
        // The wait ends early when the peer closes: no data will come.
        if (m_socket->state() == QAbstractSocket::UnconnectedState)
            throw std::runtime_error("socket closed 2\n");
        emberSleep(emberTiming().readTimeoutSleepMs);
        ++m_timeouts;
        m_sendKeepAlive();
        // The count is checked after the keep-alive is sent, so the empty wait that ends the
        // connection has still sent one.
        if (m_timeouts > MaxTimeouts)
            throw std::runtime_error("read timeout\n");
    }
}

void EmberSocketReader::dropBuffered(const char *reason)
{
    emberPrint("ember: %s, received input dropped\n", reason);
    m_position = 0;
    m_fill = 0;
}

void EmberSocketReader::reset()
{
    m_position = 0;
    m_fill = 0;
    m_timeouts = 0;
}

bool EmberSocketReader::connected() const
{
    return m_socket && m_socket->state() != QAbstractSocket::UnconnectedState;
}

bool EmberSocketReader::waitForData()
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (m_socket->bytesAvailable() > 0)
            return true;
        const qint64 left = emberTiming().readWaitMs - timer.elapsed();
        if (left <= 0 || emberInterrupted() || m_socket->state() != QAbstractSocket::ConnectedState)
            return false;
        // Each wait is capped at waitSliceMs so that interruption, socket state and the remaining
        // time are checked again. A slice that times out loops back to bytesAvailable.
        if (m_socket->waitForReadyRead(int(std::min<qint64>(left, waitSliceMs))))
            return true;
    }
}
