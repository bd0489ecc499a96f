/*
 * Takes an exclusive flock() on a lock file at its mapped path, creating the file and its folders
 * first. The lock lives exactly as long as the descriptor in m_fd, so unlock() and the destructor
 * release it by closing that descriptor.
 */
#include "platform/filelock.h"

#include "platform/systempath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates the folders above `file` that are missing; the open that follows
// reports what could not be created.
void makeParentFolders(const std::string &file)
{
    // The search starts at 1 so a leading slash never asks mkdir for an empty path; mkdir errors
    // on existing folders are ignored.
    for (size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1))
        ::mkdir(file.substr(0, slash).c_str(), 0755);
}

} // namespace

FileLock::FileLock(const std::string &path)
    : m_path(path)
{
}

FileLock::~FileLock()
{
    unlock();
}

bool FileLock::lock()
{
    if (m_fd >= 0)
        return true;
    const std::string file = SystemPath::map(m_path);
    makeParentFolders(file);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    int rc;
    do
        rc = ::flock(fd, LOCK_EX);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // close() may change errno, so the flock error is kept for the caller.
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    m_fd = fd;
    return true;
}

void FileLock::unlock()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}
