#ifndef TESTS_SUPPORT_TERMINALREAD_H
#define TESTS_SUPPORT_TERMINALREAD_H

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <string>

// What a terminal (the serial console's pseudo-terminal) writes until `text`
// has come, or `seconds` have passed, or its other end has gone.
inline std::string readTerminalUntil(int fd, const std::string &text, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::string seen;
    while (seen.find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd input{fd, POLLIN, 0};
        if (poll(&input, 1, 50) > 0) {
            char chunk[512];
            const ssize_t count = read(fd, chunk, sizeof(chunk));
            if (count <= 0)
                break;
            seen.append(chunk, size_t(count));
        }
    }
    return seen;
}

#endif
