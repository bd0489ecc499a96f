#include "terminalread.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Reads the terminal into `seen` until `whole` holds, `seconds` have passed
// or its other end has gone; each read takes at most `room(seen)` bytes.
std::string readTerminal(int fd, const std::function<bool(const std::string &)> &whole,
                         const std::function<std::size_t(const std::string &)> &room, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::string seen;
    while (!whole(seen) && std::chrono::steady_clock::now() < deadline) {
        // A short look at a time, so that the deadline is kept.
        pollfd input{fd, POLLIN, 0};
        if (poll(&input, 1, 50) > 0) {
            char chunk[512];
            const ssize_t count = read(fd, chunk, std::min(sizeof(chunk), room(seen)));
            if (count <= 0)
                break;
            seen.append(chunk, std::size_t(count));
        }
    }
    return seen;
}

// The number of the pseudo-terminal a /dev/pts/N name names; -1 for another name.
int terminalNumber(const std::string &terminal)
{
    const std::string prefix = "/dev/pts/";
    if (terminal.compare(0, prefix.size(), prefix) != 0 || terminal.size() == prefix.size())
        return -1;
    char *end = nullptr;
    const long number = std::strtol(terminal.c_str() + prefix.size(), &end, 10);
    return *end == '\0' ? int(number) : -1;
}

// A descriptor of this process for the descriptor `fd` of `holder`, to be
// closed when `owned`; -1 when it cannot be had.
int borrowDescriptor(pid_t holder, int fd, bool *owned)
{
    *owned = holder != getpid();
    if (!*owned)
        return fd;
    const int process = int(syscall(SYS_pidfd_open, holder, 0));
    if (process < 0)
        return -1;
    const int copy = int(syscall(SYS_pidfd_getfd, process, fd, 0));
    close(process);
    return copy;
}

} // namespace

std::string readTerminalUntil(int fd, const std::string &text, double seconds)
{
    return readTerminal(
        fd, [&text](const std::string &seen) { return seen.find(text) != std::string::npos; },
        [](const std::string &) { return std::size_t(512); }, seconds);
}

std::string readTerminalBytes(int fd, std::size_t count, double seconds)
{
    return readTerminal(
        fd, [count](const std::string &seen) { return seen.size() >= count; },
        [count](const std::string &seen) { return count - seen.size(); }, seconds);
}

int unreadByTerminalPeer(pid_t holder, const std::string &terminal)
{
    const int number = terminalNumber(terminal);
    if (number < 0)
        return -1;
    std::error_code error;
    const std::filesystem::path folder = "/proc/" + std::to_string(holder) + "/fd";
    for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
        if (error || (target != "/dev/ptmx" && target != "/dev/pts/ptmx"))
            continue;
        bool owned = false;
        const int fd = borrowDescriptor(holder, std::atoi(entry.path().filename().c_str()), &owned);
        if (fd < 0)
            return -1;
        int found = -1;
        int unread = -1;
        const bool matches = ioctl(fd, TIOCGPTN, &found) == 0 && found == number;
        // The system hands what the terminal side wrote on to the reading
        // end's queue a moment later, and at once when that end is polled:
        // counted before, a line just written reads as read already.
        pollfd input{fd, POLLIN, 0};
        if (matches && (poll(&input, 1, 0) < 0 || ioctl(fd, FIONREAD, &unread) != 0))
            unread = -1;
        if (owned)
            close(fd);
        if (matches)
            return unread;
    }
    return -1;
}

std::string unreadReport(int unread)
{
    if (unread < 0)
        return "the console's unread bytes could not be counted (its end of the terminal is out of reach)";
    return "the console left " + std::to_string(unread) + " bytes unread";
}
