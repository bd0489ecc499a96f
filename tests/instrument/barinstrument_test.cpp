/*
 * These tests check BarInstrument's minimum and default size search, orientation, loading and
 * saving on a 480×272 screen. TrialBarInstrument stands in for a real instrument. Its geometry
 * reports "large enough" when a candidate meets needWidth and needHeight. It records each
 * candidate size the search tries in `tried`.
 */
#include "datamodel/configxmlnode.h"
#include "instrument/barinstrument.h"
#include "instrument/instrumentraster.h"
#include "instrumentworld.h"
#include "view/linuxfbdev.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A bar instrument whose block needs at least `need` pixels across its bars
// (or builds nothing when `builds` is false).
class TrialBarInstrument : public BarInstrument
{
public:
    TrialBarInstrument() : BarInstrument(nullptr) {}
    QString getLabel() const override { return "Trial"; }
    Widget *createView(int, int, int, int) override { return nullptr; }
    MenuScreen *createMenu() override { return nullptr; }
    QString getClassName() const override { return "TrialBarInstrument"; }
    // The size search calls this once per candidate size, so `tried` holds the sizes it tried.
    void initBarInstrumentDimension(int x, int y, int width, int height) override
    {
        // Without a geometry, the search ends at 300 (see the next test).
        if (!builds)
            return;
        struct Fixed : BarBlockGeometry
        {
            bool large;
            bool isLargeEnough() const override { return large; }
            int getLabelFontPixelSize() const override { return 10; }
            int getBarWidth() const override { return 10; }
        };
        auto geometry = std::make_shared<Fixed>();
        // A candidate fits only when both sides meet their thresholds.
        geometry->large = (width >= needWidth && height >= needHeight);
        (void)x;
        (void)y;
        tried.push_back({width, height});
        m_barInstrumentDimension = geometry;
    }

    bool builds = true;
    // -1000 makes the very first candidate fit.
    int needWidth = -1000;
    int needHeight = -1000;
    std::vector<std::pair<int, int>> tried;
};

class BarInstrumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The searches fix the other side at half the screen: 136 = 272 / 2 and 240 = 480 / 2.
        screenWidth = 480;
        screenHeight = 272;
    }
    InstrumentWorld world;
};

TEST_F(BarInstrumentTest, SizeSearchTriesGrowingCellsAtHalfTheOtherSide)
{
    TrialBarInstrument bar;
    // Fits at the first candidate: c0 - 17 and r0 - 17.
    EXPECT_EQ(bar.getMinPixelWidth(), 15 - 17);
    EXPECT_EQ(bar.tried.front(), std::make_pair(15 - 17, 136));
    EXPECT_EQ(bar.getMinPixelHeight(), 16 - 17);
    EXPECT_EQ(bar.tried.back(), std::make_pair(240, 16 - 17));
    bar.needWidth = 100;
    bar.needHeight = 100;
    // 8 x 15 - 17 = 103 is the first width of at least 100; 8 x 16 - 17 = 111.
    EXPECT_EQ(bar.getMinPixelWidth(), 103);
    EXPECT_EQ(bar.getMinPixelHeight(), 111);
    // The default size adds two cells: 2 × 15 = 30 across and 2 × 16 = 32 down.
    EXPECT_EQ(bar.getDefaultPixelWidth(), 103 + 30);
    EXPECT_EQ(bar.getDefaultPixelHeight(), 111 + 32);
    // Never fits: 31 and 17 candidates, then 300.
    bar.needWidth = 10000;
    bar.tried.clear();
    // When no candidate fits, the minimum falls back to 300.
    EXPECT_EQ(bar.getMinPixelWidth(), 300);
    EXPECT_EQ(bar.tried.size(), 31u);
    bar.tried.clear();
    bar.needWidth = 0;
    bar.needHeight = 10000;
    EXPECT_EQ(bar.getMinPixelHeight(), 300);
    EXPECT_EQ(bar.tried.size(), 17u);
}

TEST_F(BarInstrumentTest, WithoutGeometryTheSizesAreThreeHundredPlusTwoCells)
{
    TrialBarInstrument bar;
    bar.builds = false;
    EXPECT_EQ(bar.getMinPixelWidth(), 300);
    EXPECT_EQ(bar.getMinPixelHeight(), 300);
    EXPECT_EQ(bar.getDefaultPixelWidth(), 330);
    EXPECT_EQ(bar.getDefaultPixelHeight(), 332);
}

TEST_F(BarInstrumentTest, OnlyOneSelectsHorizontalAndUnknownKeysLoadTheFirstItem)
{
    TrialBarInstrument bar;
    // The default orientation is 2.
    EXPECT_EQ(bar.getOrientation(), 2);
    for (int argument : {2, 0, -1, 7}) {
        bar.setOrientation(1);
        bar.setOrientation(argument);
        // Only an argument of 1 selects horizontal; 2, 0, -1 and 7 all give vertical.
        EXPECT_EQ(bar.BarOrientation.getValue(), BarOrientationVertical) << argument;
    }
    bar.toggleOrientation();
    EXPECT_EQ(bar.getOrientation(), 1);
    // Once the orientation is 1, the icon name gets the _hor suffix.
    EXPECT_EQ(bar.getIconFilename(), "../icons/TrialBarInstrument_hor.png");
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("TrialBarInstrument"));
    root->addValue("BarOrientation", "BarOrientationDiagonal");
    root->addValue("BarDesign", "BarDesignWavy");
    bar.BarDesign.setValue(BarDesignSegment);
    bar.load(root.get());
    EXPECT_EQ(bar.BarOrientation.getValue(), BarOrientationVertical);
    // Unknown values load as the first item of each list, so the design set to segment becomes
    // solid.
    EXPECT_EQ(bar.BarDesign.getValue(), BarDesignSolid);
}

TEST_F(BarInstrumentTest, SavesOrientationAndDesignAfterTheKeyPanel)
{
    TrialBarInstrument bar;
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("TrialBarInstrument"));
    bar.save(root.get());
    QStringList names;
    for (ConfigXmlNode *child : root->children)
        names << child->content;
    // Skipping the first nine children, the remaining ones must come in this order.
    EXPECT_EQ(names.mid(9).join(","), "ButtonsConfig,BarOrientation,BarDesign,Actions");
}

} // namespace
