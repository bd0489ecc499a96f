#ifndef MENU_REGISTRYSCALEDISPLAYNAMES_H
#define MENU_REGISTRYSCALEDISPLAYNAMES_H

#include "menubase/scaledisplaynames.h"

// The menus' scale lists answered by the meter-scale registry
// (meterScaleManagerInstance), so that a list shows "EBU +9" where the
// preset stores "Ebu9". Installed by start-up.
class RegistryScaleDisplayNames : public ScaleDisplayNames
{
public:
    QString getScaleDisplayName(const QString &scaleName) const override;
};

#endif
