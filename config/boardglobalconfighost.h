#ifndef CONFIG_BOARDGLOBALCONFIGHOST_H
#define CONFIG_BOARDGLOBALCONFIGHOST_H

#include "config/globalconfighost.h"

// The device settings' connection to the board: the hardware layer, the
// process-wide boot environment and the system commands. The unit's identity
// (firmware version, chip id, MAC: the application core) and the preset list
// (the preset manager) are left to the subclass that start-up installs, so
// nothing answers them with a made-up value.
class BoardGlobalConfigHost : public GlobalConfigHost
{
public:
    BootEnvironment &bootEnvironment() override;
    bool isStandardMainboard() const override;
    void storeAdcCorrectionValue(int index, float value) override;
    bool isUsbStickPresent() const override;
    void syncFileSystems() override;
    void rebootSystem() override;
    void exitApplication() override;
    void runCommand(const QString &program) override;
};

#endif
