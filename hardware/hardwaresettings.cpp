/*
 * Keeps the installed settings object in an atomic pointer, nullptr until install.
 */
#include "hardware/hardwaresettings.h"

#include <atomic>

namespace {

std::atomic<HardwareSettings *> installed{nullptr};

} // namespace

HardwareSettings *HardwareSettings::instance()
{
    return installed.load();
}

void HardwareSettings::install(HardwareSettings *settings)
{
    installed.store(settings);
}
