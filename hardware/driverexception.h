#ifndef HARDWARE_DRIVEREXCEPTION_H
#define HARDWARE_DRIVEREXCEPTION_H

#include <string>

// A failed access of a chip driver: what failed, and where.
class DriverException
{
public:
    DriverException(const std::string &message, const std::string &file, int line);
    virtual ~DriverException() = default;

    const std::string &message() const { return m_message; }
    const std::string &file() const { return m_file; }
    int line() const { return m_line; }

    // "error : <message> occured in file : <file> in line : <line>\n"
    std::string text() const;
    // Writes the text to standard output.
    void print() const;
    // Writes the text to the file at `path`, created or emptied first, so the
    // file holds only the last error.
    void writeToLog(const std::string &path) const;

private:
    std::string m_message;
    std::string m_file;
    int m_line;
};

#endif
