#ifndef UTILITY_CRC8_H
#define UTILITY_CRC8_H

#include <cstddef>
#include <cstdint>

// CRC-8 of the SMBus packet error code: polynomial 0x07, MSB first, no
// reflection, no final XOR.
uint8_t crc8Update(uint8_t crc, uint8_t byte);
uint8_t crc8(const uint8_t *data, size_t length);

#endif
