#ifndef HARDWARE_BOOTENVIRONMENT_H
#define HARDWARE_BOOTENVIRONMENT_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

// The NAND boot environment that the boot loader reads too: two copies of
// 0x20000 bytes at device offsets 0 and 0x20000, each
//   bytes 0-3  CRC-32 of bytes 5 to 0x1FFFF, least significant byte first
//   byte 4     serial number, incremented by every save (255 wraps to 0)
//   bytes 5-   NUL-terminated "name=value" strings ended by an empty string
// A save writes the copy that was not loaded, so the last good copy stays.
// Strings that are no variables (no "=", or an empty name) are skipped by
// every reader and dropped when the list is rewritten.
//
// Writers share the environment with other processes (the `bootenv` tool,
// the boot loader's fw_setenv): a save takes their lock file, reads the
// flash again, applies this object's changes since its last save to what it
// finds, writes, and reads the written copy back.
//
// The one definition of this layout and its CRC: `instruments` and the
// `bootenv` tool both link it. Qt-free. Device access goes through
// DeviceFile; the reporting hooks let the tool word its own messages.
class BootEnvironment
{
public:
    static const int CopySize = 0x20000;
    static const int HeaderSize = 5;
    static const int DataSize = CopySize - HeaderSize;
    // The last index of the strings area that any scan may touch.
    static const int LastDataIndex = DataSize - 1;
    static const off_t SecondCopyOffset = 0x20000;
    // The lock file of the boot loader's environment tools.
    static constexpr const char *LockFile = "/var/lock/fw_printenv.lock";

    explicit BootEnvironment(const std::string &devicePath = "/dev/environment");
    virtual ~BootEnvironment();
    BootEnvironment(const BootEnvironment &) = delete;
    BootEnvironment &operator=(const BootEnvironment &) = delete;

    const std::string &devicePath() const { return m_devicePath; }

    // Loads both copies and keeps the valid, newer one; with no valid copy
    // the environment starts as an empty list. 0 (also when already
    // loaded), or -1 when a copy cannot be read (nothing is loaded).
    int init();
    bool isLoaded() const { return m_buffer != nullptr; }
    // 0 nothing loaded, 1 or 2: the copy loaded or saved last.
    int activeCopy() const { return m_activeCopy; }
    // The loaded copy, CopySize bytes (header and strings), or null.
    const unsigned char *buffer() const { return m_buffer.get(); }

    // The value of `name` inside the loaded list, valid until the list
    // changes; null when nothing is loaded or the name is absent.
    const char *get(const char *name) const;
    // Replaces every string of the name by one new string at the end of the
    // list, in memory. False, with the list unchanged, when nothing is
    // loaded, the list has no end, the name is empty or holds "=", or the
    // new pair does not fit.
    bool set(const char *name, const char *value);
    // Removes every string of the name, in memory.
    void remove(const char *name);
    // Under the lock: reads the flash again, applies the changes made since
    // the last save, writes the list to the other copy, reads it back and
    // makes it active. False when nothing is loaded, the lock cannot be
    // taken, a change no longer fits, or the copy could not be written
    // exactly; the copy that failed is then erased where it can be, so it
    // never loads, and the next save writes the good copy instead, with a
    // serial that wins against the failed one.
    bool save();
    // save() twice, so both copies hold the list. False when either failed.
    bool saveBoth();
    // Every variable string as one line on standard output, in list order.
    void printAll() const;

    // Opens the device read-write and reads its erase size: 0 or -1 (after
    // reporting the failure). The descriptor stays open until close().
    int nandInit();
    void close();
    // The erase size read at the last opening of the device.
    unsigned eraseSize() const { return m_eraseSize; }

    // The CRC-32 of IEEE 802.3 and zlib, continued from `crc` (0 to start).
    static uint32_t crc32(uint32_t crc, const unsigned char *data, size_t length);
    // Whether the stored CRC of a CopySize-byte copy matches its strings.
    static bool isCopyValid(const unsigned char *copy);
    // The copy (1 or 2) to load, from each copy's CRC test and serial.
    static int chooseCopy(bool valid1, int serial1, bool valid2, int serial2);

protected:
    enum class DeviceError { Open, GetInfo, EraseSize };

    // The device could not be opened or used; errno is the cause.
    virtual void reportDeviceError(DeviceError error);
    // Both copies were read: their CRC tests and serials.
    virtual void reportLoaded(bool valid1, bool valid2, int serial1, int serial2);
    virtual void reportSaveStart();
    // The lock file could not be taken; errno is the cause.
    virtual void reportLockError();
    virtual void reportEraseError();
    virtual void reportWriteError();
    // The written copy does not read back as it was meant.
    virtual void reportVerifyError();
    // A change made before the save does not fit the list read at the save.
    virtual void reportNoRoom();
    // Whether the piece meant for a block that could not be erased or written
    // goes to the next block (true), or each block takes only its own piece
    // of the copy (false).
    virtual bool movesSkippedPieces() const { return true; }

private:
    struct Copies;
    // One string of the list: `length` bytes from `begin`, then its NUL.
    struct Entry
    {
        int begin = 0;
        int length = 0;
        int nameLength = 0; // 0: not a variable
        int next() const { return begin + length + 1; }
    };
    // A change in memory that the next save applies again to the list it
    // reads from the flash.
    struct Change
    {
        std::string name;
        std::string value;
        bool removes = false;
    };

    std::unique_ptr<unsigned char[]> readCopy(off_t offset);
    bool readCopies(Copies &copies);
    void load(Copies &copies);
    bool saveLocked();
    bool applyChanges();
    void keepChange(const char *name, const char *value);
    bool eraseBlock(off_t at);
    bool writeCopy(off_t offset);
    bool verifyCopy(off_t offset);
    unsigned char *data() const { return m_buffer.get() + HeaderSize; }
    bool entryAt(int index, Entry &entry) const;
    bool isNamed(const Entry &entry, const char *name, size_t nameLength) const;
    int find(const char *name) const;
    int listEnd() const;
    size_t keptLength(const char *name) const;
    void compact(const char *name);
    bool setInList(const char *name, const char *value);
    void removeFromList(const char *name);

    std::string m_devicePath;
    std::unique_ptr<unsigned char[]> m_buffer;
    int m_activeCopy = 0;
    int m_fd = -1;
    unsigned m_eraseSize = 0;
    std::vector<Change> m_changes;
    // The copy the last save could not write, 0 after a save that worked.
    int m_failedCopy = 0;
};

// The process-wide environment of `instruments` on /dev/environment, and its
// operations by the names the rest of the program uses.
BootEnvironment &bootEnvironment();
int envInit();
const char *envGet(const char *name);
bool envSet(const char *name, const char *value);
void envDelete(const char *name);
bool envSave();
bool envSaveBoth();
void envPrintAll();
uint32_t envCrc32(uint32_t crc, const unsigned char *data, size_t length);

#endif
