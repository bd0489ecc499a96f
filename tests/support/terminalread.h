#ifndef TESTS_SUPPORT_TERMINALREAD_H
#define TESTS_SUPPORT_TERMINALREAD_H

#include <cstddef>
#include <string>

#include <sys/types.h>

// A test's end of a terminal (the serial console's pseudo-terminal): reads
// that end when the answer they wait for is whole, never when the terminal
// has been quiet for a while, and what the other end has not read yet.

// What the terminal writes until `text` has come, or `seconds` have passed,
// or its other end has gone.
std::string readTerminalUntil(int fd, const std::string &text, double seconds);

// The next `count` bytes the terminal writes, and no more: fewer only when
// `seconds` have passed or its other end has gone first. What comes after
// them stays for the next read.
std::string readTerminalBytes(int fd, std::size_t count, double seconds);

// What the serial test console writes when it opens its port, and when it
// ends; neither has a line end.
inline constexpr char serialConsoleGreeting[] =
    "*******************  Testmonitor bereit Version 1.2 *******************************";
inline constexpr char serialConsoleFarewell[] =
    "*******************  Testmonitor beendet  *******************************";

// The bytes written to the pseudo-terminal `terminal` (its terminal side, a
// /dev/pts/N name) that its other end, held by the process `holder` (this
// one or a child of it), has not read yet; -1 when that cannot be told.
int unreadByTerminalPeer(pid_t holder, const std::string &terminal);

// What a failed wait for the other end to read all says of the last count:
// the bytes left, or that the count could not be had (taking another
// process's descriptor needs the right to trace it).
std::string unreadReport(int unread);

#endif
