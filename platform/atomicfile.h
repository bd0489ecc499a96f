#ifndef PLATFORM_ATOMICFILE_H
#define PLATFORM_ATOMICFILE_H

#include <cstddef>
#include <string>

// A file the system rewrites (settings, presets, calibration, font cache,
// uploads), replaced whole or not at all. The new bytes go to a temporary
// file in the same folder (the file's name, "." and six letters or digits;
// for a name too long to take them, its stem is shortened before the ending),
// which is synced to the disk, closed and then renamed over the old file.
// When any step fails (the temporary file cannot be made, a write, the sync,
// the close or the rename fails, as on a full disk) the temporary file is
// removed and the old file stays as it was; the failed step and the system's
// reason are kept for the caller's message.
//
// The path is used as given (callers map system paths first). What stands
// in the file's place is replaced by the rename alone, once the new file is
// complete: a symbolic link, a FIFO or a device there is never written
// through and never removed before (a folder there fails the rename). A
// regular file passes its permissions on; a new file gets 0666 less the
// umask.
class AtomicFile
{
public:
    explicit AtomicFile(const std::string &path);
    // An unfinished file is dropped: the old one stays.
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    const std::string &path() const { return m_path; }

    // Makes the temporary file. False when it cannot be made.
    bool open();
    // Appends the bytes; false (and nothing more is taken) once a step failed.
    bool write(const void *data, size_t size);
    // Syncs, closes and renames the temporary file over the file. True only
    // when the new file is in place.
    bool commit();
    // Drops the temporary file; the old file stays.
    void cancel();

    bool failed() const { return !m_error.empty(); }
    // What failed, empty while nothing did: "write: No space left on device".
    const std::string &errorString() const { return m_error; }
    // The line that tells a user: the file, what failed, and that the file is
    // unchanged.
    std::string failureText() const;

    // The whole file in one go: open, write, commit.
    static bool writeWhole(const std::string &path, const void *data, size_t size, std::string *failureText);

private:
    bool failStep(const char *step, int error);
    void refuse(const char *reason);
    void dropTemporary();

    std::string m_path;
    std::string m_temporary;
    std::string m_error;
    int m_fd = -1;
    bool m_committed = false;
};

#endif
