#ifndef CONFIG_GLOBALHARDWARESETTINGS_H
#define CONFIG_GLOBALHARDWARESETTINGS_H

#include "hardware/hardwaresettings.h"

// The settings the hardware layer reads, served from the global device
// settings. Start-up installs one (HardwareSettings::install).
class GlobalHardwareSettings : public HardwareSettings
{
public:
    bool rotation() const override;
    bool touch() const override;
    bool demo() const override;
    bool audioLoopbackTest() const override;
    void setAdcCorrection(int index, float value) override;
};

#endif
