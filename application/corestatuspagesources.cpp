/*
 * Feeds the status pages from the preset manager, the temperature filter and the frame-loop
 * globals.
 */
#include "application/corestatuspagesources.h"

#include "application/frameloop.h"
#include "application/workerthreads.h"
#include "config/configmanager.h"
#include "hardware/temperaturefilter.h"

CoreStatusPageSources coreStatusPageSources;

QString CoreStatusPageSources::loadedPresetName() const
{
    return configManager.loadedPresetName();
}

float CoreStatusPageSources::mainboardTemperature() const
{
    // Gives 0.0 while no mainboard filter exists.
    return mainboardTemperatureFilter ? getFilteredTemperature(mainboardTemperatureFilter) : 0.0f;
}

float CoreStatusPageSources::paintTimeMs() const
{
    // The scope prefix reads the global variable, not this method.
    return ::paintTimeMs;
}

float CoreStatusPageSources::frameRate() const
{
    return ::frameRate;
}
