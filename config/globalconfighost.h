#ifndef CONFIG_GLOBALCONFIGHOST_H
#define CONFIG_GLOBALCONFIGHOST_H

#include "utility/installable.h"

#include <QString>
#include <QStringList>

class BootEnvironment;

// What the device settings need of the rest of the program: the identity of
// the running unit, the mainboard, the ADC-correction store, the preset list
// and the ways to sync, restart and reboot. Start-up installs the one
// implementation that connects these to the application, the hardware layer
// and the preset manager (GlobalConfigHost::install); tests install their own.
class GlobalConfigHost : public Installable<GlobalConfigHost>
{
public:
    virtual ~GlobalConfigHost() = default;

    // The running firmware version text ("KV5_...").
    virtual QString firmwareVersion() const = 0;
    // The unit's chip id text ("xxxx-xxxx-xxxx").
    virtual QString chipId() const = 0;
    // The Ethernet MAC address text.
    virtual QString macAddress() const = 0;

    // The unit's boot environment (the process-wide one on the device).
    virtual BootEnvironment &bootEnvironment() = 0;

    virtual bool isStandardMainboard() const = 0;
    // Hands a correction value (index 0 or 1, dB) to the hardware's store.
    virtual void storeAdcCorrectionValue(int index, float value) = 0;

    virtual bool isUsbStickPresent() const = 0;
    // The preset names of the current orientation, the default entry
    // included (the lone "DEFAULT" when there is no preset).
    virtual QStringList presetNames() const = 0;

    virtual void syncFileSystems() = 0;
    // Starts the reboot of the unit and returns.
    virtual void rebootSystem() = 0;
    // Ends the program for a restart; does not return on the device.
    virtual void exitApplication() = 0;
    // Runs a shell command by its argument vector ("sync", "reboot").
    virtual void runCommand(const QString &program) = 0;
};

#endif
