/*
 * Plays the console on a loopback port chosen by the system, serving one connection at a time from
 * a thread of its own. The constructor binds and listens, then starts run, which polls, accepts a
 * new connection in place of the old, parses keep-alives and requests, carries out the drops and
 * sends the test thread asked for, and every 10 ms sends the subscribed values. Everything the
 * test thread reads or sets is guarded by m_mutex, except the atomic stop and silent flags.
 * Connections are numbered from 1, and each keep-alive and request is filed under the number
 * current when it arrived.
 */
#include "berpeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

namespace {

// Both constants are matched octet for octet at the front of the input and never parsed; after the
// opening, a request goes on with a body that parseRequest reads.
const Bytes keepAliveMessage = {0x7F, 0x8F, 0xFF, 0xFE, 0xD9, 0x5D, 0x80, 0x00, 0x00, 0x00, 0x00};
const Bytes requestOpening = {0x7F, 0x8F, 0xFF, 0xFE, 0xD9, 0x5C, 0x80, 0x30, 0x80};
const int valueIntervalMs = 10;

bool startsWith(const Bytes &bytes, const Bytes &prefix)
{
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// The bytes received so far may still be the start of the message.
bool couldStart(const Bytes &bytes, const Bytes &message)
{
    // With two octets received only those two are compared with the message's first two: if they
    // agree the input waits for more, if either differs it can no longer become that message.
    const size_t n = std::min(bytes.size(), message.size());
    return std::equal(bytes.begin(), bytes.begin() + long(n), message.begin());
}

// One element's head: class bits, tag number, content length, head size.
struct Head
{
    int tagClass;
    uint32_t tagNumber;
    size_t length;
    size_t size;
};

// Reads the identifier and length octets at position at; false when they run past the received
// octets, so the caller waits for more. An indefinite length, 0x80, gives length 0 with no length
// octets.
bool readHead(const Bytes &bytes, size_t at, Head *head)
{
    size_t p = at;
    if (p >= bytes.size())
        return false;
    const int identifier = bytes[p++];
    // Class bits only; the constructed bit 0x20 is dropped, so a context-specific element shows as
    // 0x80 and a private one as 0xC0 in either form.
    head->tagClass = identifier & 0xC0;
    head->tagNumber = identifier & 0x1F;
    if (head->tagNumber == 31) {
        head->tagNumber = 0;
        do {
            if (p >= bytes.size())
                return false;
            // A tag number of 31 in the first octet means base-128 groups follow, each set high
            // bit announcing one more: 81 00 gives 1 << 7 = 128.
            head->tagNumber = (head->tagNumber << 7) | (bytes[p] & 0x7F);
        } while (bytes[p++] & 0x80);
    }
    if (p >= bytes.size())
        return false;
    const int first = bytes[p++];
    head->length = first;
    if (first & 0x80) {
        head->length = 0;
        for (int i = 0; i < (first & 0x7F); ++i) {
            if (p >= bytes.size())
                return false;
            // Long form: the low seven bits of the first octet count the length octets, most
            // significant first, so 82 01 00 gives 256.
            head->length = (head->length << 8) | bytes[p++];
        }
    }
    head->size = p - at;
    return true;
}

} // namespace

BerPeer::BerPeer()
{
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listen, 4) != 0
        || ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&address), &size) != 0)
        throw std::runtime_error("the test peer cannot listen on 127.0.0.1");
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { run(); });
}

BerPeer::~BerPeer()
{
    // The thread is joined before any socket is closed, so run never works on a closed descriptor.
    m_stop = true;
    m_thread.join();
    closeConnection();
    ::close(m_listen);
}

void BerPeer::setValue(int parameter, int32_t raw)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_values[parameter] = raw;
}

void BerPeer::send(const Bytes &bytes)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    // Flushed by the run thread within a cycle while connected; accepting a new connection clears
    // whatever is still pending.
    m_pendingSend = m_pendingSend + bytes;
}

void BerPeer::dropConnection()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_dropRequested = true;
}

int BerPeer::connections() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_connections;
}

bool BerPeer::closedByClient(int connection) const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return connection >= 1 && connection <= int(m_closedByClient.size()) && m_closedByClient[size_t(connection - 1)];
}

int BerPeer::keepAlives(int connection) const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    const auto found = m_keepAlives.find(connection);
    return found == m_keepAlives.end() ? 0 : found->second;
}

std::vector<BerPeer::Request> BerPeer::requests() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_requests;
}

std::vector<int> BerPeer::subscriptions(int connection) const
{
    std::vector<int> parameters;
    // Copies the requests under the lock, then filters them: order of arrival, duplicates kept,
    // and nothing ever removes one.
    for (const Request &request : requests()) {
        if (request.connection == connection && request.code == 1001)
            parameters.push_back(request.parameter);
    }
    return parameters;
}

int BerPeer::garbage() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_garbage;
}

