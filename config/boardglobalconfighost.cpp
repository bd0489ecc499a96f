/*
 * Implements each board query and action of the device settings' host by forwarding it to the
 * same-named free function of the hardware layer, so the settings code reaches the board only
 * through the GlobalConfigHost interface.
 */
#include "config/boardglobalconfighost.h"

#include "hardware/boardsensors.h"
#include "hardware/bootenvironment.h"
#include "hardware/mainboard.h"
#include "hardware/systemcommand.h"
#include "hardware/systemutils.h"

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
    // Qt's toStdString gives the program text as UTF-8 bytes, the form the system command runner
    // takes.
    runSystemCommand(program.toStdString());
}
