#ifndef CONFIG_BOARDGLOBALCONFIGHOST_H
#define CONFIG_BOARDGLOBALCONFIGHOST_H

#include "config/globalconfighost.h"

#include <functional>

// The device settings' connection to the running program: the hardware
// layer, the process-wide boot environment and the system commands directly;
// the unit's identity (application core) and the preset list (preset
// manager) through hooks that start-up connects. A service whose hook is not
// connected ends the program with a fatal message rather than answer with a
// made-up value.
class BoardGlobalConfigHost : public GlobalConfigHost
{
public:
    std::function<QString()> version;        // Instruments::getVersion
    std::function<QString()> chip;           // Instruments::getChipId
    std::function<QString()> mac;            // Instruments::getMac
    std::function<QStringList()> presets;    // ConfigManager::getPresetNames, default entry, rotation -1

    QString firmwareVersion() const override;
    QString chipId() const override;
    QString macAddress() const override;
    BootEnvironment &bootEnvironment() override;
    bool isStandardMainboard() const override;
    void storeAdcCorrectionValue(int index, float value) override;
    bool isUsbStickPresent() const override;
    QStringList presetNames() const override;
    void syncFileSystems() override;
    void rebootSystem() override;
    void exitApplication() override;
    void runCommand(const QString &program) override;
};

#endif
