#ifndef DATAMODEL_COLORPALETTES_H
#define DATAMODEL_COLORPALETTES_H

#include "utility/installable.h"

// The two colour palettes that colour settings index, as far as the settings
// store needs them: their sizes. The preset manager keeps the palettes and
// start-up installs them before any colour setting is initialised; without
// them a colour setting offers index 0 only.
class ColorPalettes : public Installable<const ColorPalettes>
{
public:
    virtual ~ColorPalettes() = default;

    virtual int instrumentColorCount() const = 0;
    virtual int identifierColorCount() const = 0;
};

#endif
