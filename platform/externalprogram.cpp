#include "platform/externalprogram.h"

#include "platform/systempath.h"

std::string ExternalProgram::resolve(const std::string &program)
{
    const std::string dir = SystemPath::simBoardDir();
    if (dir.empty() || program.empty())
        return program;
    if (program[0] == '/')
        return SystemPath::map(program);
    if (program.find('/') != std::string::npos)
        return program;
    return SystemPath::resolveBelow(dir, "/bin/" + program);
}
