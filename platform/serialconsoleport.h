#ifndef PLATFORM_SERIALCONSOLEPORT_H
#define PLATFORM_SERIALCONSOLEPORT_H

#include <string>

// The port of the serial test console: /dev/ttyS0 on the device. On the
// simulated board it is a pseudo-terminal, in raw mode, whose name the board
// prints on standard output and records in <board>/ttyS0.pty, so that a
// test or a person can attach to it; the board keeps its other end open, so
// a peer may come and go.
class SerialConsolePort
{
public:
    // The descriptor to read and write, or -1 when the port cannot be opened.
    static int open();
    // Ends the console's use of the port. The simulated board keeps its
    // pseudo-terminal open until the next open, so that what the console
    // wrote last still reaches a peer that reads it later.
    static void close(int fd);
    // The name of the pseudo-terminal the last open made; empty on the device.
    static std::string terminalName();
    // Where the simulated board records the name.
    static std::string recordFile();
};

#endif
