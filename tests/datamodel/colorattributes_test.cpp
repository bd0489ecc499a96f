/*
 * Tests the two palette-index attributes against a palette set installed process-wide through
 * ColorPalettes::install. The limits are taken from the installed palettes' entry counts when init
 * runs, while the value and default are simply the index given. Loading from a tree clamps the
 * read index into those limits. FixedPalettes reports fixed counts so that each case chooses the
 * limits it expects. Each test installs null again before it ends, so the next one starts without
 * palettes.
 */
#include "datamodel/colorpalettes.h"
#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"
#include "datamodel/identifiercolorattribute.h"
#include "datamodel/instrumentcolorattribute.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Answers both count queries with the numbers passed to the constructor, so a case can size the
// palettes without a device.
class FixedPalettes : public ColorPalettes
{
public:
    FixedPalettes(int instrumentColors, int identifierColors)
        : m_instrumentColors(instrumentColors), m_identifierColors(identifierColors)
    {
    }
    int instrumentColorCount() const override { return m_instrumentColors; }
    int identifierColorCount() const override { return m_identifierColors; }
    int m_instrumentColors;
    int m_identifierColors;
};

// Each maximum is the entry count minus one: 32 instrument colours give 31 and 10 identifier
// colours give 9. With nothing installed, both limits collapse to 0.
TEST(ColorAttributes, LimitsEndAtTheLastEntryOfTheInstalledPalettes)
{
    const FixedPalettes device(32, 10);
    const FixedPalettes small(5, 3);
    const struct
    {
        const ColorPalettes *palettes;
        int instrumentMaximum;
        int identifierMaximum;
    } cases[] = {
        {&device, 31, 9},
        {&small, 4, 2},
        {nullptr, 0, 0}, // no palettes: index 0 only
    };
    for (const auto &c : cases) {
        // Installed before init, because init reads the counts at that moment; the palettes are
        // locals that outlive the loop.
        ColorPalettes::install(c.palettes);
        InstrumentColorAttribute bar;
        bar.init(nullptr, "NormalColorIndex", "Normal Color", 15);
        IdentifierColorAttribute group;
        group.init(nullptr, "IdentifierColorIndex", "Identifier Color", 2);
        EXPECT_EQ(bar.minimum, 0);
        EXPECT_EQ(group.minimum, 0);
        EXPECT_EQ(bar.maximum, c.instrumentMaximum);
        EXPECT_EQ(group.maximum, c.identifierMaximum);
    }
    // Reset so no later test sees a pointer to palettes that end with this test.
    ColorPalettes::install(nullptr);
}

TEST(ColorAttributes, ValueAndDefaultAsGivenWithoutAUnit)
{
    const FixedPalettes device(32, 10);
    ColorPalettes::install(&device);
    InstrumentColorAttribute bar;
    bar.init(nullptr, "NormalColorIndex", "Normal Color", 15);
    ColorPalettes::install(nullptr);
    EXPECT_EQ(bar.value, 15);
    EXPECT_EQ(bar.defaultValue, 15);
    EXPECT_EQ(bar.unit, "");
    // The number, a space and the empty unit.
    EXPECT_EQ(bar.getDisplayValue(), "15 ");
}

TEST(ColorAttributes, StoredAsTheIndexAndLoadedWithinThePalette)
{
    const FixedPalettes device(32, 10);
    ColorPalettes::install(&device);
    InstrumentColorAttribute bar;
    bar.init(nullptr, "OverColorIndex", "", 4);
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("R"));
    // Saved as the bare index text under the attribute's key.
    bar.save(root.get());
    EXPECT_EQ(configXmlText(root.get()), "<R>\n\t<OverColorIndex>4</OverColorIndex>\n</R>\n");
    std::unique_ptr<ConfigXmlNode> file(
        parseConfigXml(QByteArray("<R><OverColorIndex>40</OverColorIndex></R>")));
    // Index 40 lies past the last entry of a 32-colour palette, so the loaded value is clamped to
    // 31.
    bar.load(file.get());
    ColorPalettes::install(nullptr);
    EXPECT_EQ(bar.value, 31);
}

} // namespace
