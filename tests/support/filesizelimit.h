#ifndef TESTS_SUPPORT_FILESIZELIMIT_H
#define TESTS_SUPPORT_FILESIZELIMIT_H

#include <sys/resource.h>

#include <csignal>

// A disk that takes at most `bytes` more of a file, while the object lives:
// a write past the limit fails with EFBIG (the process's file size limit,
// with SIGXFSZ ignored so that the write reports it instead of ending the
// process). The limit and the signal's handling are given back at the end.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();

    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    struct sigaction m_oldAction = {};
    rlimit m_oldLimit = {};
};

#endif
