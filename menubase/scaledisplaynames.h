#ifndef MENUBASE_SCALEDISPLAYNAMES_H
#define MENUBASE_SCALEDISPLAYNAMES_H

#include "utility/installable.h"

#include <QString>

// The display names of the meter scales, for the scale lists of the menus.
// The scale registry installs itself; without it a scale shows its name.
class ScaleDisplayNames : public Installable<ScaleDisplayNames>
{
public:
    virtual ~ScaleDisplayNames() = default;

    // The display name of the scale registered under the name, else the
    // name itself.
    virtual QString getScaleDisplayName(const QString &scaleName) const = 0;
};

#endif
