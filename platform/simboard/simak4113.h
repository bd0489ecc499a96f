#ifndef PLATFORM_SIMBOARD_SIMAK4113_H
#define PLATFORM_SIMBOARD_SIMAK4113_H

#include "platform/boardinterface/akminterface.h"
#include "platform/simboard/simdevice.h"

#include <cstdint>
#include <mutex>

// /dev/spi_akm4113: the SPI link to the three AK4113 digital audio
// receivers. Request 1101 carries one two-byte transfer to the receiver
// chosen by its chip select: {register | 0x20, value} writes, {register, x}
// reads the register into the second received byte. Status registers 7 and 8
// follow the knobs akm.lock and akm.samplerate; registers 10 to 14 hold the
// channel-status bytes.
class SimAk4113 : public SimDevice
{
public:
    static constexpr int Registers = AkmRegisterMask + 1;

    explicit SimAk4113(SimBoard &board);

    int open(int flags) override;
    int ioctl(unsigned long request, void *arg) override;

    uint8_t reg(int receiver, int index) const;
    void setReg(int receiver, int index, uint8_t value);
    int writes(int receiver) const;
    // A register whose every access fails (-1: none), besides the knob
    // akm.fail.request.
    void setFailingRegister(int index);

    static uint8_t rateCode(long long sampleRate);

private:
    uint8_t statusRegister(int receiver, int index) const;

    mutable std::mutex m_mutex;
    uint8_t m_registers[AkmReceivers][Registers] = {};
    int m_writes[AkmReceivers] = {};
    int m_failingRegister = -1;
    bool m_statusSet[AkmReceivers][2] = {}; // registers 7 and 8 set by a test
};

#endif
