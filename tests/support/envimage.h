#ifndef TESTS_SUPPORT_ENVIMAGE_H
#define TESTS_SUPPORT_ENVIMAGE_H

#include <cstdint>
#include <string>
#include <vector>

// Boot-environment images built and inspected independently of the store:
// two copies of 0x20000 bytes, each CRC-32 (little-endian) of bytes 5 to the
// end, serial byte, then the NUL-terminated strings ended by an empty one.
namespace envimage {

const size_t copySize = 0x20000;
const size_t headerSize = 5;
const size_t imageSize = 2 * copySize;

// Bitwise CRC-32 (IEEE 802.3, zlib), written apart from the store's table.
inline uint32_t crc32(const unsigned char *data, size_t length)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline uint32_t storedCrc(const std::string &copy)
{
    const auto *b = reinterpret_cast<const unsigned char *>(copy.data());
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

inline uint32_t dataCrc(const std::string &copy)
{
    return crc32(reinterpret_cast<const unsigned char *>(copy.data()) + headerSize, copySize - headerSize);
}

inline bool isValid(const std::string &copy)
{
    return copy.size() == copySize && storedCrc(copy) == dataCrc(copy);
}

// The strings area of a list: each variable and its NUL, then the empty
// string, zeros to the end.
inline std::string listBytes(const std::vector<std::string> &variables)
{
    std::string data;
    for (const std::string &variable : variables)
        data += variable + '\0';
    if (variables.empty())
        data += '\0';
    data += '\0';
    data.resize(copySize - headerSize, '\0');
    return data;
}

// One copy; `valid` false stores a CRC that does not match.
inline std::string makeCopy(const std::vector<std::string> &variables, int serial, bool valid = true)
{
    std::string copy(headerSize, '\0');
    copy += listBytes(variables);
    uint32_t crc = dataCrc(copy);
    if (!valid)
        crc ^= 0x00010000u;
    for (int i = 0; i < 4; ++i)
        copy[i] = char(crc >> (8 * i));
    copy[4] = char(serial);
    return copy;
}

// The variables of one copy's strings area, in list order.
inline std::vector<std::string> variables(const std::string &copy)
{
    std::vector<std::string> list;
    for (size_t at = headerSize; at < copy.size() && copy[at] != '\0';) {
        list.emplace_back(copy.c_str() + at);
        at += list.back().size() + 1;
    }
    return list;
}

inline std::string copyOf(const std::string &image, int copy)
{
    return image.substr((copy - 1) * copySize, copySize);
}

} // namespace envimage

#endif
