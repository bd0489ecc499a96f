/*
 * CRC-8 over a buffer, one byte at a time from zero; for example, the single byte 0x01 gives 0x07.
 */
#include "utility/crc8.h"

uint8_t crc8Update(uint8_t crc, uint8_t byte)
{
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit)
        crc = (crc & 0x80) ? uint8_t((crc << 1) ^ 0x07) : uint8_t(crc << 1);
    return crc;
}

uint8_t crc8(const uint8_t *data, size_t length)
{
    uint8_t crc = 0;
    for (size_t i = 0; i < length; ++i)
        crc = crc8Update(crc, data[i]);
    return crc;
}
