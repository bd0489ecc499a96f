/*
 * Emulates the AK4113 receivers behind the SPI device as one register file per receiver, guarded
 * by m_mutex. Tests reach it through reg and setReg; the console side reaches it through ioctl
 * transfers. Status registers 7 and 8 are worked out from knobs on every read until a write
 * through either path marks them in m_statusSet, after which the stored byte is returned. Failures
 * come from the knobs akm.fail.open and akm.fail.request and from setFailingRegister.
 */
#include "platform/simboard/simak4113.h"

#include "platform/simboard/simboard.h"

#include <cerrno>

namespace {

struct RateCode
{
    long long rate;
    uint8_t code;
};

// Input sample rate and the receiver's frequency code (register 8, bits 4-7).
const RateCode rateCodes[] = {
    {44100, 0x0}, {48000, 0x2}, {32000, 0x3}, {22050, 0x4}, {11025, 0x5}, {24000, 0x6},
    {16000, 0x7}, {88200, 0x8}, {8000, 0x9}, {96000, 0xA}, {64000, 0xB}, {176400, 0xC},
    {192000, 0xD},
};

} // namespace

SimAk4113::SimAk4113(SimBoard &board)
    : SimDevice(board)
{
    // Register 10 starts at 0x85 on every receiver.
    for (int r = 0; r < AkmReceivers; ++r)
        m_registers[r][10] = 0x85; // professional use, 48 kHz
}

uint8_t SimAk4113::rateCode(long long sampleRate)
{
    for (const RateCode &c : rateCodes) {
        if (c.rate == sampleRate)
            return c.code;
    }
    // A rate not in the list gives 0x2, the code for 48000: 50000 reads as 0x2.
    return 0x2;
}

int SimAk4113::open(int)
{
    if (board().config().intValue("akm.fail.open") != 0)
        return -ENOENT;
    return 0;
}

// Registers 7 and 8 follow the knobs until a test sets them.
uint8_t SimAk4113::statusRegister(int receiver, int index) const
{
    // The caller holds m_mutex and passes index 7 or 8, which map to slots 0 and 1.
    if (m_statusSet[receiver][index - 7])
        return m_registers[receiver][index];
    const BoardConfig &config = board().config();
    if (index == 7)
        return config.intValue("akm.lock", 1) != 0 ? 0x00 : 0x10;
    // The code goes in the high nibble: 96000 gives 0xA << 4, which is 0xA0.
    return uint8_t(rateCode(config.intValue("akm.samplerate", 48000)) << 4);
}

uint8_t SimAk4113::reg(int receiver, int index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Out-of-range indices wrap modulo the counts instead of being rejected.
    receiver %= AkmReceivers;
    index %= Registers;
    return (index == 7 || index == 8) ? statusRegister(receiver, index) : m_registers[receiver][index];
}

void SimAk4113::setReg(int receiver, int index, uint8_t value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    receiver %= AkmReceivers;
    index %= Registers;
    m_registers[receiver][index] = value;
    if (index == 7 || index == 8)
        m_statusSet[receiver][index - 7] = true;
}

int SimAk4113::writes(int receiver) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Counts only writes made through ioctl; setReg does not add to it.
    return m_writes[receiver % AkmReceivers];
}

void SimAk4113::setFailingRegister(int index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failingRegister = index;
}

int SimAk4113::ioctl(unsigned long request, void *arg)
{
    // The request is checked before the lock is taken, so a malformed transfer changes no state.
    if (request != AkmTransferRequest)
        return -ENOTTY;
    if (!arg)
        return -EFAULT;
    const auto *t = static_cast<const AkmTransfer *>(arg);
    if (t->length != 2 || !t->transmit || !t->receive)
        return -EINVAL;
    if (t->chipSelect < 0 || t->chipSelect >= AkmReceivers)
        return -ENXIO;
    std::lock_guard<std::mutex> lock(m_mutex);
    const int index = t->transmit[0] & AkmRegisterMask;
    // The failure check covers reads and writes alike; akm.fail.request falls back to -1, so when
    // it is unset no register fails.
    if (index == m_failingRegister || index == board().config().intValue("akm.fail.request", -1))
        return -EIO;
    uint8_t *regs = m_registers[t->chipSelect];
    if (t->transmit[0] & AkmWriteFlag) {
        regs[index] = t->transmit[1];
        if (index == 7 || index == 8)
            m_statusSet[t->chipSelect][index - 7] = true;
        ++m_writes[t->chipSelect];
    } else {
        // A read answers in the second received byte; the first is always zeroed.
        t->receive[1] = (index == 7 || index == 8) ? statusRegister(t->chipSelect, index) : regs[index];
    }
    t->receive[0] = 0;
    return 0;
}
