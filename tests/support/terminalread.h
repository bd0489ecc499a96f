#ifndef TESTS_SUPPORT_TERMINALREAD_H
#define TESTS_SUPPORT_TERMINALREAD_H

#include <poll.h>
#include <unistd.h>

#include <string>

// What a terminal (the serial console's pseudo-terminal) writes until `text`
// has come, or `polls` waits of 50 ms have passed.
inline std::string readTerminalUntil(int fd, const std::string &text, int polls)
{
    std::string seen;
    for (int i = 0; i < polls && seen.find(text) == std::string::npos; ++i) {
        pollfd input{fd, POLLIN, 0};
        if (poll(&input, 1, 50) > 0) {
            char chunk[512];
            const ssize_t count = read(fd, chunk, sizeof(chunk));
            if (count > 0)
                seen.append(chunk, size_t(count));
        }
    }
    return seen;
}

#endif
