#ifndef REMOTECONTROL_EMBERWRITER_H
#define REMOTECONTROL_EMBERWRITER_H

#include <cstdint>
#include <vector>

// The byte writer of the element classes: counts every octet put, and keeps
// it only while writing is enabled. A message with definite lengths is put
// twice, first only counted so that every element learns its length.
class EmberWriter
{
public:
    void putByte(int octet);

    bool writeEnabled() const { return m_writeEnabled; }
    void setWriteEnabled(bool enabled) { m_writeEnabled = enabled; }
    int32_t byteCount() const { return m_byteCount; }
    void setByteCount(int32_t count) { m_byteCount = count; }
    const std::vector<uint8_t> &bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
    int32_t m_byteCount = 0;
    bool m_writeEnabled = true;
};

#endif
