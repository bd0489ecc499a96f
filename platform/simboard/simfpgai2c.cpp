#include "platform/simboard/simfpgai2c.h"

#include "platform/boardinterface/fpgainterface.h"
#include "platform/boardinterface/i2cinterface.h"
#include "platform/simboard/boardconfig.h"

#include <algorithm>
#include <cerrno>
#include <string>

namespace {

uint32_t bigEndian32(const uint8_t *p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void appendBigEndian32(std::vector<uint8_t> &out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(v >> shift));
}

void putBigEndian16(std::vector<uint8_t> &out, int offset, long long v)
{
    out[size_t(offset)] = uint8_t(v >> 8);
    out[size_t(offset) + 1] = uint8_t(v);
}

} // namespace

// Routing starts as all 0xFF and the other tables as zeros. Their sizes are fixed here, and a
// write must match them exactly.
SimFpgaI2c::SimFpgaI2c(const BoardConfig &config, int address)
    : m_config(config)
    , m_address(address)
    , m_routing(CycloneRoutingSize, 0xFF)
    , m_aesStatus(CycloneAesStatusSize, 0)
    , m_outputSelection(CycloneDspOutputSelectionSize, 0)
    , m_adcGains(CycloneAdcGainsSize, 0)
    , m_statusMemory(CycloneStatusMemorySize, 0)
{
    // Knob values are read only here, so later knob changes do not reach the status memory.
    fillStatusMemory();
}

// What the receivers report of healthy locked inputs: per channel locked
// (0x01) with signal (0x02) and right parity (0x10), channel-status byte 0
// professional at 48 kHz; per input pair in phase (256) and the counter of
// its sample rate. Without lock all stays 0. The knobs name what differs.
void SimFpgaI2c::fillStatusMemory()
{
    const bool locked = m_config.intValue("fpga.lock", 1) != 0;
    for (int c = 0; c < CycloneChannels; ++c) {
        const std::string n = std::to_string(c);
        m_statusMemory[CycloneReceiverStatusOffset + c] =
            uint8_t(m_config.intValue("fpga.receiver." + n, locked ? 0x13 : 0));
        if (locked)
            m_statusMemory[CycloneChannelStatusBlockSize * c] = 0x85;
    }
    if (!locked)
        return;
    // A per-pair knob overrides the global rate. A non-positive rate leaves the counter 0, and a
    // counter above 16 bits is capped at 0xFFFF.
    const long long rate = m_config.intValue("fpga.samplerate", 48000);
    for (int k = 0; k < CycloneInputPairs; ++k) {
        const std::string n = std::to_string(k);
        const long long inputRate = m_config.intValue("fpga.inputrate." + n, rate);
        const long long counter = inputRate > 0 ? CycloneCounterClock / inputRate : 0;
        putBigEndian16(m_statusMemory, CycloneFrequencyOffset + 2 * k,
                       std::min<long long>(counter, 0xFFFF));
        putBigEndian16(m_statusMemory, CyclonePhaseOffset + 2 * k,
                       m_config.intValue("fpga.phase." + n, 256));
    }
}

uint8_t SimFpgaI2c::crc8(uint8_t crc, uint8_t byte)
{
    // This is the SMBus PEC CRC-8, with polynomial x^8+x^2+x+1, taken one byte at a time, MSB
    // first.
    crc ^= byte;
    for (int i = 0; i < 8; ++i)
        crc = (crc & 0x80) ? uint8_t((crc << 1) ^ 0x07) : uint8_t(crc << 1);
    return crc;
}

int SimFpgaI2c::write(const uint8_t *data, size_t length)
{
    if (length == 0)
        return -EINVAL;
    if (length == 1) {
        m_selected = data[0];
        return 0;
    }
    const int n = data[1];
    // The PEC starts with the address byte in write direction, followed by every frame byte except
    // the PEC itself.
    uint8_t crc = crc8(0, uint8_t(m_address << 1));
    for (size_t i = 0; i + 1 < length; ++i)
        crc = crc8(crc, data[i]);
    // The frame is command, count, n data bytes and PEC. For example, n=4 requires length 7. Only
    // length and PEC mismatches are counted as rejected.
    if (length != size_t(n) + 3 || crc != data[length - 1]) {
        ++m_rejected;
        return -EIO;
    }
    // Any other address, including the secondary one, accepts no command writes. Even so, a
    // one-byte selection is still stored.
    if (m_address != CycloneAddress)
        return -EIO;
    return command(data[0], data + 2, n);
}

