/*
 * Answers the core's settings questions from the device settings. Each call reads its setting's
 * value at that moment, so a changed setting is seen at the next call without a copy being kept.
 */
#include "application/settingsservices.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"

SettingsServices::~SettingsServices() = default;

namespace {

class DeviceSettingsServices : public SettingsServices
{
public:
    int displayBrightness() const override { return globalConfig.DisplayBrightness.value; }
    bool paintDebug() const override { return globalConfig.PaintDebug.value; }
    bool demo() const override { return globalConfig.Demo.value; }
    bool audioLoopbackTest() const override { return globalConfig.AudioLoopbackTest.value; }
    int burstAmplitude() const override { return globalConfig.BurstAmplitude.value; }
    int schemeColor(int role) const override { return int(ConfigManager::getSM502SchemeColor(role)); }
};

// A static object, so the pointer installed below stays good for the whole run of the program.
DeviceSettingsServices deviceSettings;

} // namespace

void connectSettingsServices()
{
    SettingsServices::install(&deviceSettings);
}
