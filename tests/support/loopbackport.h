#ifndef TESTS_SUPPORT_LOOPBACKPORT_H
#define TESTS_SUPPORT_LOOPBACKPORT_H

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace loopbackport {

// Whether a listening socket could take the loopback port now.
inline bool bindable(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    const bool ok = bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    close(fd);
    return ok;
}

// The lowest port the kernel hands out for outgoing connections.
inline int ephemeralPortsFrom()
{
    std::ifstream range("/proc/sys/net/ipv4/ip_local_port_range");
    int low = 32768;
    range >> low;
    return low;
}

} // namespace loopbackport

// A port of the loopback address that nobody listens on now, for a meter's
// web server or another program that binds it a moment later; 0 when there
// is none. It lies below the ports the kernel hands out for outgoing
// connections: tests that open thousands of connections meanwhile would
// otherwise take it first.
inline int freePort()
{
    const int low = std::min(loopbackport::ephemeralPortsFrom(), 65536);
    const int from = 10000;
    if (low - from < 100)
        return 0;
    std::mt19937 random(std::random_device{}() ^ unsigned(getpid()));
    std::uniform_int_distribution<int> pick(from, low - 1);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const int port = pick(random);
        if (loopbackport::bindable(port))
            return port;
    }
    return 0;
}

// Whether something accepts connections on the loopback port.
inline bool accepts(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    const bool ok = connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    close(fd);
    return ok;
}

// The connections to the loopback port that its clients hold open (their
// ends, established, as the kernel lists them in /proc/net/tcp).
inline int connectionsTo(int port)
{
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);
    std::ostringstream server;
    server << "0100007F:" << std::uppercase << std::hex;
    server.width(4);
    server.fill('0');
    server << port;
    int count = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        count += remote == server.str() && state == "01";
    }
    return count;
}

#endif
