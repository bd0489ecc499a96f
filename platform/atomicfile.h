#ifndef PLATFORM_ATOMICFILE_H
#define PLATFORM_ATOMICFILE_H

#include <cstddef>
#include <cstdio>
#include <string>

// A file the system rewrites (settings, presets, calibration, font cache,
// uploads, the tools' targets), replaced whole or not at all. The new bytes
// go to a temporary file in the same folder, which is synced to the disk,
// closed and then renamed over the old file.
//
// The temporary file's name is one that no other file has: a dot, the
// file's name, ".unfinished-" and six letters or digits (a name too long to
// take them is shortened first). The dot keeps it out of listings, and the
// marker sets it apart from every file a user may keep beside the file
// ("SHOW.XML.BACKUP"), so that the leftovers of killed writes, and only
// they, can be removed (removeLeftovers).
//
// When any step fails (the temporary file cannot be made, a write, the sync,
// the close or the rename fails, as on a full disk) the temporary file is
// removed and the old file stays as it was. Every failure is returned and
// said: a warning line names the file, the failed step and the system's
// reason, once per file, on standard output (or where sayFailuresOn points).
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
    // The temporary file while the file is open, so that what was written
    // can be read back before it is committed; empty otherwise.
    const std::string &temporaryPath() const { return m_temporary; }

    // Makes the temporary file. False when it cannot be made.
    bool open();
    // Appends the bytes; false (and nothing more is taken) once a step failed.
    bool write(const void *data, size_t size);
    // Syncs, closes and renames the temporary file over the file. True only
    // when the new file is in place.
    bool commit();
    // Drops the temporary file; the old file stays. Not a failure.
    void cancel();

    bool failed() const { return !m_error.empty(); }
    // What failed, empty while nothing did: "write: No space left on device".
    const std::string &errorString() const { return m_error; }
    // The line that tells a user: the file, what failed, and that the file is
    // unchanged.
    std::string failureText() const;

    // The whole file in one go: open, write, commit. `failureText`, when
    // given, receives the failure's line.
    static bool writeWhole(const std::string &path, const void *data, size_t size,
                           std::string *failureText = nullptr);
    // The regular file `source` (a link to one is followed) copied whole to
    // `destination`; false also when the source cannot be opened, is no
    // regular file or cannot be read.
    static bool copy(const std::string &source, const std::string &destination, std::string *failureText = nullptr);

    // Whether `fileName` (no folder) is the name of a temporary file.
    static bool isTemporaryName(const std::string &fileName);
    // Removes the temporary files of `folder` (regular files, never a link)
    // that were not written to for `quietSeconds`: the leftovers of writes
    // killed before their rename (a write under way keeps its file). Returns
    // how many went. For the start, before anything writes.
    static int removeLeftovers(const std::string &folder, int quietSeconds = 60);

    // Where failures are said: standard output by default; a tool that
    // keeps its messages on standard error points them there.
    static void sayFailuresOn(std::FILE *stream);

private:
    bool copyFrom(int fd, const std::string &source);
    bool failStep(const char *step, int error);
    bool fail(const std::string &reason);
    void dropTemporary();

    std::string m_path;
    std::string m_temporary;
    std::string m_error;
    int m_fd = -1;
    bool m_committed = false;
};

#endif
