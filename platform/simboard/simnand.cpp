/*
 * Emulates the NAND flash that holds the boot environment, using a file under the board directory.
 * Reads, writes, MEMGETINFO and MEMERASE act on that file, and knobs in board.conf inject
 * failures: env.failread, env.failwrite, env.failerase and env.failgetinfo make calls fail, while
 * env.stuck makes blocks ignore writes and erases. The device is opened with reference counting;
 * one mutex guards the descriptor, the open count and the list of erased blocks. The helpers take
 * the descriptor and config as arguments, so fileIoctl also serves descriptors that this object
 * does not own.
 */
#include "platform/simboard/simnand.h"

#include "platform/simboard/simboard.h"
#include "platform/systempath.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <mtd/mtd-user.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

// The request numbers the boot-environment code uses, fixed by the kernel.
static_assert(MEMGETINFO == 0x80204D01, "MEMGETINFO");
static_assert(MEMERASE == 0x40084D02, "MEMERASE");
static_assert(sizeof(mtd_info_user) == 32, "mtd_info_user");

namespace {

// The default applies when there is no config or the knob is not in (0, 0x40000000]; an
// out-of-range value is also reported on stderr.
long long eraseSizeOf(const BoardConfig *config)
{
    if (!config)
        return SimNand::defaultEraseSize;
    long long size = config->intValue("env.erasesize", SimNand::defaultEraseSize);
    if (size <= 0 || size > 0x40000000) {
        std::fprintf(stderr, "warning: board.conf: env.erasesize %lld is out of range, using 0x%llx\n", size,
                     SimNand::defaultEraseSize);
        return SimNand::defaultEraseSize;
    }
    return size;
}

// True when the byte range [start, start + length) touches an erase block
// that the knob `key` lists (device offsets separated by commas or blanks;
// an offset inside a block names that block).
bool hitsFailingBlock(const BoardConfig *config, const char *key, off_t start, size_t length)
{
    if (!config || length == 0)
        return false;
    std::string list = config->value(key);
    if (list.empty())
        return false;
    std::replace(list.begin(), list.end(), ',', ' ');
    const long long eraseSize = eraseSizeOf(config);
    // Example: with an erase size of 0x20000, start 0x1FFFF and length 2 touch blocks 0 and 1, so
    // a listed offset of 0x20000 counts as a hit.
    const long long first = start / eraseSize;
    const long long last = (start + static_cast<off_t>(length) - 1) / eraseSize;
    std::istringstream in(list);
    std::string item;
    while (in >> item) {
        char *end = nullptr;
        const long long offset = std::strtoll(item.c_str(), &end, 0);
        // strtoll with base 0 accepts decimal, 0x hex and leading-0 octal. An item with trailing
        // characters or a negative value is skipped with a warning.
        if (!end || *end != '\0' || offset < 0) {
            std::fprintf(stderr, "warning: board.conf: \"%s\" in %s is no device offset\n", item.c_str(), key);
            continue;
        }
        const long long block = offset / eraseSize;
        if (block >= first && block <= last)
            return true;
    }
    return false;
}

off_t fileSize(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return -1;
    return st.st_size;
}

int getInfo(int fd, mtd_info_user *info, const BoardConfig *config)
{
    // A nonzero env.failgetinfo fails the request before info is touched.
    if (config && config->intValue("env.failgetinfo", 0) != 0)
        return -EIO;
    const off_t size = fileSize(fd);
    if (size < 0)
        return -errno;
    const long long eraseSize = eraseSizeOf(config);
    std::memset(info, 0, sizeof(*info));
    info->type = MTD_NANDFLASH;
    info->flags = MTD_CAP_NANDFLASH;
    info->size = static_cast<__u32>(size);
    info->erasesize = static_cast<__u32>(eraseSize);
    // The page size is 2048 bytes, or the erase size when that is smaller.
    info->writesize = static_cast<__u32>(std::min(2048LL, eraseSize));
    info->oobsize = 64;
    return 0;
}

int erase(int fd, const erase_info_user *range, const BoardConfig *config)
{
    const long long eraseSize = eraseSizeOf(config);
    const off_t size = fileSize(fd);
    if (size < 0)
        return -errno;
    const long long start = range->start;
    const long long length = range->length;
    // The range must be non-empty, block-aligned and inside the file. One failing block rejects
    // the whole request before anything is erased.
    if (length == 0 || start % eraseSize != 0 || length % eraseSize != 0 || start + length > size)
        return -EINVAL;
    if (hitsFailingBlock(config, "env.failerase", start, length))
        return -EIO;
    // Erased flash reads as 0xFF bytes.
    const std::vector<char> erased(eraseSize, static_cast<char>(0xFF));
    for (long long at = start; at < start + length; at += eraseSize) {
        // Stuck blocks are skipped but the erase still succeeds, so they keep their old contents.
        if (hitsFailingBlock(config, "env.stuck", at, eraseSize))
            continue;
        if (::pwrite(fd, erased.data(), erased.size(), at) != static_cast<ssize_t>(erased.size()))
            return -EIO;
    }
    return 0;
}

// Writes `count` bytes at `offset`, leaving the blocks that the knob
// env.stuck lists as they are while reporting them as written.
ssize_t writeAroundStuckBlocks(int fd, const char *buf, size_t count, off_t offset, const BoardConfig *config)
{
    const long long eraseSize = eraseSizeOf(config);
    size_t done = 0;
    while (done < count) {
        const off_t at = offset + static_cast<off_t>(done);
        // Each piece ends at the next block boundary, so the stuck test covers exactly one block.
        // Example: with 0x20000 blocks, offset 0x1FF00 and count 0x200 split into two pieces of
        // 0x100.
        const size_t piece = std::min<size_t>(count - done, eraseSize - at % eraseSize);
        if (!hitsFailingBlock(config, "env.stuck", at, piece)) {
            const ssize_t n = ::pwrite(fd, buf + done, piece, at);
            if (n < 0)
                return done > 0 ? static_cast<ssize_t>(done) : -errno;
            if (static_cast<size_t>(n) < piece)
                return static_cast<ssize_t>(done + n);
        }
        done += piece;
    }
    return static_cast<ssize_t>(done);
}

} // namespace

