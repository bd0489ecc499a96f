#include "application/settingsservices.h"

#include "application/coreservices.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"

void connectSettingsServices()
{
    CoreServices &services = coreServices();
    services.displayBrightness = [] { return globalConfig.DisplayBrightness.value; };
    services.paintDebug = [] { return globalConfig.PaintDebug.value; };
    // The frame loop hands these to the audio-transfer thread.
    services.demo = [] { return globalConfig.Demo.value; };
    services.audioLoopbackTest = [] { return globalConfig.AudioLoopbackTest.value; };
    services.burstAmplitude = [] { return globalConfig.BurstAmplitude.value; };
    services.schemeColor = [](int role) { return int(ConfigManager::getSM502SchemeColor(role)); };
}
