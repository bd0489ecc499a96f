#ifndef TOOLS_BOOTENV_BOOTENVTOOL_H
#define TOOLS_BOOTENV_BOOTENVTOOL_H

#include "hardware/bootenvironment.h"

// The boot environment as the bootenv tool runs it: on the device named on
// the command line, with every message on standard error, and a device error
// remembered as the exit status the tool ends with.
class BootEnvTool : public BootEnvironment
{
public:
    explicit BootEnvTool(const std::string &devicePath) : BootEnvironment(devicePath) {}

    // 0, or the exit status of the last device error: 1 when the device
    // could not be opened, 2 when it could not be used.
    int deviceStatus() const { return m_deviceStatus; }

protected:
    void reportDeviceError(DeviceError error) override;
    void reportLoaded(bool valid1, bool valid2, int serial1, int serial2) override;
    void reportSaveStart() override;
    void reportLockError() override;
    void reportEraseError() override;
    void reportWriteError() override;
    void reportVerifyError() override;
    void reportNoRoom() override;
    // The tool writes block k of a copy from byte k x erase size of the
    // image, also after a block it had to skip.
    bool movesSkippedPieces() const override { return false; }

private:
    int m_deviceStatus = 0;
};

#endif
