#include "config/globalhardwaresettings.h"

#include "config/globalconfig.h"

bool GlobalHardwareSettings::rotation() const
{
    return globalConfig.rotation.value;
}

bool GlobalHardwareSettings::touch() const
{
    return globalConfig.touchEnabled;
}

bool GlobalHardwareSettings::demo() const
{
    return globalConfig.Demo.value;
}

bool GlobalHardwareSettings::audioLoopbackTest() const
{
    return globalConfig.AudioLoopbackTest.value;
}

// Stores the correction in its setting and saves the device settings, which
// may restart or reboot the unit when another pending change needs it.
void GlobalHardwareSettings::setAdcCorrection(int index, float value)
{
    if (index == 0)
        globalConfig.ADCcorrectValue0.value = value;
    else if (index == 1)
        globalConfig.ADCcorrectValue1.value = value;
    else
        return;
    globalConfig.save();
}
