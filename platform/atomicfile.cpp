#include "platform/atomicfile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if INSTRUMENTS_SIMULATED_BOARD
#include "platform/simboard/simboard.h"
#include "platform/simboard/simdisk.h"
#endif

namespace {

// Tries of a fresh temporary name before the open is given up.
const int temporaryNameTries = 100;

// What sets a temporary file's name apart: a leading dot, then the file's
// name, this marker and six letters or digits.
const char temporaryMarker[] = ".unfinished-";
const size_t markerLength = sizeof(temporaryMarker) - 1;
const size_t suffixLength = 6;

std::FILE *failureStream = nullptr;

bool isLetterOrDigit(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Six letters or digits, different for every call of every process.
std::string temporarySuffix()
{
    static const char symbols[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::atomic<unsigned long long> calls{0};
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    // splitmix64 over the time, the process and the call.
    unsigned long long x = (static_cast<unsigned long long>(now.tv_sec) << 30) ^ static_cast<unsigned long long>(now.tv_nsec)
        ^ (static_cast<unsigned long long>(getpid()) << 44) ^ (calls++ * 0x9E3779B97F4A7C15ULL);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    x ^= x >> 31;
    std::string suffix(suffixLength, 'A');
    for (char &c : suffix) {
        c = symbols[x % (sizeof(symbols) - 1)];
        x /= sizeof(symbols) - 1;
    }
    return suffix;
}

// The temporary file's path without its suffix: the folder, a dot, the
// file's name (cut where it leaves no room within the longest file name,
// never inside a UTF-8 character) and the marker.
std::string temporaryStem(const std::string &path)
{
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string name = path.substr(nameStart);
    const size_t room = NAME_MAX - 1 - markerLength - suffixLength;
    if (name.size() > room) {
        size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return path.substr(0, nameStart) + "." + name + temporaryMarker;
}

std::string systemReason(int error)
{
    char buffer[128];
    return strerror_r(error, buffer, sizeof(buffer));
}

// The error the simulated board's disk gives `step` (its knob disk.fail), 0
// on the device and for the steps the knob does not name.
int simulatedDiskFailure(const char *step)
{
#if INSTRUMENTS_SIMULATED_BOARD
    if (SimBoard *board = SimBoard::instance())
        return SimDisk::failure(board->config(), step);
#endif
    (void)step;
    return 0;
}

// The folder's entry of the renamed file reaches the disk too; a failure
// here leaves the new file in place, and the caller's sync follows anyway.
void syncFolderOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

AtomicFile::AtomicFile(const std::string &path)
    : m_path(path)
{
}

AtomicFile::~AtomicFile()
{
    dropTemporary();
}

bool AtomicFile::open()
{
    if (failed() || m_fd >= 0)
        return !failed();
    // An empty path is one the mapping refused: it names no file.
    if (m_path.empty())
        return failStep("open", ENOENT);
    // Whatever stands in the file's place stays until the new file takes
    // it: a link is never written through (it could lead to a device or out
    // of the folder), and never removed before (a failed write would lose
    // it). A regular file passes its permissions on.
    struct stat place;
    const bool keepMode = ::lstat(m_path.c_str(), &place) == 0 && S_ISREG(place.st_mode);
    for (int i = 0; i < temporaryNameTries; ++i) {
        if (const int error = simulatedDiskFailure("open"))
            return failStep("open", error);
        const std::string name = temporaryStem(m_path) + temporarySuffix();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return failStep("open", errno);
        m_fd = fd;
        m_temporary = name;
        if (keepMode)
            ::fchmod(m_fd, place.st_mode & 07777);
        return true;
    }
    return failStep("open", EEXIST);
}

bool AtomicFile::write(const void *data, size_t size)
{
    if (failed())
        return false;
    if (m_fd < 0) {
        return fail("it was written before it was opened");
    }
    const char *bytes = static_cast<const char *>(data);
    while (size > 0) {
        if (const int error = simulatedDiskFailure("write"))
            return failStep("write", error);
        const ssize_t n = ::write(m_fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failStep("write", errno);
        // A regular file that takes nothing has no room left.
        if (n == 0)
            return failStep("write", ENOSPC);
        bytes += n;
        size -= size_t(n);
    }
    return true;
}

bool AtomicFile::commit()
{
    if (failed())
        return false;
    if (m_fd < 0) {
        return fail(m_committed ? "it was committed twice" : "it was committed before it was opened");
    }
    if (const int error = simulatedDiskFailure("sync"))
        return failStep("sync", error);
    if (::fsync(m_fd) != 0)
        return failStep("sync", errno);
    const int fd = m_fd;
    m_fd = -1;
    // The descriptor is gone whatever close says; what it says counts.
    if (const int error = simulatedDiskFailure("close")) {
        ::close(fd);
        return failStep("close", error);
    }
    if (::close(fd) != 0)
        return failStep("close", errno);
    if (const int error = simulatedDiskFailure("rename"))
        return failStep("rename", error);
    // The rename replaces whatever entry stands in the file's place by then
    // (a link too, which it never follows) in one step.
    if (::rename(m_temporary.c_str(), m_path.c_str()) != 0)
        return failStep("rename", errno);
    m_temporary.clear();
    m_committed = true;
    syncFolderOf(m_path);
    return true;
}

void AtomicFile::cancel()
{
    dropTemporary();
}

std::string AtomicFile::failureText() const
{
    return "\"" + m_path + "\" not written (" + m_error + "): the file stays as it was";
}

bool AtomicFile::writeWhole(const std::string &path, const void *data, size_t size, std::string *failureText)
{
    AtomicFile file(path);
    const bool written = file.open() && file.write(data, size) && file.commit();
    if (!written && failureText)
        *failureText = file.failureText();
    return written;
}

bool AtomicFile::copy(const std::string &source, const std::string &destination, std::string *failureText)
{
    AtomicFile file(destination);
    // Without waiting in the open: a FIFO without a writer would hold it.
    const int in = ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status;
    bool copied = false;
    if (in < 0)
        file.fail("read \"" + source + "\": " + systemReason(errno));
    else if (::fstat(in, &status) != 0 || !S_ISREG(status.st_mode))
        file.fail("read \"" + source + "\": not a regular file");
    else if (file.open())
        copied = file.copyFrom(in, source) && file.commit();
    if (in >= 0)
        ::close(in);
    if (!copied && failureText)
        *failureText = file.failureText();
    return copied;
}

bool AtomicFile::isTemporaryName(const std::string &fileName)
{
    const size_t size = fileName.size();
    if (size <= 1 + markerLength + suffixLength || fileName[0] != '.')
        return false;
    if (fileName.compare(size - suffixLength - markerLength, markerLength, temporaryMarker) != 0)
        return false;
    return std::all_of(fileName.end() - suffixLength, fileName.end(), isLetterOrDigit);
}

int AtomicFile::removeLeftovers(const std::string &folder, int quietSeconds)
{
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    const time_t quietSince = ::time(nullptr) - quietSeconds;
    int removed = 0;
    while (const dirent *entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name))
            continue;
        struct stat status;
        if (::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode)
            || status.st_mtime > quietSince)
            continue;
        removed += ::unlinkat(::dirfd(dir), entry->d_name, 0) == 0 ? 1 : 0;
    }
    ::closedir(dir);
    return removed;
}

void AtomicFile::sayFailuresOn(std::FILE *stream)
{
    failureStream = stream;
}

// The open source's bytes, to the end.
bool AtomicFile::copyFrom(int fd, const std::string &source)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail("read \"" + source + "\": " + systemReason(errno));
        if (n == 0)
            return true;
        if (!write(buffer, size_t(n)))
            return false;
    }
}

bool AtomicFile::failStep(const char *step, int error)
{
    fail(std::string(step) + ": " + systemReason(error));
    errno = error;
    return false;
}

// The first failure is kept and said; nothing is tried after it.
bool AtomicFile::fail(const std::string &reason)
{
    dropTemporary();
    if (failed())
        return false;
    m_error = reason;
    std::FILE *stream = failureStream ? failureStream : stdout;
    std::fprintf(stream, "warning: %s\n", failureText().c_str());
    std::fflush(stream);
    return false;
}

void AtomicFile::dropTemporary()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
}
