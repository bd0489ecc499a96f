#ifndef TESTS_REMOTECONTROL_BERPEER_H
#define TESTS_REMOTECONTROL_BERPEER_H

#include "bertestmessages.h"

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

// A console of our own on 127.0.0.1: accepts one connection at a time,
// counts keep-alive messages, reads subscribe and unsubscribe requests, and
// sends the value of every subscribed parameter every few milliseconds.
// Plain sockets and its own thread, so it shares no code with the client.
class BerPeer
{
public:
    struct Request
    {
        int connection;
        int code;
        int parameter;
        int stream;
    };

    BerPeer();
    ~BerPeer();
    BerPeer(const BerPeer &) = delete;
    BerPeer &operator=(const BerPeer &) = delete;

    int port() const { return m_port; }

    // The raw value (1/32 dB) sent for a parameter while it is subscribed.
    void setValue(int parameter, int32_t raw);
    // Values go out unless the peer is silent.
    void setSilent(bool silent) { m_silent = silent; }
    // Octets sent as they are on the current connection.
    void send(const Bytes &bytes);
    // Closes the current connection from the console's side.
    void dropConnection();

    // Connections accepted so far; the current one is the last.
    int connections() const;
    // Whether the client has closed the given connection (numbered from 1).
    bool closedByClient(int connection) const;
    int keepAlives(int connection) const;
    std::vector<Request> requests() const;
    std::vector<int> subscriptions(int connection) const;
    // Octets the peer could not read as a message.
    int garbage() const;

private:
    void run();
    void accept();
    void receive();
    void parseInput();
    bool parseRequest(size_t *used);
    void sendValues();
    void closeConnection();

    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_silent{false};

    mutable std::mutex m_mutex;
    int m_socket = -1;
    int m_connections = 0;
    std::vector<bool> m_closedByClient;
    std::map<int, int> m_keepAlives;
    std::vector<Request> m_requests;
    std::map<int, int32_t> m_values;
    Bytes m_input;
    Bytes m_pendingSend;
    bool m_dropRequested = false;
    int m_garbage = 0;
};

#endif
