/*
 * Checks the fixed colour palettes and colour schemes that ConfigManager serves as RGB565 values
 * and as QColor. The instrument and identifier palettes are compared entry by entry against
 * tables, and then through the colour settings that take their maximum from the installed
 * palettes. Out-of-range palette indexes warn on stdout and give black. Scheme colours come from a
 * source callback set with setColorSchemeSource, which is asked at every call, or from
 * globalConfig when no source is set. Each test that changes either one puts it back.
 */
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "datamodel/colorpalettes.h"
#include "datamodel/identifiercolorattribute.h"
#include "datamodel/instrumentcolorattribute.h"

#include <gtest/gtest.h>


namespace {

// One palette slot: its index and the RGB565 value expected for it.
struct PaletteEntry
{
    int index;
    uint16_t rgb565;
};

const PaletteEntry instrumentEntries[] = {
    {0, 0x0000},  {1, 0x18C3},  {2, 0x7BCF},  {3, 0xB0C9},  {4, 0xE8E4},  {5, 0xFBE3},
    {6, 0xFE03},  {7, 0xFFFF},  {8, 0xDEFB},  {9, 0xB5B6},  {10, 0x9AC7}, {11, 0xFD16},
    {12, 0xE54F}, {13, 0xFF83}, {14, 0xAF23}, {15, 0x2589}, {16, 0x05BD}, {17, 0x4B7E},
    {18, 0x29B3}, {19, 0x6993}, {20, 0xF733}, {21, 0x9DCC}, {22, 0xD7D7}, {23, 0x9EDD},
    {24, 0x74DA}, {25, 0x5371}, {26, 0xB53A}, {27, 0xFFD7}, {28, 0xF8C3}, {29, 0x1FE3},
    {30, 0x18DF}, {31, 0x55BB},
};

const PaletteEntry identifierEntries[] = {
    {0, 0xC000}, {1, 0xEEEB}, {2, 0x0609}, {3, 0xF4A0}, {4, 0x9347},
    {5, 0x05DD}, {6, 0x42F7}, {7, 0xD8D9}, {8, 0x9039}, {9, 0x1360},
};

TEST(ColorPalettes, CountsAndRgb565Entries)
{
    EXPECT_EQ(ConfigManager::getInstrumentColorCount(), 32);
    EXPECT_EQ(ConfigManager::getIdentifierColorCount(), 10);
    for (const PaletteEntry &e : instrumentEntries)
        EXPECT_EQ(ConfigManager::getSM502InstrumentColor(e.index), e.rgb565) << e.index;
    for (const PaletteEntry &e : identifierEntries)
        EXPECT_EQ(ConfigManager::getSM502IdentifierColor(e.index), e.rgb565) << e.index;
}

// What the colour settings see once start-up has installed the palettes.
TEST(ColorPalettes, ColourSettingsEndAtTheLastEntryOfEachPalette)
{
    EXPECT_EQ(ConfigManager::palettes().instrumentColorCount(), 32);
    EXPECT_EQ(ConfigManager::palettes().identifierColorCount(), 10);
    // Installed before init, which reads the palette counts to set each attribute's maximum to the
    // last index. Uninstalling afterwards leaves the maxima as they were set.
    ColorPalettes::install(&ConfigManager::palettes());
    InstrumentColorAttribute bar;
    bar.init(nullptr, "NormalColorIndex", "Normal Color", 15);
    IdentifierColorAttribute group;
    group.init(nullptr, "IdentifierColorIndex", "Identifier Color", 2);
    ColorPalettes::install(nullptr);
    EXPECT_EQ(bar.maximum, 31);
    EXPECT_EQ(group.maximum, 9);
}

TEST(ColorPalettes, QtColours)
{
    // The instrument colour at RGB565 precision, the identifier colour whole.
    EXPECT_EQ(ConfigManager::getQtInstrumentColor(7), QColor(248, 252, 248, 255));
    EXPECT_EQ(ConfigManager::getQtInstrumentColor(4), QColor(232, 28, 32, 255));
    EXPECT_EQ(ConfigManager::getQtIdentifierColor(0), QColor(192, 0, 0, 255));
    EXPECT_EQ(ConfigManager::getQtIdentifierColor(1), QColor(0xEC, 0xDF, 0x5A, 255));
}

TEST(ColorPalettes, OutOfRangeWarnsAndGivesBlack)
{
    testing::internal::CaptureStdout();
    // Both 32, one past the end, and -1 are rejected.
    EXPECT_EQ(ConfigManager::getSM502InstrumentColor(32), 0);
    EXPECT_EQ(ConfigManager::getSM502InstrumentColor(-1), 0);
    EXPECT_EQ(ConfigManager::getSM502IdentifierColor(10), 0);
    EXPECT_EQ(ConfigManager::getQtIdentifierColor(10), QColor(0, 0, 0, 255));
    // The Qt instrument colour goes through the SM502 lookup, so its warning carries that
    // function's name, while the identifier colour warns under its own name.
    EXPECT_EQ(ConfigManager::getQtInstrumentColor(99), QColor(0, 0, 0, 255));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "warning: getSM502InstrumentColor: index out of range: 32\n"
              "warning: getSM502InstrumentColor: index out of range: -1\n"
              "warning: getSM502IdentifierColor: index out of range: 10\n"
              "warning: getQtIdentifierColor: index out of range: 10\n"
              "warning: getSM502InstrumentColor: index out of range: 99\n");
}

