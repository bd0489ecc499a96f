/*
 * Exceptions keep borrowed origin and detail pointers, and subclasses supply Text. Print writes
 * the detail and then Text.
 */
#include "loudnessengine/framework/afexception.h"

#include <cerrno>
#include <cstring>
#include <iostream>

AFException::AFException(const char *origin, const char *detail)
    : m_origin(origin), m_detail(detail)
{
}

AFException::~AFException() = default;

void AFException::Print() const
{
    std::cerr << "ERROR: " << m_detail << Text() << "." << std::endl;
}

AFStringException::AFStringException(const char *origin, const char *message, const char *detail)
    : AFException(origin, detail), m_message(message)
{
}

const char *AFStringException::Text() const
{
    return m_message;
}

AFErrnoException::AFErrnoException(const char *origin, const char *detail)
    : AFException(origin, detail)
{
    // errno is read here, so the exception must be built before any other call can change errno.
    m_errno = errno;
}

const char *AFErrnoException::Text() const
{
    // strerror's buffer is not shared between threads on glibc for known
    // numbers; it returns static texts.
    return std::strerror(m_errno);
}

AFSocketException::AFSocketException(const char *origin, const char *detail)
    : AFErrnoException(origin, detail)
{
}
