#include "platform/devicefile.h"

#include "platform/systempath.h"

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#if INSTRUMENTS_SIMULATED_BOARD

#include "platform/simboard/simboard.h"
#include "platform/simboard/simdevice.h"
#include "platform/simboard/simnand.h"

namespace {

// Simulated descriptors live far above anything the kernel hands out, so
// the two kinds can never be confused.
const int firstSimulatedFd = 1 << 24;

// An open file or a mapping remembers its board: once that board is dropped
// (SimBoard::reset, another INSTRUMENTS_SIMBOARD) its devices are gone, and
// the descriptor answers EBADF instead of reaching freed memory.
struct OpenFile
{
    SimDevice *device;
    off_t position;
    unsigned long board;
};

struct Mapping
{
    SimDevice *device;
    unsigned long board;
};

std::mutex tableMutex;
std::map<int, OpenFile> openFiles;
std::map<void *, Mapping> mappings;
int nextFd = firstSimulatedFd;

bool lookup(int fd, OpenFile **file)
{
    auto it = openFiles.find(fd);
    if (it == openFiles.end() || it->second.board != SimBoard::currentSerial())
        return false;
    *file = &it->second;
    return true;
}

// The simulated device that `mapped`, a path already resolved below the
// board folder, names on `board`: "/dev//gpio", "/dev/./gpio" or a link to a
// device file find the device as the plain path does.
SimDevice *deviceFor(SimBoard *board, const std::string &mapped)
{
    const std::string &dir = board->dir();
    if (mapped.compare(0, dir.size(), dir) != 0 || mapped.size() <= dir.size() || mapped[dir.size()] != '/')
        return nullptr;
    return board->device(mapped.substr(dir.size()));
}

bool isRegularFile(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

template <typename T> T fail(int error, T value)
{
    errno = error;
    return value;
}

template <typename T> T result(T value)
{
    if (value < 0) {
        errno = static_cast<int>(-value);
        return -1;
    }
    return value;
}

} // namespace

bool DeviceFile::isSimulated(int fd)
{
    return fd >= firstSimulatedFd;
}

int DeviceFile::open(const char *path, int flags, mode_t mode)
{
    if (!path)
        return fail(EFAULT, -1);
    const std::string mapped = SystemPath::map(path);
    // A path the mapping refused never reaches the kernel, which would follow
    // the links the mapping could not.
    if (mapped.empty() && *path)
        return fail(ELOOP, -1);
    if (SimBoard *board = SimBoard::instance()) {
        if (SimDevice *device = path[0] == '/' ? deviceFor(board, mapped) : nullptr) {
            int rc = device->open(flags);
            if (rc < 0)
                return fail(-rc, -1);
            std::lock_guard<std::mutex> lock(tableMutex);
            int fd = nextFd++;
            openFiles[fd] = OpenFile{device, 0, board->serial()};
            return fd;
        }
    }
    return ::open(mapped.c_str(), flags, mode);
}

int DeviceFile::close(int fd)
{
    if (!isSimulated(fd))
        return ::close(fd);
    SimDevice *device = nullptr;
    {
        std::lock_guard<std::mutex> lock(tableMutex);
        auto it = openFiles.find(fd);
        if (it == openFiles.end())
            return fail(EBADF, -1);
        // A descriptor of a dropped board closes without its device.
        if (it->second.board == SimBoard::currentSerial())
            device = it->second.device;
        openFiles.erase(it);
    }
    if (device)
        device->close();
    return 0;
}

namespace {

// Devices are called outside the table lock: a read may block (touch input,
// serial line, the signal-processor fetch) while other threads go on.
bool deviceOf(int fd, SimDevice **device, off_t *position)
{
    std::lock_guard<std::mutex> lock(tableMutex);
    OpenFile *file;
    if (!lookup(fd, &file))
        return false;
    *device = file->device;
    *position = file->position;
    return true;
}

void advance(int fd, ssize_t n)
{
    if (n <= 0)
        return;
    std::lock_guard<std::mutex> lock(tableMutex);
    OpenFile *file;
    if (lookup(fd, &file))
        file->position += n;
}

} // namespace

namespace {

// One read or write on a simulated device: at `offset` when one is given
// (pread, pwrite), else at the descriptor's position, which then moves on.
template <typename Transfer>
ssize_t simulatedTransfer(int fd, const off_t *offset, Transfer transfer)
{
    SimDevice *device;
    off_t position;
    if (!deviceOf(fd, &device, &position))
        return fail(EBADF, ssize_t(-1));
    if (offset && *offset < 0)
        return fail(EINVAL, ssize_t(-1));
    const ssize_t n = transfer(device, offset ? *offset : position);
    if (!offset)
        advance(fd, n);
    return result(n);
}

} // namespace

ssize_t DeviceFile::read(int fd, void *buf, size_t count)
{
    if (!isSimulated(fd))
        return ::read(fd, buf, count);
    return simulatedTransfer(fd, nullptr,
                             [&](SimDevice *device, off_t at) { return device->read(buf, count, at); });
}

ssize_t DeviceFile::write(int fd, const void *buf, size_t count)
{
    if (!isSimulated(fd))
        return ::write(fd, buf, count);
    return simulatedTransfer(fd, nullptr,
                             [&](SimDevice *device, off_t at) { return device->write(buf, count, at); });
}

ssize_t DeviceFile::pread(int fd, void *buf, size_t count, off_t offset)
{
    if (!isSimulated(fd))
        return ::pread(fd, buf, count, offset);
    return simulatedTransfer(fd, &offset,
                             [&](SimDevice *device, off_t at) { return device->read(buf, count, at); });
}

ssize_t DeviceFile::pwrite(int fd, const void *buf, size_t count, off_t offset)
{
    if (!isSimulated(fd))
        return ::pwrite(fd, buf, count, offset);
    return simulatedTransfer(fd, &offset,
                             [&](SimDevice *device, off_t at) { return device->write(buf, count, at); });
}

off_t DeviceFile::lseek(int fd, off_t offset, int whence)
{
    if (!isSimulated(fd))
        return ::lseek(fd, offset, whence);
    std::lock_guard<std::mutex> lock(tableMutex);
    OpenFile *file;
    if (!lookup(fd, &file))
        return fail(EBADF, off_t(-1));
    off_t base = 0;
    switch (whence) {
    case SEEK_SET:
        base = 0;
        break;
    case SEEK_CUR:
        base = file->position;
        break;
    case SEEK_END:
        base = file->device->size();
        if (base < 0)
            return fail(ESPIPE, off_t(-1));
        break;
    default:
        return fail(EINVAL, off_t(-1));
    }
    if (base + offset < 0)
        return fail(EINVAL, off_t(-1));
    file->position = base + offset;
    return file->position;
}

int DeviceFile::ioctl(int fd, unsigned long request, void *arg)
{
    if (!isSimulated(fd)) {
        // A regular file opened as the boot-environment flash: the two
        // memory-technology-device requests are emulated on it, with the
        // simulated board's knobs when there is a board.
        if (SimNand::isMtdRequest(request) && isRegularFile(fd)) {
            SimBoard *board = SimBoard::instance();
            return result(SimNand::fileIoctl(fd, request, arg, board ? &board->config() : nullptr));
        }
        return ::ioctl(fd, request, arg);
    }
    SimDevice *device;
    off_t position;
    if (!deviceOf(fd, &device, &position))
        return fail(EBADF, -1);
    return result(device->ioctl(request, arg));
}

int DeviceFile::ioctl(int fd, unsigned long request, unsigned long arg)
{
    return ioctl(fd, request, reinterpret_cast<void *>(arg));
}

void *DeviceFile::mmap(void *addr, size_t length, int prot, int flags, int fd, off_t offset)
{
    if (!isSimulated(fd))
        return ::mmap(addr, length, prot, flags, fd, offset);
    std::lock_guard<std::mutex> lock(tableMutex);
    OpenFile *file;
    if (!lookup(fd, &file))
        return fail(EBADF, MAP_FAILED);
    void *p = file->device->mmap(length, offset);
    if (!p)
        return MAP_FAILED;
    mappings[p] = Mapping{file->device, file->board};
    return p;
}

int DeviceFile::munmap(void *addr, size_t length)
{
    SimDevice *device = nullptr;
    {
        std::lock_guard<std::mutex> lock(tableMutex);
        auto it = mappings.find(addr);
        if (it == mappings.end())
            return ::munmap(addr, length);
        const bool live = it->second.board == SimBoard::currentSerial();
        device = it->second.device;
        mappings.erase(it);
        // The memory of a dropped board's device went with the device.
        if (!live)
            return 0;
    }
    return result(device->munmap(addr, length));
}

#else

// The unit's own build has no simulated board: every call is the system
// call on the mapped path or the descriptor.

bool DeviceFile::isSimulated(int)
{
    return false;
}

int DeviceFile::open(const char *path, int flags, mode_t mode)
{
    if (!path) {
        errno = EFAULT;
        return -1;
    }
    const std::string mapped = SystemPath::map(path);
    if (mapped.empty() && *path) {
        errno = ELOOP;
        return -1;
    }
    return ::open(mapped.c_str(), flags, mode);
}

int DeviceFile::close(int fd)
{
    return ::close(fd);
}

ssize_t DeviceFile::read(int fd, void *buf, size_t count)
{
    return ::read(fd, buf, count);
}

ssize_t DeviceFile::write(int fd, const void *buf, size_t count)
{
    return ::write(fd, buf, count);
}

ssize_t DeviceFile::pread(int fd, void *buf, size_t count, off_t offset)
{
    return ::pread(fd, buf, count, offset);
}

ssize_t DeviceFile::pwrite(int fd, const void *buf, size_t count, off_t offset)
{
    return ::pwrite(fd, buf, count, offset);
}

off_t DeviceFile::lseek(int fd, off_t offset, int whence)
{
    return ::lseek(fd, offset, whence);
}

int DeviceFile::ioctl(int fd, unsigned long request, void *arg)
{
    return ::ioctl(fd, request, arg);
}

int DeviceFile::ioctl(int fd, unsigned long request, unsigned long arg)
{
    return ::ioctl(fd, request, arg);
}

void *DeviceFile::mmap(void *addr, size_t length, int prot, int flags, int fd, off_t offset)
{
    return ::mmap(addr, length, prot, flags, fd, offset);
}

int DeviceFile::munmap(void *addr, size_t length)
{
    return ::munmap(addr, length);
}

#endif