void BerPeer::run()
{
    auto lastValues = std::chrono::steady_clock::now();
    while (!m_stop) {
        pollfd fds[2] = {{m_listen, POLLIN, 0}, {-1, POLLIN, 0}};
        {
            std::lock_guard<std::mutex> locker(m_mutex);
            fds[1].fd = m_socket;
        }
        ::poll(fds, fds[1].fd >= 0 ? 2 : 1, 2);
        if (fds[0].revents & POLLIN)
            accept();
        if (fds[1].fd >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)))
            receive();
        // Held for the rest of the cycle; closeConnection and sendValues take no lock of their
        // own.
        std::lock_guard<std::mutex> locker(m_mutex);
        if (m_dropRequested) {
            m_dropRequested = false;
            closeConnection();
        }
        if (m_socket >= 0 && !m_pendingSend.empty()) {
            ::send(m_socket, m_pendingSend.data(), m_pendingSend.size(), MSG_NOSIGNAL);
            m_pendingSend.clear();
        }
        const auto now = std::chrono::steady_clock::now();
        if (now - lastValues >= std::chrono::milliseconds(valueIntervalMs)) {
            lastValues = now;
            if (!m_silent)
                sendValues();
        }
    }
}

void BerPeer::accept()
{
    const int socket = ::accept(m_listen, nullptr, nullptr);
    if (socket < 0)
        return;
    std::lock_guard<std::mutex> locker(m_mutex);
    // A new connection replaces the current one, which is closed without being marked as closed by
    // the client.
    closeConnection();
    m_socket = socket;
    ++m_connections;
    m_closedByClient.push_back(false);
    m_input.clear();
    m_pendingSend.clear();
}

void BerPeer::receive()
{
    uint8_t buffer[4096];
    std::lock_guard<std::mutex> locker(m_mutex);
    const ssize_t count = ::recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT);
    if (count <= 0) {
        // Zero means the client closed its end; any error other than EAGAIN counts as a close by
        // the client too, marked on the current connection's entry.
        if (count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            m_closedByClient.back() = true;
            closeConnection();
        }
        return;
    }
    m_input.insert(m_input.end(), buffer, buffer + count);
    parseInput();
}

// Keep-alives and requests, as many as are complete.
void BerPeer::parseInput()
{
    for (;;) {
        if (startsWith(m_input, keepAliveMessage)) {
            ++m_keepAlives[m_connections];
            m_input.erase(m_input.begin(), m_input.begin() + long(keepAliveMessage.size()));
            continue;
        }
        size_t used = 0;
        if (startsWith(m_input, requestOpening)) {
            if (!parseRequest(&used))
                return;
            m_input.erase(m_input.begin(), m_input.begin() + long(used));
            continue;
        }
        // What can no longer become a message is counted and forgotten.
        if (!m_input.empty() && !couldStart(m_input, keepAliveMessage) && !couldStart(m_input, requestOpening)) {
            m_garbage += int(m_input.size());
            m_input.clear();
        }
        return;
    }
}

// The body is a chain of definite-length elements, each the only child of
// the one above: context tags (0xA0000, 4, 2, parameter, 66, 2, stream)
// between SETs, then the private-class code and INTEGER 0.
bool BerPeer::parseRequest(size_t *used)
{
    // The body starts right after the opening; it must be complete and followed by four more
    // octets, which are taken as the end of the message without being checked.
    size_t at = requestOpening.size();
    Head body;
    if (!readHead(m_input, at, &body))
        return false;
    const size_t end = at + body.size + body.length;
    if (m_input.size() < end + 4)
        return false;
    std::vector<uint32_t> contextTags;
    Request request = {m_connections, 0, 0, 0};
    // Advances by the head size alone, stepping into each element's content instead of over it,
    // which walks a chain of single children head by head.
    for (size_t p = at; p < end;) {
        Head head;
        if (!readHead(m_input, p, &head))
            break;
        if (head.tagClass == 0x80)
            contextTags.push_back(head.tagNumber);
        if (head.tagClass == 0xC0)
            request.code = int(head.tagNumber);
        p += head.size;
    }
    // Tags 0xA0000, 4, 2, 51, 66, 2, 1 give parameter 51 on stream 1; positions 2 and 5 are not
    // checked. Any other shape counts the whole message as garbage.
    if (contextTags.size() == 7 && contextTags[0] == 0xA0000 && contextTags[1] == 4 && contextTags[4] == 66) {
        request.parameter = int(contextTags[3]);
        request.stream = int(contextTags[6]);
        m_requests.push_back(request);
    } else {
        m_garbage += int(end + 4);
    }
    *used = end + 4;
    return true;
}

void BerPeer::sendValues()
{
    if (m_socket < 0)
        return;
    Bytes elements;
    // All values for the current connection's code-1001 requests go into one message; a parameter
    // with no value set is left out.
    for (const Request &request : m_requests) {
        const auto value = m_values.find(request.parameter);
        if (request.connection == m_connections && request.code == 1001 && value != m_values.end())
            elements = elements + valueElement(request.parameter, request.stream, value->second);
    }
    if (!elements.empty()) {
        const Bytes message = valueMessage(elements);
        ::send(m_socket, message.data(), message.size(), MSG_NOSIGNAL);
    }
}

void BerPeer::closeConnection()
{
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
}
