#ifndef PLATFORM_SIMBOARD_SIMNAND_H
#define PLATFORM_SIMBOARD_SIMNAND_H

#include "platform/simboard/simdevice.h"

#include <mutex>
#include <string>
#include <vector>

class BoardConfig;

// /dev/environment: the NAND flash of the boot environment, a
// memory-technology device kept in the file <dir>/dev/environment (created
// with 0x40000 zero bytes when missing). Positioned reads and writes go to
// the file; MEMGETINFO reports the file's size and the erase size (knob
// env.erasesize); MEMERASE fills whole erase blocks with 0xFF. The knobs
// env.failread, env.failwrite, env.failerase and env.failgetinfo make
// chosen operations fail with EIO so the callers' error paths can be tested;
// env.stuck names worn-out blocks that take erases and writes without an
// error but keep their bytes.
//
// The same two requests work on any regular file a program opens through
// DeviceFile (fileIoctl), so an image file can stand in for the device.
class SimNand : public SimDevice
{
public:
    static constexpr off_t defaultSize = 0x40000;
    static constexpr long long defaultEraseSize = 0x4000;

    explicit SimNand(SimBoard &board);
    ~SimNand() override;

    int open(int flags) override;
    void close() override;
    ssize_t read(void *buf, size_t count, off_t offset) override;
    ssize_t write(const void *buf, size_t count, off_t offset) override;
    off_t size() const override;
    int ioctl(unsigned long request, void *arg) override;

    // The backing file.
    std::string file() const;
    // Device offsets of the blocks erased so far, in order.
    std::vector<off_t> erasedBlocks() const;

    static bool isMtdRequest(unsigned long request);
    // MEMGETINFO or MEMERASE on the regular file `fd`, with the knobs of
    // `config` (nullptr: the defaults). Returns 0 or -errno.
    static int fileIoctl(int fd, unsigned long request, void *arg, const BoardConfig *config);

private:
    mutable std::mutex m_mutex;
    int m_fd = -1;
    int m_openCount = 0;
    std::vector<off_t> m_erased;
};

#endif
