#ifndef TESTS_SUPPORT_LOOPBACKPORT_H
#define TESTS_SUPPORT_LOOPBACKPORT_H

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace loopbackport {

// Whether a listening socket could take the port now on 127.0.0.1 and on
// ::1 (a server of any address binds both; an address the system lacks
// does not count).
inline bool bindable(int port)
{
    const int v4 = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    const bool ok = bind(v4, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    close(v4);
    const int v6 = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (v6 < 0)
        return ok;
    sockaddr_in6 address6{};
    address6.sin6_family = AF_INET6;
    address6.sin6_addr = in6addr_loopback;
    address6.sin6_port = htons(uint16_t(port));
    const bool ok6 = bind(v6, reinterpret_cast<sockaddr *>(&address6), sizeof(address6)) == 0 || errno == EADDRNOTAVAIL;
    close(v6);
    return ok && ok6;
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

// A port of the loopback addresses that nobody holds now, for a meter's
// web server or another program that binds it a moment later; 0 when there
// is none. It lies below the ports the kernel hands out for outgoing
// connections: tests that open thousands of connections meanwhile would
// otherwise take it first. tests/application/web/loopbackport.py picks the
// browser tests' driver port by the same rule.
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
