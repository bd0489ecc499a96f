#ifndef HARDWARE_SYSTEMCOMMAND_H
#define HARDWARE_SYSTEMCOMMAND_H

#include <functional>
#include <string>

// Runs one of the system's external programs ("sync", "reboot") by name,
// without a shell, through the platform's program resolution: on the
// simulated board its stand-in runs, never the host's program. The start-up
// installs the runner over the child-process layer; until then a command is
// reported and not run.
using SystemCommandRunner = std::function<void(const std::string &program)>;

void setSystemCommandRunner(SystemCommandRunner runner);
void runSystemCommand(const std::string &program);

#endif
