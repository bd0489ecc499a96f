/*
 * A write sets the register pointer from its first byte; a read of register 0 returns the encoded
 * temperature knob, and any other register or byte reads as zero.
 */
#include "platform/simboard/simse95.h"

#include "platform/simboard/boardconfig.h"

#include <cerrno>
#include <algorithm>
#include <cmath>

SimSe95::SimSe95(const BoardConfig &config)
    : m_config(config)
{
}

void SimSe95::encode(double degrees, uint8_t out[2])
{
    // Units of 1/32 degree, clamped to 13 bits: 25.0 gives 800, bytes 25 and 0; -1.0 gives 0x1FE0,
    // bytes 255 and 0.
    long t = std::lround(degrees * 32.0);
    t = std::max(-4096L, std::min(4095L, t));
    const unsigned raw = static_cast<unsigned>(t) & 0x1FFF;
    out[0] = uint8_t(raw >> 5);
    out[1] = uint8_t((raw & 0x1F) << 3);
}

int SimSe95::write(const uint8_t *data, size_t length)
{
    if (length == 0)
        return -EIO;
    m_pointer = data[0];
    return 0;
}

int SimSe95::read(uint8_t *data, size_t length)
{
    uint8_t value[2] = {0, 0};
    if (m_pointer == 0)
        encode(m_config.doubleValue("se95.temperature", 25.0), value);
    for (size_t i = 0; i < length; ++i)
        data[i] = i < 2 ? value[i] : 0;
    return 0;
}
