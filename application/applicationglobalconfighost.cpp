/*
 * Answers the device settings' questions about the unit: version, chip id and MAC address come
 * from Instruments, the preset names from the installed instrument services.
 */
#include "application/applicationglobalconfighost.h"

#include "application/instruments.h"
#include "application/instrumentservices.h"

QString ApplicationGlobalConfigHost::firmwareVersion() const
{
    return Instruments::getVersion();
}

QString ApplicationGlobalConfigHost::chipId() const
{
    return Instruments::getChipId();
}

QString ApplicationGlobalConfigHost::macAddress() const
{
    return Instruments::getMac();
}

QStringList ApplicationGlobalConfigHost::presetNames() const
{
    if (const InstrumentServices *instruments = InstrumentServices::instance())
        return instruments->presetNames();
    // With no instance installed, a default-constructed one gives the list.
    return InstrumentServices().presetNames();
}
