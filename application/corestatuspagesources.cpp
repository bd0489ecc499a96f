#include "application/corestatuspagesources.h"

#include "application/frameloop.h"

CoreStatusPageSources coreStatusPageSources;

QString CoreStatusPageSources::loadedPresetName() const
{
    return QString();
}

float CoreStatusPageSources::mainboardTemperature() const
{
    return 0.0f;
}

float CoreStatusPageSources::paintTimeMs() const
{
    return ::paintTimeMs;
}

float CoreStatusPageSources::frameRate() const
{
    return ::frameRate;
}
