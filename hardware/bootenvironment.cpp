#include "hardware/bootenvironment.h"

#include "platform/devicefile.h"
#include "platform/filelock.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/ioctl.h>

#include <mtd/mtd-user.h>

namespace {

constexpr std::array<uint32_t, 256> makeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> crcTable = makeCrcTable();

uint32_t storedCrc(const unsigned char *copy)
{
    return uint32_t(copy[0]) | uint32_t(copy[1]) << 8 | uint32_t(copy[2]) << 16
        | uint32_t(copy[3]) << 24;
}

void storeCrc(unsigned char *copy, uint32_t crc)
{
    for (int i = 0; i < 4; ++i)
        copy[i] = static_cast<unsigned char>(crc >> (8 * i));
}

const int serialIndex = 4;

int otherCopy(int copy)
{
    return copy == 1 ? 2 : 1;
}

} // namespace

BootEnvironment::BootEnvironment(const std::string &devicePath)
    : m_devicePath(devicePath)
{
}

BootEnvironment::~BootEnvironment()
{
    close();
}

uint32_t BootEnvironment::crc32(uint32_t crc, const unsigned char *data, size_t length)
{
    crc = ~crc;
    for (size_t i = 0; i < length; ++i)
        crc = crcTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

bool BootEnvironment::isCopyValid(const unsigned char *copy)
{
    return storedCrc(copy) == crc32(0, copy + HeaderSize, DataSize);
}

int BootEnvironment::chooseCopy(bool valid1, int serial1, bool valid2, int serial2)
{
    if (!valid1)
        return valid2 ? 2 : 1;
    if (!valid2)
        return 1;
    // Both valid: the newer one, where 0 follows 255.
    if (serial1 == 255 && serial2 == 0)
        return 2;
    if (serial2 == 255 && serial1 == 0)
        return 1;
    return serial1 < serial2 ? 2 : 1;
}

// Both copies as read from the device, and the one to load.
struct BootEnvironment::Copies
{
    std::unique_ptr<unsigned char[]> copy[2];
    bool valid[2] = {false, false};
    int serial[2] = {0, 0};
    int chosen = 1;
};

int BootEnvironment::nandInit()
{
    close();
    m_fd = DeviceFile::open(m_devicePath.c_str(), O_RDWR);
    if (m_fd < 0) {
        reportDeviceError(DeviceError::Open);
        return -1;
    }
    mtd_info_user info{};
    if (DeviceFile::ioctl(m_fd, MEMGETINFO, &info) < 0) {
        int error = errno;
        close();
        errno = error;
        reportDeviceError(DeviceError::GetInfo);
        return -1;
    }
    m_eraseSize = info.erasesize;
    // A copy must be a whole number of erase blocks.
    if (m_eraseSize == 0 || CopySize % m_eraseSize != 0) {
        close();
        reportDeviceError(DeviceError::EraseSize);
        return -1;
    }
    return 0;
}

void BootEnvironment::close()
{
    if (m_fd >= 0)
        DeviceFile::close(m_fd);
    m_fd = -1;
}

// One copy from the open device, or null when there is no memory for it.
std::unique_ptr<unsigned char[]> BootEnvironment::readCopy(off_t offset)
{
    std::unique_ptr<unsigned char[]> copy(new (std::nothrow) unsigned char[CopySize]());
    if (!copy)
        return nullptr;
    // A block that cannot be read in full is skipped: the next block lands in
    // its place, as the boot loader reads a copy past bad blocks.
    const unsigned blocks = CopySize / m_eraseSize;
    size_t fill = 0;
    for (unsigned k = 0; k < blocks; ++k) {
        ssize_t n = DeviceFile::pread(m_fd, copy.get() + fill, m_eraseSize,
                                      offset + off_t(k) * m_eraseSize);
        if (n == ssize_t(m_eraseSize))
            fill += m_eraseSize;
    }
    return copy;
}

bool BootEnvironment::readCopies(Copies &copies)
{
    const off_t offsets[2] = {0, SecondCopyOffset};
    for (int n = 0; n < 2; ++n) {
        copies.copy[n] = readCopy(offsets[n]);
        if (!copies.copy[n])
            return false;
        copies.valid[n] = isCopyValid(copies.copy[n].get());
        copies.serial[n] = copies.copy[n][serialIndex];
    }
    copies.chosen = chooseCopy(copies.valid[0], copies.serial[0], copies.valid[1], copies.serial[1]);
    return true;
}

void BootEnvironment::load(Copies &copies)
{
    m_activeCopy = copies.chosen;
    m_buffer = std::move(copies.copy[copies.chosen - 1]);
    // Without a valid copy the strings area holds whatever the flash holds
    // (0xFF when erased): start from an empty list instead.
    if (!copies.valid[0] && !copies.valid[1])
        std::memset(data(), 0, DataSize);
}

int BootEnvironment::init()
{
    if (m_buffer)
        return 0;
    if (nandInit() != 0)
        return -1;
    Copies copies;
    const bool read = readCopies(copies);
    close();
    if (!read)
        return -1;
    reportLoaded(copies.valid[0], copies.valid[1], copies.serial[0], copies.serial[1]);
    load(copies);
    return 0;
}

// The string at `index`; false at the list's end (an empty string) and for
// a string whose NUL lies beyond the strings area.
bool BootEnvironment::entryAt(int index, Entry &entry) const
{
    if (index > LastDataIndex)
        return false;
    const unsigned char *d = data() + index;
    if (*d == 0)
        return false;
    const void *nul = std::memchr(d, 0, LastDataIndex - index + 1);
    if (!nul)
        return false;
    entry.begin = index;
    entry.length = int(static_cast<const unsigned char *>(nul) - d);
    // The name ends at the first "="; a string without one, or with an empty
    // name, is no variable.
    const void *equals = std::memchr(d, '=', entry.length);
    entry.nameLength = equals ? int(static_cast<const unsigned char *>(equals) - d) : 0;
    return true;
}

bool BootEnvironment::isNamed(const Entry &entry, const char *name, size_t nameLength) const
{
    return entry.nameLength > 0 && size_t(entry.nameLength) == nameLength
        && std::memcmp(data() + entry.begin, name, nameLength) == 0;
}

int BootEnvironment::find(const char *name) const
{
    const size_t nameLength = std::strlen(name);
    Entry entry;
    for (int i = 0; entryAt(i, entry); i = entry.next()) {
        if (isNamed(entry, name, nameLength))
            return i;
    }
    return -1;
}

// The index of the empty string that ends the list (0 for an empty list),
// or -1 when the strings area holds no list end.
int BootEnvironment::listEnd() const
{
    Entry entry;
    int i = 0;
    while (entryAt(i, entry))
        i = entry.next();
    return i <= LastDataIndex && data()[i] == 0 ? i : -1;
}

// The bytes that the variables not named `name` take, with their NULs.
size_t BootEnvironment::keptLength(const char *name) const
{
    const size_t nameLength = std::strlen(name);
    size_t kept = 0;
    Entry entry;
    for (int i = 0; entryAt(i, entry); i = entry.next()) {
        if (entry.nameLength > 0 && !isNamed(entry, name, nameLength))
            kept += entry.length + 1;
    }
    return kept;
}

// Rewrites the list without the strings of `name` and without the strings
// that are no variables; every byte after the list becomes 0.
void BootEnvironment::compact(const char *name)
{
    const size_t nameLength = std::strlen(name);
    unsigned char *d = data();
    int kept = 0;
    Entry entry;
    // A string only ever moves towards the start, behind the one read next.
    for (int i = 0; entryAt(i, entry); i = entry.next()) {
        if (entry.nameLength > 0 && !isNamed(entry, name, nameLength)) {
            std::memmove(d + kept, d + entry.begin, entry.length + 1);
            kept += entry.length + 1;
        }
    }
    std::memset(d + kept, 0, DataSize - kept);
}

const char *BootEnvironment::get(const char *name) const
{
    if (!m_buffer)
        return nullptr;
    const int i = find(name);
    if (i < 0)
        return nullptr;
    return reinterpret_cast<const char *>(data()) + i + std::strlen(name) + 1;
}

void BootEnvironment::removeFromList(const char *name)
{
    if (find(name) >= 0 && listEnd() >= 0)
        compact(name);
}

bool BootEnvironment::setInList(const char *name, const char *value)
{
    if (listEnd() < 0)
        return false;
    const size_t nameLength = std::strlen(name);
    const size_t valueLength = std::strlen(value);
    // The new string goes after the variables that stay; it must fit, with
    // the empty string that ends the list, before anything is removed.
    const size_t at = keptLength(name);
    if (at + nameLength + valueLength + 3 > size_t(DataSize))
        return false;
    compact(name);
    char *d = reinterpret_cast<char *>(data());
    std::memcpy(d + at, name, nameLength);
    d[at + nameLength] = '=';
    std::memcpy(d + at + nameLength + 1, value, valueLength);
    return true;
}

// Remembers a change for the next save; a later change of a name replaces an
// earlier one. A null value removes the name.
void BootEnvironment::keepChange(const char *name, const char *value)
{
    for (auto it = m_changes.begin(); it != m_changes.end(); ++it) {
        if (it->name == name) {
            m_changes.erase(it);
            break;
        }
    }
    m_changes.push_back(Change{name, value ? value : "", value == nullptr});
}

void BootEnvironment::remove(const char *name)
{
    if (!m_buffer)
        return;
    removeFromList(name);
    keepChange(name, nullptr);
}

bool BootEnvironment::set(const char *name, const char *value)
{
    if (!m_buffer)
        return false;
    // An empty name or one holding "=" would hide or alias other variables.
    if (*name == 0 || std::strchr(name, '='))
        return false;
    if (!setInList(name, value))
        return false;
    keepChange(name, value);
    return true;
}

bool BootEnvironment::eraseBlock(off_t at)
{
    erase_info_user erase{uint32_t(at), m_eraseSize};
    return DeviceFile::ioctl(m_fd, MEMERASE, &erase) == 0;
}

bool BootEnvironment::writeCopy(off_t offset)
{
    // A block whose erase or write fails is skipped and (unless a subclass
    // keeps every piece in its own block) its piece goes to the next block,
    // the same way readCopy() skips unreadable blocks.
    const unsigned blocks = CopySize / m_eraseSize;
    size_t written = 0;
    for (unsigned k = 0; k < blocks && written < size_t(CopySize); ++k) {
        const off_t at = offset + off_t(k) * m_eraseSize;
        if (!eraseBlock(at)) {
            reportEraseError();
            continue;
        }
        const size_t piece = movesSkippedPieces() ? written : size_t(k) * m_eraseSize;
        if (DeviceFile::pwrite(m_fd, m_buffer.get() + piece, m_eraseSize, at)
            == ssize_t(m_eraseSize))
            written += m_eraseSize;
        else
            reportWriteError();
    }
    return written == size_t(CopySize);
}

// Whether every block of the copy at `offset` reads back in full as written.
bool BootEnvironment::verifyCopy(off_t offset)
{
    std::unique_ptr<unsigned char[]> block(new (std::nothrow) unsigned char[m_eraseSize]);
    const unsigned blocks = CopySize / m_eraseSize;
    bool same = block != nullptr;
    for (unsigned k = 0; same && k < blocks; ++k) {
        const size_t piece = size_t(k) * m_eraseSize;
        same = DeviceFile::pread(m_fd, block.get(), m_eraseSize, offset + off_t(piece)) == ssize_t(m_eraseSize)
            && std::memcmp(block.get(), m_buffer.get() + piece, m_eraseSize) == 0;
    }
    if (!same)
        reportVerifyError();
    return same;
}

bool BootEnvironment::applyChanges()
{
    for (const Change &change : m_changes) {
        if (change.removes) {
            removeFromList(change.name.c_str());
        } else if (!setInList(change.name.c_str(), change.value.c_str())) {
            reportNoRoom();
            return false;
        }
    }
    return true;
}

// The save with the lock held and the device open.
bool BootEnvironment::saveLocked()
{
    // Another writer may have saved since this list was loaded: start from
    // what the flash holds now.
    Copies copies;
    if (!readCopies(copies))
        return false;
    const int loaded = copies.chosen;
    const int loadedSerial = copies.serial[loaded - 1];
    load(copies);
    if (!applyChanges())
        return false;

    // The other copy, so that the loaded one stays until the next save; after
    // a failed save the copy that failed is left alone instead, so the list
    // reaches a good copy. The serial is one above the copy that is not
    // written when that one is valid (it may be a failed copy that still
    // passes its CRC), else one above the loaded copy's.
    const int target = otherCopy(m_failedCopy ? m_failedCopy : loaded);
    const int kept = otherCopy(target);
    const int serial = copies.valid[kept - 1] ? copies.serial[kept - 1] : loadedSerial;
    storeCrc(m_buffer.get(), crc32(0, data(), DataSize));
    m_buffer[serialIndex] = static_cast<unsigned char>(serial + 1);

    const off_t offset = target == 1 ? 0 : SecondCopyOffset;
    if (!writeCopy(offset) || !verifyCopy(offset)) {
        // A copy that failed must never load, even where its blocks happen to
        // pass the CRC: its first block is erased when that still works.
        eraseBlock(offset);
        m_buffer[serialIndex] = static_cast<unsigned char>(loadedSerial);
        m_failedCopy = target;
        return false;
    }
    m_activeCopy = target;
    m_failedCopy = 0;
    m_changes.clear();
    return true;
}

bool BootEnvironment::save()
{
    if (!m_buffer)
        return false;
    reportSaveStart();
    // The lock of the boot loader's environment tools, so that no other
    // writer's save falls between this one's reading and writing.
    FileLock lock(LockFile);
    if (!lock.lock()) {
        reportLockError();
        return false;
    }
    if (nandInit() != 0)
        return false;
    const bool saved = saveLocked();
    close();
    return saved;
}

bool BootEnvironment::saveBoth()
{
    const bool first = save();
    const bool second = save();
    return first && second;
}

void BootEnvironment::printAll() const
{
    if (!m_buffer)
        return;
    const unsigned char *d = data();
    Entry entry;
    for (int i = 0; entryAt(i, entry); i = entry.next()) {
        if (entry.nameLength == 0)
            continue;
        std::fwrite(d + i, 1, entry.length, stdout);
        std::fputc('\n', stdout);
    }
}

void BootEnvironment::reportDeviceError(DeviceError error)
{
    switch (error) {
    case DeviceError::Open:
        std::perror((m_devicePath + " open error").c_str());
        break;
    case DeviceError::GetInfo:
        std::perror("MEMGETINFO error");
        break;
    case DeviceError::EraseSize:
        std::printf("%s: unsupported erase size %u\n", m_devicePath.c_str(), m_eraseSize);
        break;
    }
    std::puts("envNandInit failed");
}

void BootEnvironment::reportLoaded(bool, bool, int, int)
{
}

void BootEnvironment::reportSaveStart()
{
    std::puts("seaving environments");
}

void BootEnvironment::reportLockError()
{
    std::perror((std::string(LockFile) + " lock error").c_str());
}

void BootEnvironment::reportEraseError()
{
    std::puts("erase error, skipping block");
}

void BootEnvironment::reportWriteError()
{
    std::puts("write error, skipping block");
}

void BootEnvironment::reportVerifyError()
{
    std::puts("verify error");
}

void BootEnvironment::reportNoRoom()
{
    std::puts("envSet error");
}

BootEnvironment &bootEnvironment()
{
    static BootEnvironment environment;
    return environment;
}

int envInit()
{
    return bootEnvironment().init();
}

const char *envGet(const char *name)
{
    return bootEnvironment().get(name);
}

bool envSet(const char *name, const char *value)
{
    return bootEnvironment().set(name, value);
}

void envDelete(const char *name)
{
    bootEnvironment().remove(name);
}

bool envSave()
{
    return bootEnvironment().save();
}

bool envSaveBoth()
{
    return bootEnvironment().saveBoth();
}

void envPrintAll()
{
    bootEnvironment().printAll();
}

uint32_t envCrc32(uint32_t crc, const unsigned char *data, size_t length)
{
    return BootEnvironment::crc32(crc, data, length);
}
