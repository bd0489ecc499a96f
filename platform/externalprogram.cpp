/*
 * Picks the file a child process runs: the name as given on the unit, and on the simulated board a
 * path mapped below the board folder.
 */
#include "platform/externalprogram.h"

#include "platform/systempath.h"

std::string ExternalProgram::resolve(const std::string &program)
{
#if INSTRUMENTS_SIMULATED_BOARD
    const std::string dir = SystemPath::simBoardDir();
    // With no board folder the name runs as given.
    if (dir.empty() || program.empty())
        return program;
    if (program[0] == '/')
        return SystemPath::map(program);
    if (program.find('/') != std::string::npos)
        return program;
    return SystemPath::resolveBelow(dir, "/bin/" + program);
#else
    // The unit runs its own programs.
    return program;
#endif
}
