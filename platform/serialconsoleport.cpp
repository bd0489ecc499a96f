/*
 * Gives the serial test console a descriptor to read and write. In the simulated-board build, when
 * SystemPath reports a simulated board, each open makes a new pseudo-terminal and returns its
 * master side. It keeps the terminal side in state shared under portMutex, so that a peer can
 * attach and detach while the console still holds the master. Close then parks the console's
 * descriptor instead of closing it, and the next open closes both parked ends. In every other
 * case, open and close act on /dev/ttyS0 directly.
 */
#include "platform/serialconsoleport.h"

#include "platform/systempath.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <termios.h>
#include <unistd.h>

#if INSTRUMENTS_SIMULATED_BOARD

namespace {

// Guards the three values below, which both openPseudoTerminal and close change.
std::mutex portMutex;
std::string lastTerminalName;
int keptTerminalSide = -1;
int keptConsoleSide = -1;

int openPseudoTerminal()
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0)
        return -1;
    char name[128] = {};
    // The terminal side can be opened only after grantpt and unlockpt succeed; if any step fails,
    // the master is closed and -1 is returned.
    if (grantpt(master) != 0 || unlockpt(master) != 0 || ptsname_r(master, name, sizeof(name)) != 0) {
        ::close(master);
        return -1;
    }
    // The terminal side in raw mode: the console's CRs reach the peer as
    // sent, and nothing the peer types is echoed or translated.
    const int terminal = ::open(name, O_RDWR | O_NOCTTY);
    // If the terminal side cannot be opened, -1 is kept and the master is still returned.
    if (terminal >= 0) {
        termios attributes;
        if (tcgetattr(terminal, &attributes) == 0) {
            cfmakeraw(&attributes);
            tcsetattr(terminal, TCSANOW, &attributes);
        }
    }
    // The previous pair is closed only after the new pseudo-terminal exists.
    std::lock_guard<std::mutex> lock(portMutex);
    if (keptTerminalSide >= 0)
        ::close(keptTerminalSide);
    if (keptConsoleSide >= 0)
        ::close(keptConsoleSide);
    keptTerminalSide = terminal;
    // The old console descriptor was just closed, so it must not be closed again by close().
    keptConsoleSide = -1;
    lastTerminalName = name;
    // Opening with "w" replaces the record, so it names only the latest terminal; if the record
    // cannot be opened, nothing is reported.
    if (FILE *record = std::fopen(SerialConsolePort::recordFile().c_str(), "w")) {
        std::fprintf(record, "%s\n", name);
        std::fclose(record);
    }
    std::printf("serial test console on %s\n", name);
    std::fflush(stdout);
    return master;
}

} // namespace

int SerialConsolePort::open()
{
    if (SystemPath::isSimulated())
        return openPseudoTerminal();
    return ::open("/dev/ttyS0", O_RDWR | O_NOCTTY);
}

void SerialConsolePort::close(int fd)
{
    if (!SystemPath::isSimulated()) {
        ::close(fd);
        return;
    }
    std::lock_guard<std::mutex> lock(portMutex);
    // Closing the same descriptor twice parks it once; a different descriptor closes the one
    // parked before it.
    if (keptConsoleSide >= 0 && keptConsoleSide != fd)
        ::close(keptConsoleSide);
    keptConsoleSide = fd;
}

std::string SerialConsolePort::terminalName()
{
    std::lock_guard<std::mutex> lock(portMutex);
    return lastTerminalName;
}

std::string SerialConsolePort::recordFile()
{
    return SystemPath::simBoardDir() + "/ttyS0.pty";
}

#else

// The unit's own build: the serial port itself, no pseudo-terminal.
int SerialConsolePort::open()
{
    return ::open("/dev/ttyS0", O_RDWR | O_NOCTTY);
}

void SerialConsolePort::close(int fd)
{
    ::close(fd);
}

std::string SerialConsolePort::terminalName()
{
    return std::string();
}

std::string SerialConsolePort::recordFile()
{
    return std::string();
}

#endif
