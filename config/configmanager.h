#ifndef CONFIG_CONFIGMANAGER_H
#define CONFIG_CONFIGMANAGER_H

#include <QColor>

#include <cstdint>

class ColorPalettes;

// The preset manager. This part serves the colours: the instrument palette
// (32 entries) and the identifier palette (10 entries) that colour settings
// select by index, and the 43 colour roles of the dark and bright schemes.
// The palettes are fixed tables, so they are complete before anything asks.
class ConfigManager
{
public:
    // Where the scheme colour operations read the colour scheme, at every
    // call: the device settings' ColorScheme unless another source is set.
    using ColorSchemeSource = int (*)();

    static int getInstrumentColorCount();
    static int getIdentifierColorCount();
    // The palette entry as RGB565; an index outside the palette warns and
    // gives 0.
    static uint16_t getSM502InstrumentColor(int index);
    static uint16_t getSM502IdentifierColor(int index);
    // The instrument entry at RGB565 precision; opaque black out of range.
    static QColor getQtInstrumentColor(int index);
    // The full 24-bit identifier entry; opaque black out of range.
    static QColor getQtIdentifierColor(int index);
    // The colour of role 0 to 42 in the current scheme; 0 for any other role
    // or scheme.
    static uint16_t getSM502SchemeColor(int role);
    static QColor getQColorSchemeColor(int role);

    // Null gives the scheme back to the device settings.
    static void setColorSchemeSource(ColorSchemeSource source);

    // The palettes as the settings store sees them (their sizes), for
    // ColorPalettes::install.
    static const ColorPalettes &palettes();
};

#endif // CONFIG_CONFIGMANAGER_H
