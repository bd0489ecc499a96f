/*
 * Formats a driver failure as one text line and writes it to standard output or to a log file.
 */
#include "hardware/driverexception.h"

#include "platform/systempath.h"

#include <cstdio>

DriverException::DriverException(const std::string &message, const std::string &file, int line)
    : m_message(message)
    , m_file(file)
    , m_line(line)
{
}

std::string DriverException::text() const
{
    return "error : " + m_message + " occured in file : " + m_file + " in line : "
           + std::to_string(m_line) + "\n";
}

void DriverException::print() const
{
    std::fputs(text().c_str(), stdout);
}

void DriverException::writeToLog(const std::string &path) const
{
    // The path is mapped before opening. If the file cannot be opened, the error is silently not
    // logged.
    FILE *file = std::fopen(SystemPath::map(path).c_str(), "w");
    if (!file)
        return;
    std::fputs(text().c_str(), file);
    std::fclose(file);
}
