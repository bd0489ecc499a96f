/*
 * Opens and closes one board device file through DeviceFile, keeping its handle.
 */
#include "hardware/boarddevice.h"

#include "platform/devicefile.h"

#include <fcntl.h>

BoardDevice::BoardDevice(const char *path)
    : m_path(path)
{
}

bool BoardDevice::open()
{
    m_handle = DeviceFile::open(m_path, O_RDWR);
    return m_handle >= 0;
}

void BoardDevice::close()
{
    if (m_handle >= 0)
        DeviceFile::close(m_handle);
    // The handle is reset even when nothing was open, so close() may run twice.
    m_handle = -1;
}