// Scheme number handed out by currentScheme. Tests change it between calls to switch scheme
// without installing the source again.
int scheme = 0;
int currentScheme()
{
    return scheme;
}

struct SchemeRole
{
    int role;
    uint16_t dark;
    uint16_t bright;
};

// For each role, its value in scheme 0 and in scheme 1, covering roles 0 to 42.
const SchemeRole schemeRoles[] = {
    {0, 0x0000, 0xEF5D}, {1, 0x2945, 0xDEFB},  {2, 0x5AEB, 0x738E},  {3, 0x0004, 0x0004},
    {4, 0x2B2F, 0x2B2F}, {5, 0xD945, 0xD945},  {6, 0xFFFF, 0xFFFF},  {7, 0x07FF, 0x07FF},
    {8, 0xFFE0, 0xFFE0}, {9, 0xFFFF, 0xFFFF},  {10, 0x07E0, 0x964B}, {11, 0xFFE0, 0xC642},
    {12, 0xF800, 0xD945}, {13, 0x0000, 0x0000}, {14, 0xFFFF, 0xFFFF}, {15, 0xFFFF, 0xFFFF},
    {16, 0x94B2, 0xFFFF}, {17, 0x94B2, 0x0000}, {18, 0x07E0, 0x964B}, {19, 0xF800, 0xD945},
    {20, 0xFFFF, 0x0000}, {21, 0xC618, 0x18C3}, {22, 0x8410, 0x8410}, {23, 0xF800, 0xF800},
    {24, 0xF800, 0xF800}, {25, 0xFFFF, 0xFFFF}, {26, 0x8410, 0x8410}, {27, 0x4208, 0x4208},
    {28, 0x8000, 0x8000}, {29, 0x0000, 0x0000}, {30, 0x18C3, 0x18C3}, {31, 0x2104, 0xBDF7},
    {32, 0x632C, 0x632C}, {33, 0xE1C7, 0xE1C7}, {34, 0x630C, 0x630C}, {35, 0x630C, 0x39C7},
    {36, 0x94B2, 0x94B2}, {37, 0xD430, 0xD430}, {38, 0x4208, 0xC618}, {39, 0xFFE0, 0xFFE0},
    {40, 0x07E0, 0x07E0}, {41, 0x0400, 0x0400}, {42, 0xE649, 0xE649},
};

TEST(ColorSchemes, RolesOfBothSchemesReadAtEveryCall)
{
    ConfigManager::setColorSchemeSource(currentScheme);
    for (const SchemeRole &r : schemeRoles) {
        scheme = 0;
        EXPECT_EQ(ConfigManager::getSM502SchemeColor(r.role), r.dark) << r.role;
        scheme = 1;
        // The answer changes between two calls with nothing else changed, so the source is asked
        // on every call and its result is not kept.
        EXPECT_EQ(ConfigManager::getSM502SchemeColor(r.role), r.bright) << r.role;
    }
    scheme = 1;
    EXPECT_EQ(ConfigManager::getQColorSchemeColor(0), QColor(0xE8, 0xE8, 0xE8, 255));
    testing::internal::CaptureStdout();
    for (int s : {0, 1, 2, -1}) {
        scheme = s;
        // Roles outside 0 to 42 give 0 in any scheme, and schemes other than 0 and 1 give 0 even
        // for a valid role. None of these warns, unlike the palette lookups.
        EXPECT_EQ(ConfigManager::getSM502SchemeColor(43), 0);
        EXPECT_EQ(ConfigManager::getSM502SchemeColor(-1), 0);
    }
    scheme = 2;
    EXPECT_EQ(ConfigManager::getSM502SchemeColor(21), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ConfigManager::setColorSchemeSource(nullptr);
}

TEST(ColorSchemes, FollowTheDeviceSettings)
{
    // With no source installed, the scheme comes from globalConfig. The old value is saved and put
    // back so later tests see the device setting unchanged.
    const ColorScheme saved = globalConfig.ColorScheme.getValue();
    globalConfig.ColorScheme.setValue(ColorSchemeDark);
    EXPECT_EQ(ConfigManager::getSM502SchemeColor(0), 0x0000);
    EXPECT_EQ(ConfigManager::getSM502SchemeColor(21), 0xC618);
    globalConfig.ColorScheme.setValue(ColorSchemeBright);
    EXPECT_EQ(ConfigManager::getSM502SchemeColor(0), 0xEF5D);
    EXPECT_EQ(ConfigManager::getSM502SchemeColor(21), 0x18C3);
    EXPECT_EQ(ConfigManager::getQColorSchemeColor(21), QColor(24, 24, 24, 255));
    globalConfig.ColorScheme.setValue(saved);
}

} // namespace