SimNand::SimNand(SimBoard &board)
    : SimDevice(board)
{
}

SimNand::~SimNand()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string SimNand::file() const
{
    return SystemPath::resolveBelow(board().dir(), "/dev/environment");
}

int SimNand::open(int)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Later opens share the first descriptor; the flags argument is ignored.
    if (m_openCount > 0) {
        ++m_openCount;
        return 0;
    }
    board().makeDir("dev");
    const std::string path = file();
    // An empty path from resolveBelow is reported as ELOOP.
    if (path.empty())
        return -ELOOP; // the mapping refused it
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        // A fresh board: flash that was never written reads as zeros here.
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 && ::ftruncate(fd, defaultSize) != 0) {
            const int error = errno;
            ::close(fd);
            return -error;
        }
    }
    if (fd < 0)
        return -errno;
    m_fd = fd;
    m_openCount = 1;
    return 0;
}

void SimNand::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The descriptor is closed only when the last open is released; closing more often than
    // opening has no effect.
    if (m_openCount > 0 && --m_openCount == 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

ssize_t SimNand::read(void *buf, size_t count, off_t offset)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_fd < 0)
        return -EBADF;
    // A range that touches any listed block fails as a whole, before any byte is read.
    if (hitsFailingBlock(&board().config(), "env.failread", offset, count))
        return -EIO;
    ssize_t n = ::pread(m_fd, buf, count, offset);
    return n < 0 ? -errno : n;
}

ssize_t SimNand::write(const void *buf, size_t count, off_t offset)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_fd < 0)
        return -EBADF;
    // Flash does not grow: a write stops at the end of the device.
    const off_t end = fileSize(m_fd);
    // Example: with a file of 0x40000 bytes, a write of 0x200 bytes at 0x3FF00 is cut to 0x100,
    // and 0x100 is returned.
    if (offset >= end)
        return count == 0 ? 0 : -ENOSPC;
    count = std::min<size_t>(count, end - offset);
    if (hitsFailingBlock(&board().config(), "env.failwrite", offset, count))
        return -EIO;
    return writeAroundStuckBlocks(m_fd, static_cast<const char *>(buf), count, offset, &board().config());
}

off_t SimNand::size() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fd < 0 ? -1 : fileSize(m_fd);
}

int SimNand::ioctl(unsigned long request, void *arg)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_fd < 0)
        return -EBADF;
    const int rc = fileIoctl(m_fd, request, arg, &board().config());
    // Erases are recorded only on success, one entry per block start, in call order and with
    // repeats kept.
    if (rc == 0 && request == MEMERASE) {
        const erase_info_user *range = static_cast<const erase_info_user *>(arg);
        const long long eraseSize = eraseSizeOf(&board().config());
        for (long long at = range->start; at < static_cast<long long>(range->start) + range->length; at += eraseSize)
            m_erased.push_back(at);
    }
    return rc;
}

std::vector<off_t> SimNand::erasedBlocks() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_erased;
}

bool SimNand::isMtdRequest(unsigned long request)
{
    return request == MEMGETINFO || request == MEMERASE;
}

int SimNand::fileIoctl(int fd, unsigned long request, void *arg, const BoardConfig *config)
{
    // Requests other than MEMGETINFO and MEMERASE get ENOTTY, and a null argument gets EFAULT.
    if (!isMtdRequest(request))
        return -ENOTTY;
    if (!arg)
        return -EFAULT;
    if (request == MEMGETINFO)
        return getInfo(fd, static_cast<mtd_info_user *>(arg), config);
    return erase(fd, static_cast<const erase_info_user *>(arg), config);
}
