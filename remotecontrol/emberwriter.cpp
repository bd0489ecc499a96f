/*
 * Counts every octet put, and stores it only while writing is enabled.
 */
#include "remotecontrol/emberwriter.h"

void EmberWriter::putByte(int octet)
{
    if (m_writeEnabled)
        m_bytes.push_back(uint8_t(octet));
    ++m_byteCount;
}
