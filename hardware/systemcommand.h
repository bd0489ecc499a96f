#ifndef HARDWARE_SYSTEMCOMMAND_H
#define HARDWARE_SYSTEMCOMMAND_H

#include <string>

// Runs one of the system's external programs ("sync", "reboot") by name as a
// child process, without a shell, and waits for it; its output is drained.
// The platform resolves the name, so on the simulated board the board's
// stand-in runs and never the host's program. The result is not used.
void runSystemCommand(const std::string &program);

#endif
