#ifndef REMOTECONTROL_EMBERSOCKETREADER_H
#define REMOTECONTROL_EMBERSOCKETREADER_H

#include "remotecontrol/emberbytesource.h"

#include <functional>

class QTcpSocket;

// The client's only source of input octets: fetches up to BufferSize octets
// per wake-up and hands them out one by one. While no data comes it sends a
// keep-alive after every empty wait; the fourth empty wait in a row ends
// the connection ("read timeout\n"). Runs on the client thread only.
class EmberSocketReader : public EmberByteSource
{
public:
    static const int BufferSize = 15000;
    static const int MaxTimeouts = 3;

    explicit EmberSocketReader(std::function<void()> sendKeepAlive);

    void setSocket(QTcpSocket *socket) { m_socket = socket; }
    int readByte() override;
    void dropBuffered(const char *reason) override;
    // A new connection: nothing of the last one is buffered, and its empty
    // waits do not count against the new one.
    void reset();

private:
    bool connected() const;
    bool waitForData();
    int nextByte() { return m_buffer[m_position++]; }

    QTcpSocket *m_socket = nullptr;
    std::function<void()> m_sendKeepAlive;
    unsigned char m_buffer[BufferSize];
    int m_position = 0;
    int m_fill = 0;
    int m_timeouts = 0;
};

#endif
