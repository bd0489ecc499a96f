/*
 * Reports the boot environment's events as messages on standard error, and remembers a device
 * error as the status the tool exits with.
 */
#include "tools/bootenv/bootenvtool.h"

#include <cstdio>

void BootEnvTool::reportDeviceError(DeviceError error)
{
    // An open failure returns early with status 1; every other device error leaves the switch and
    // sets status 2, which deviceStatus() then hands to main.
    switch (error) {
    case DeviceError::Open:
        std::fprintf(stderr, "%s open error\n", devicePath().c_str());
        m_deviceStatus = 1;
        return;
    case DeviceError::GetInfo:
        std::fprintf(stderr, "MEMGETINFO error\n");
        break;
    case DeviceError::EraseSize:
        std::fprintf(stderr, "unsupported erase size %u\n", eraseSize());
        break;
    }
    m_deviceStatus = 2;
}

void BootEnvTool::reportLoaded(bool valid1, bool valid2, int serial1, int serial2)
{
    // Each copy's check result prints as 1 or 0, followed by the serial number of each copy.
    std::fprintf(stderr, "crc1 ok: %i\n", valid1 ? 1 : 0);
    std::fprintf(stderr, "crc2 ok: %i\n", valid2 ? 1 : 0);
    std::fprintf(stderr, "serial1: %i\n", serial1);
    std::fprintf(stderr, "serial2: %i\n", serial2);
}

void BootEnvTool::reportSaveStart()
{
    std::fprintf(stderr, "envSave()\n");
}

void BootEnvTool::reportLockError()
{
    std::fprintf(stderr, "%s lock error\n", LockFile);
}

void BootEnvTool::reportEraseError()
{
    std::fprintf(stderr, "erase error, skipping block\n");
}

void BootEnvTool::reportWriteError()
{
    std::fprintf(stderr, "write error, skipping block\n");
}

void BootEnvTool::reportVerifyError()
{
    std::fprintf(stderr, "verify error\n");
}

void BootEnvTool::reportNoRoom()
{
    std::fprintf(stderr, "envSet error\n");
}
