/*
 * Runs the program as a child, reading its output before waiting.
 */
#include "hardware/systemcommand.h"

#include "utility/process.h"

void runSystemCommand(const std::string &program)
{
    Process child(QByteArray::fromStdString(program), ProcessArguments());
    child.readStdout();
    child.wait();
}
