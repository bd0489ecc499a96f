#include "config/configmanager.h"

#include "config/globalconfig.h"
#include "datamodel/colorpalettes.h"
#include "view/rgb565.h"

#include <cstdio>
#include <iterator>

namespace {

// Palette entries as 0xRRGGBB.
const uint32_t instrumentColors[] = {
    0x000000, 0x181818, 0x787878, 0xB11848, 0xED1C24, 0xFF7E18, 0xFFC218, 0xFFFFFF,
    0xDCDCDC, 0xB4B4B4, 0x9C5A3C, 0xFFA3B1, 0xE5AA7A, 0xFFF218, 0xA8E61D, 0x22B14C,
    0x00B7EF, 0x4D6DF3, 0x2F3699, 0x6F3198, 0xF5E49C, 0x9DBB61, 0xD3F9BC, 0x99D9EA,
    0x709AD1, 0x546D8E, 0xB5A5D5, 0xFFF9BD, 0xFF1818, 0x18FF18, 0x1818FF, 0x56B6DB,
};

const uint32_t identifierColors[] = {
    0xC00000, 0xECDF5A, 0x00C048, 0xF39400, 0x956939,
    0x00B9E9, 0x415DBC, 0xD91AC8, 0x9104CA, 0x106C00,
};

struct SchemeColor
{
    uint16_t dark;
    uint16_t bright;
};

// RGB565 colour of each role, indexed by the role number.
const SchemeColor schemeColors[] = {
    {0x0000, 0xEF5D}, {0x2945, 0xDEFB}, {0x5AEB, 0x738E}, {0x0004, 0x0004}, {0x2B2F, 0x2B2F},
    {0xD945, 0xD945}, {0xFFFF, 0xFFFF}, {0x07FF, 0x07FF}, {0xFFE0, 0xFFE0}, {0xFFFF, 0xFFFF},
    {0x07E0, 0x964B}, {0xFFE0, 0xC642}, {0xF800, 0xD945}, {0x0000, 0x0000}, {0xFFFF, 0xFFFF},
    {0xFFFF, 0xFFFF}, {0x94B2, 0xFFFF}, {0x94B2, 0x0000}, {0x07E0, 0x964B}, {0xF800, 0xD945},
    {0xFFFF, 0x0000}, {0xC618, 0x18C3}, {0x8410, 0x8410}, {0xF800, 0xF800}, {0xF800, 0xF800},
    {0xFFFF, 0xFFFF}, {0x8410, 0x8410}, {0x4208, 0x4208}, {0x8000, 0x8000}, {0x0000, 0x0000},
    {0x18C3, 0x18C3}, {0x2104, 0xBDF7}, {0x632C, 0x632C}, {0xE1C7, 0xE1C7}, {0x630C, 0x630C},
    {0x630C, 0x39C7}, {0x94B2, 0x94B2}, {0xD430, 0xD430}, {0x4208, 0xC618}, {0xFFE0, 0xFFE0},
    {0x07E0, 0x07E0}, {0x0400, 0x0400}, {0xE649, 0xE649},
};

int deviceColorScheme()
{
    return int(globalConfig.ColorScheme.getValue());
}

ConfigManager::ColorSchemeSource colorSchemeSource = deviceColorScheme;

template <typename T, std::size_t N>
bool inRange(const T (&)[N], int index)
{
    return index >= 0 && std::size_t(index) < N;
}

void warnOutOfRange(const char *operation, int index)
{
    std::printf("warning: %s: index out of range: %i\n", operation, index);
    std::fflush(stdout);
}

const QColor opaqueBlack(0, 0, 0, 255);

class PaletteSizes : public ColorPalettes
{
public:
    int instrumentColorCount() const override { return ConfigManager::getInstrumentColorCount(); }
    int identifierColorCount() const override { return ConfigManager::getIdentifierColorCount(); }
};

} // namespace

int ConfigManager::getInstrumentColorCount()
{
    return int(std::size(instrumentColors));
}

int ConfigManager::getIdentifierColorCount()
{
    return int(std::size(identifierColors));
}

uint16_t ConfigManager::getSM502InstrumentColor(int index)
{
    if (!inRange(instrumentColors, index)) {
        warnOutOfRange("getSM502InstrumentColor", index);
        return 0;
    }
    return Rgb565::fromArgb(instrumentColors[index]).value();
}

uint16_t ConfigManager::getSM502IdentifierColor(int index)
{
    if (!inRange(identifierColors, index)) {
        warnOutOfRange("getSM502IdentifierColor", index);
        return 0;
    }
    return Rgb565::fromArgb(identifierColors[index]).value();
}

QColor ConfigManager::getQtInstrumentColor(int index)
{
    // Out of range this warns and gives 0, which is opaque black.
    return QColor::fromRgba(Rgb565(getSM502InstrumentColor(index)).toArgb());
}

QColor ConfigManager::getQtIdentifierColor(int index)
{
    if (!inRange(identifierColors, index)) {
        warnOutOfRange("getQtIdentifierColor", index);
        return opaqueBlack;
    }
    const uint32_t rgb = identifierColors[index];
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255);
}

uint16_t ConfigManager::getSM502SchemeColor(int role)
{
    if (!inRange(schemeColors, role))
        return 0;
    switch (colorSchemeSource()) {
    case ColorSchemeDark: return schemeColors[role].dark;
    case ColorSchemeBright: return schemeColors[role].bright;
    default: return 0;
    }
}

QColor ConfigManager::getQColorSchemeColor(int role)
{
    return QColor::fromRgba(Rgb565(getSM502SchemeColor(role)).toArgb());
}

void ConfigManager::setColorSchemeSource(ColorSchemeSource source)
{
    colorSchemeSource = source ? source : deviceColorScheme;
}

const ColorPalettes &ConfigManager::palettes()
{
    static const PaletteSizes sizes;
    return sizes;
}