int SimFpgaI2c::command(uint8_t number, const uint8_t *data, int n)
{
    // Each table accepts only a payload of exactly its current size, and a short or long one
    // leaves it unchanged.
    auto store = [&](std::vector<uint8_t> &target) {
        if (n != int(target.size()))
            return -EINVAL;
        target.assign(data, data + n);
        return 0;
    };
    switch (number) {
    case CycloneControlCommand:
        if (n != CycloneWordSize)
            return -EINVAL;
        m_controlWord = bigEndian32(data);
        return 0;
    case CycloneRoutingCommand:
        return store(m_routing);
    case CycloneAesStatusCommand:
        return store(m_aesStatus);
    case CycloneDspOutputSelectionCommand:
        return store(m_outputSelection);
    case CycloneAdcGainsCommand:
        return store(m_adcGains);
    case CycloneStatusMemoryPositionCommand:
        if (n != CycloneStatusMemoryPositionSize)
            return -EINVAL;
        // The position is given in units of CycloneStatusMemoryPositionUnit, and the second byte
        // sets how many bytes a read returns.
        m_statusPosition = data[0] * CycloneStatusMemoryPositionUnit;
        m_statusLength = data[1];
        return 0;
    case CycloneSecondControlCommand:
        if (n != CycloneWordSize)
            return -EINVAL;
        m_secondControlWord = bigEndian32(data);
        return 0;
    case CycloneSdiSetupCommand:
        // The SDI setup takes any length and replaces what was stored before.
        m_sdiSetup.assign(data, data + n);
        return 0;
    default:
        return -EIO;
    }
}

uint32_t SimFpgaI2c::statusWord() const
{
    if (m_address == CycloneSecondAddress)
        return static_cast<uint32_t>(m_config.intValue("fpga.sdistatus", 0x83C0));
    // The rate is kept to 18 bits and lock is set in bit 18. For example, 48000 locked gives
    // 0x0004BB80.
    uint32_t word = static_cast<uint32_t>(m_config.intValue("fpga.samplerate", 48000)) & 0x3FFFF;
    if (m_config.intValue("fpga.lock", 1) != 0)
        word |= 1u << 18;
    return word;
}

std::vector<uint8_t> SimFpgaI2c::answer(uint8_t number) const
{
    std::vector<uint8_t> data;
    switch (number) {
    case CycloneStatusCommand:
        appendBigEndian32(data, statusWord());
        break;
    case CycloneRoutingCommand:
        if (m_address == CycloneAddress) {
            data = m_routing;
            // The injected fault inverts one entry of the returned copy, so the stored table is
            // never altered.
            if (m_routingFault >= 0 && m_routingFault < CycloneRoutingSize)
                data[m_routingFault] ^= 0xFF;
        }
        break;
    case CycloneStatusMemoryReadCommand:
        if (m_address == CycloneAddress) {
            for (int i = 0; i < m_statusLength; ++i)
                data.push_back(m_statusMemory[(m_statusPosition + i) % CycloneStatusMemorySize]);
        }
        break;
    default:
        break;
    }
    return data;
}

int SimFpgaI2c::read(uint8_t *data, size_t length)
{
    // Without a prior one-byte selection, or when the selected command has no answer here, the
    // read is not acknowledged.
    if (m_selected < 0)
        return -EIO;
    const std::vector<uint8_t> payload = answer(uint8_t(m_selected));
    if (payload.empty())
        return -EIO;
    // The reply PEC covers the address byte in write direction, the command, the address byte in
    // read direction, the count and the data, in that order.
    uint8_t crc = crc8(0, uint8_t(m_address << 1));
    crc = crc8(crc, uint8_t(m_selected));
    crc = crc8(crc, uint8_t(m_address << 1 | 1));
    std::vector<uint8_t> frame;
    frame.push_back(uint8_t(payload.size()));
    frame.insert(frame.end(), payload.begin(), payload.end());
    for (uint8_t b : frame)
        crc = crc8(crc, b);
    if (m_config.intValue("fpga.fail.checksum") != 0)
        crc ^= 0x5A;
    frame.push_back(crc);
    for (size_t i = 0; i < length; ++i)
        data[i] = i < frame.size() ? frame[i] : 0xFF;
    return 0;
}
