#ifndef DATAMODEL_COLORPALETTES_H
#define DATAMODEL_COLORPALETTES_H

// The two colour palettes that colour settings index, as far as the settings
// store needs them: their sizes. The preset manager keeps the palettes and
// start-up installs them before any colour setting is initialised; without
// them a colour setting offers index 0 only.
class ColorPalettes
{
public:
    virtual ~ColorPalettes() = default;

    virtual int instrumentColorCount() const = 0;
    virtual int identifierColorCount() const = 0;

    static const ColorPalettes *instance();
    static void install(const ColorPalettes *palettes);
};

#endif
