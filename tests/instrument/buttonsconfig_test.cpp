/*
 * Checks the key panel that a keyed instrument owns: its defaults, how setOrientation maps any
 * argument onto the two orientations, how toggling swaps them and changes the icon, and how the
 * orientation is saved and loaded as a named key in a config node. Each test builds its own
 * KeyedInstrument and reaches the panel through getButtonsConfig; the fixture holds an
 * InstrumentWorld for the length of each test.
 */
#include "datamodel/configxmlnode.h"
#include "instrument/buttonsconfig.h"
#include "instrumentworld.h"
#include "keyedinstrument.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ButtonsConfigTest : public ::testing::Test
{
protected:
    InstrumentWorld world;
};

TEST_F(ButtonsConfigTest, NewPanelIsInvisibleVerticalKeyPanelOfThirtyPixels)
{
    KeyedInstrument keyed;
    ButtonsConfig *panel = keyed.getButtonsConfig();
    EXPECT_FALSE(panel->Visible.value);
    EXPECT_EQ(panel->RasterWidth.value, 0);
    // Orientation 2 is the vertical one, which matches the "_ver" icon checked next.
    EXPECT_EQ(panel->getOrientation(), 2);
    EXPECT_EQ(panel->getIconFilename(), "../icons/KeyedInstrumentButton_ver.png");
    EXPECT_TRUE(panel->isKeyPanel());
    EXPECT_EQ(panel->getLabel(), QString());
    EXPECT_EQ(panel->getDefaultPixelWidth(), 30);
    EXPECT_EQ(panel->getDefaultPixelHeight(), 30);
    // The panel points back to the instrument that made it.
    EXPECT_EQ(panel->getInstrument(), &keyed);
}

TEST_F(ButtonsConfigTest, OnlyOneSelectsHorizontalAndToggleAlwaysSwaps)
{
    KeyedInstrument keyed;
    ButtonsConfig *panel = keyed.getButtonsConfig();
    const struct
    {
        int argument;
        int orientation;
    } cases[] = {{1, 1}, {0, 2}, {2, 2}, {-1, 2}, {3, 2}};
    for (const auto &c : cases) {
        panel->setOrientation(c.argument);
        EXPECT_EQ(panel->getOrientation(), c.orientation) << c.argument;
    }
    // The last case left the panel vertical, so the toggle gives horizontal (1) and the "_hor"
    // icon.
    panel->toggleOrientation();
    EXPECT_EQ(panel->getOrientation(), 1);
    EXPECT_EQ(panel->getIconFilename(), "../icons/KeyedInstrumentButton_hor.png");
    panel->toggleOrientation();
    EXPECT_EQ(panel->getOrientation(), 2);
}

TEST_F(ButtonsConfigTest, SavedOrientationIsItsKeyAndAnUnknownKeyLoadsVertical)
{
    KeyedInstrument keyed;
    ButtonsConfig *panel = keyed.getButtonsConfig();
    panel->setOrientation(1);
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("ButtonsConfig"));
    panel->save(root.get());
    // The orientation is stored under its key name, not as the number 1.
    EXPECT_EQ(root->getString("Orientation"), "ButtonsOrientationHorizontal");
    std::unique_ptr<ConfigXmlNode> stored(ConfigXmlNode::createRoot("ButtonsConfig"));
    stored->addValue("Orientation", "ButtonsOrientationDiagonal");
    // The panel was horizontal before this load, so the vertical result comes from the unknown
    // key, not from a kept value.
    panel->load(stored.get());
    EXPECT_EQ(panel->getOrientation(), 2);
}

} // namespace
