#ifndef PLATFORM_FILELOCK_H
#define PLATFORM_FILELOCK_H

#include <string>

// An exclusive lock on a lock file, taken with flock() as the boot loader's
// environment tools take theirs, so that every writer that agrees on the file
// waits for the others. The path is a system path (SystemPath::map); the file
// and its folders are created when missing. The lock is held until unlock()
// or the end of the object.
class FileLock
{
public:
    explicit FileLock(const std::string &path);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    const std::string &path() const { return m_path; }
    // Waits until the lock is ours. False, with errno set, when the file
    // cannot be created or locked.
    bool lock();
    void unlock();
    bool isLocked() const { return m_fd >= 0; }

private:
    std::string m_path;
    int m_fd = -1;
};

#endif
