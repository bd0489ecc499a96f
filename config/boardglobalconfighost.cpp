#include "config/boardglobalconfighost.h"

#include "hardware/boardsensors.h"
#include "hardware/bootenvironment.h"
#include "hardware/mainboard.h"
#include "hardware/systemcommand.h"
#include "hardware/systemutils.h"

#include <QtGlobal>

namespace {

template <typename T>
T call(const std::function<T()> &hook, const char *name)
{
    if (!hook)
        qFatal("device settings: %s is not connected", name);
    return hook();
}

} // namespace

QString BoardGlobalConfigHost::firmwareVersion() const
{
    return call(version, "the firmware version");
}

QString BoardGlobalConfigHost::chipId() const
{
    return call(chip, "the chip id");
}

QString BoardGlobalConfigHost::macAddress() const
{
    return call(mac, "the MAC address");
}

QStringList BoardGlobalConfigHost::presetNames() const
{
    return call(presets, "the preset list");
}

BootEnvironment &BoardGlobalConfigHost::bootEnvironment()
{
    return ::bootEnvironment();
}

bool BoardGlobalConfigHost::isStandardMainboard() const
{
    return ::isStandardMainboard();
}

void BoardGlobalConfigHost::storeAdcCorrectionValue(int index, float value)
{
    ::storeAdcCorrectionValue(index, value);
}

bool BoardGlobalConfigHost::isUsbStickPresent() const
{
    return ::isUsbStickPresent();
}

void BoardGlobalConfigHost::syncFileSystems()
{
    ::syncFileSystems();
}

void BoardGlobalConfigHost::rebootSystem()
{
    ::rebootSystem();
}

void BoardGlobalConfigHost::exitApplication()
{
    ::exitApplication();
}

void BoardGlobalConfigHost::runCommand(const QString &program)
{
    runSystemCommand(program.toStdString());
}
