#ifndef PLATFORM_SIMBOARD_SIMI2CBUS_H
#define PLATFORM_SIMBOARD_SIMI2CBUS_H

#include "platform/simboard/simdevice.h"
#include "platform/simboard/simi2cslave.h"
#include "platform/simboard/simrequestlog.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

class BoardConfig;

// /dev/i2c-0 with the chips on it: the FPGA (0x40, and 0x41 on the SDI
// mainboard), the PCA9554 port expander (0x20), the SE95 temperature sensor
// (0x49) and the FT5x06 touch controller (0x38). I2C_SLAVE selects the chip
// for the following reads and writes; a chip that is absent or told to fail
// does not acknowledge (ENXIO).
// True when the mainboard pins (knobs gpio.92 to gpio.94) make the board
// the SDI mainboard, the one whose FPGA routes the processors' inputs.
bool isSimSdiMainboard(const BoardConfig &config);
// True when the pins make the board the standard mainboard.
bool isSimStandardMainboard(const BoardConfig &config);

class SimI2cBus : public SimDevice
{
public:
    struct Transfer
    {
        int address;
        bool read;
        std::vector<uint8_t> bytes; // written bytes, or the bytes answered
        int result;
    };

    explicit SimI2cBus(SimBoard &board);
    ~SimI2cBus() override;

    int open(int flags) override;
    ssize_t read(void *buf, size_t count, off_t offset) override;
    ssize_t write(const void *buf, size_t count, off_t offset) override;
    int ioctl(unsigned long request, void *arg) override;

    // The chip at `address`, or nullptr; tests cast it to its class.
    SimI2cSlave *slave(int address) const;
    template <typename T> T *slaveAs(int address) const { return dynamic_cast<T *>(slave(address)); }
    // Runs `visit` with the chip at `address` (or nullptr) while no transfer
    // can change it, for devices that read a chip's state from another
    // thread.
    template <typename Visit> void visitSlave(int address, Visit visit) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_slaves.find(address);
        visit(it == m_slaves.end() ? nullptr : it->second.get());
    }
    // Chips that stop acknowledging (in addition to the knob i2c.fail.address).
    void setFailing(int address, bool failing);

    std::vector<Transfer> transfers() const;
    void clearTransfers();

private:
    bool isFailing(int address) const;
    void record(Transfer transfer);

    mutable std::mutex m_mutex;
    std::map<int, std::unique_ptr<SimI2cSlave>> m_slaves;
    std::set<int> m_failing;
    SimRequestLog<Transfer> m_transfers; // the newest, as many as the knob i2c.log says
    int m_address = -1;
};

#endif
