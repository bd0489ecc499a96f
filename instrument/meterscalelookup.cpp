/*
 * Resolves a scale name through the registry and falls back when it finds nothing.
 */
#include "instrument/meterscalelookup.h"

#include "config/meterscalemanager.h"

const MeterScale *findMeterScale(const QString &name)
{
    const MeterScale *scale = meterScaleManagerInstance.getScale(name);
    return scale ? scale : MeterScaleManager::fallbackScale();
}
