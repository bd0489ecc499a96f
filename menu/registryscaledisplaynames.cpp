/*
 * Hands each scale-name lookup from the menus to the meter-scale registry.
 */
#include "menu/registryscaledisplaynames.h"

#include "config/meterscalemanager.h"

QString RegistryScaleDisplayNames::getScaleDisplayName(const QString &scaleName) const
{
    return meterScaleManagerInstance.getScaleDisplayName(scaleName);
}
