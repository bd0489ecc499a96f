#include "config/globalconfig.h"
#include "datamodel/configxmlnode.h"
#include "instrument/instrumentraster.h"
#include "instrumentworld.h"
#include "keyedinstrument.h"
#include "view/linuxfbdev.h"
#include "view/screengeometry.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A 480 x 272 screen without a grid from the application: the first 31
// columns are 15 pixels wide, the last 14; row 0 is 16 pixels high, the
// others 15. Group titles as the test sets them.
class InstrumentBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        screenWidth = 480;
        screenHeight = 272;
        setTitles(false);
    }
    void TearDown() override { setTitles(false); }
    static void setTitles(bool permanent)
    {
        globalConfig.GroupTitleMode.setValue(permanent ? GroupTitleModePermanent : GroupTitleModeTemp);
    }
    static void place(InstrumentBase &item, int x0, int y0, int width, int height)
    {
        item.Visible.setValue(true);
        item.RasterX0.value = x0;
        item.RasterY0.value = y0;
        item.RasterWidth.value = width;
        item.RasterHeight.value = height;
    }

    InstrumentWorld world;
};

TEST_F(InstrumentBaseTest, NewItemIsInvisibleWithZeroGeometryAndSavesNineChildrenInOrder)
{
    KeyedInstrument item;
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("KeyedInstrument"));
    item.InstrumentBase::save(root.get());
    QStringList names;
    for (ConfigXmlNode *child : root->children)
        names << child->content + "=" + root->getString(child->content, "?");
    const QStringList keys = {"Visible", "RasterX0", "RasterY0", "RasterWidth", "RasterHeight",
                              "PixelX0", "PixelY0", "PixelWidth", "PixelHeight"};
    ASSERT_GE(names.size(), keys.size());
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_TRUE(names[i].startsWith(keys[i] + "=")) << names[i].toStdString();
    EXPECT_FALSE(item.Visible.value);
    EXPECT_EQ(item.RasterX0.maximum, 31);
    EXPECT_EQ(item.RasterY0.maximum, 17);
    EXPECT_EQ(item.RasterWidth.maximum, 32);
    EXPECT_EQ(item.RasterHeight.maximum, 18);
    EXPECT_EQ(item.PixelWidth.maximum, 0);
}

TEST_F(InstrumentBaseTest, RasterCellsGiveTheSpareToTheFirstCells)
{
    EXPECT_EQ(InstrumentRaster::firstColumnWidth(), 15);
    EXPECT_EQ(InstrumentRaster::columnWidth(30), 15);
    EXPECT_EQ(InstrumentRaster::columnWidth(31), 14);
    EXPECT_EQ(InstrumentRaster::firstRowHeight(), 16);
    EXPECT_EQ(InstrumentRaster::rowHeight(1), 15);
    // Outside the raster there is no cell.
    EXPECT_EQ(InstrumentRaster::columnWidth(32), 0);
    EXPECT_EQ(InstrumentRaster::columnWidth(-1), 0);
}

TEST_F(InstrumentBaseTest, MinimumRasterSizeCountsBordersAndPermanentTitle)
{
    KeyedInstrument item;
    struct Case
    {
        int minWidth, minHeight;
        bool titles;
        int cellsWide, cellsHigh;
    } cases[] = {
        // c0 - 16 fits one cell, one pixel more needs two.
        {15 - 16, 16 - 16, false, 1, 1},
        {0, 1, false, 2, 2},
        {40, 40, false, 4, 4},
        // The title row counts in the height only.
        {40, 40, true, 4, 5},
        {300, 300, false, 22, 20},
    };
    for (const Case &c : cases) {
        item.minWidth = c.minWidth;
        item.minHeight = c.minHeight;
        setTitles(c.titles);
        EXPECT_EQ(item.getMinRasterWidth(), c.cellsWide) << c.minWidth;
        EXPECT_EQ(item.getMinRasterHeight(), c.cellsHigh) << c.minHeight << " " << c.titles;
        EXPECT_EQ(item.getDefaultRasterWidth(), c.cellsWide);
        EXPECT_EQ(item.getDefaultRasterHeight(), c.cellsHigh);
    }
}

TEST_F(InstrumentBaseTest, OverlapNeedsASharedCellInBothDirections)
{
    struct Case
    {
        int ax, ay, aw, ah, bx, by, bw, bh;
        bool overlaps;
    } cases[] = {
        {0, 0, 4, 4, 3, 3, 4, 4, true},
        {0, 0, 4, 4, 4, 0, 4, 4, false}, // touching edges
        {0, 0, 4, 4, 0, 4, 4, 4, false},
        {0, 0, 32, 18, 10, 10, 1, 1, true},
        {5, 5, 2, 2, 0, 0, 5, 5, false},
        // Preset values far outside the raster do not wrap around.
        {2147483647, 0, 2147483647, 4, 0, 0, 4, 4, false},
    };
    for (const Case &c : cases) {
        KeyedInstrument a;
        KeyedInstrument b;
        place(a, c.ax, c.ay, c.aw, c.ah);
        place(b, c.bx, c.by, c.bw, c.bh);
        EXPECT_EQ(a.overlaps(&b), c.overlaps) << c.bx << "," << c.by;
        EXPECT_EQ(b.overlaps(&a), c.overlaps);
    }
    KeyedInstrument a;
    KeyedInstrument hidden;
    place(a, 0, 0, 4, 4);
    place(hidden, 0, 0, 4, 4);
    EXPECT_FALSE(a.overlaps(&a));
    hidden.Visible.setValue(false);
    EXPECT_FALSE(a.overlaps(&hidden));
    EXPECT_FALSE(hidden.overlaps(&a));
}

TEST_F(InstrumentBaseTest, ViewRectangleFollowsRasterOrPixelsThenInsets)
{
    KeyedInstrument item;
    // Column 30 with a width of 5: ends at the right edge of column 31.
    place(item, 30, 0, 5, 2);
    QRect rect = InstrumentRaster::viewRect(item);
    EXPECT_EQ(rect, QRect(30 * 15 + 8, 8, 15 + 14 - 16, 16 + 15 - 16));
    // Only one pixel size set: the raster still places the item.
    item.PixelWidth.value = 100;
    EXPECT_EQ(InstrumentRaster::viewRect(item), rect);
    item.PixelX0.value = 10;
    item.PixelY0.value = 20;
    item.PixelHeight.value = 50;
    EXPECT_EQ(InstrumentRaster::viewRect(item), QRect(18, 28, 84, 34));
    setTitles(true);
    EXPECT_EQ(InstrumentRaster::viewRect(item), QRect(18, 28 + 15, 84, 34 - 15));
    // A stored first cell outside the raster is kept inside it.
    KeyedInstrument far;
    place(far, 99, 40, 3, 3);
    setTitles(false);
    EXPECT_EQ(InstrumentRaster::viewRect(far), QRect(465 + 8, 17 * 15 + 1 + 8, 14 - 16, 15 - 16));
}

// On a portrait screen the application's raster has 18 columns and 32 rows:
// an item reaches the lower part of the screen, and its fields may be set
// that far.
TEST_F(InstrumentBaseTest, APortraitRasterReachesTheWholeScreen)
{
    const int columns = gridColumns;
    const int rows = gridRows;
    screenWidth = 272;
    screenHeight = 480;
    gridColumns = 18;
    gridRows = 32;
    KeyedInstrument item;
    EXPECT_EQ(item.RasterY0.maximum, 31);
    EXPECT_EQ(item.RasterHeight.maximum, 32);
    EXPECT_EQ(item.RasterX0.maximum, 17);
    // Rows of 479 / 32 = 14 pixels, the first 31 one wider; columns of
    // 271 / 18 = 15 pixels, the first one wider.
    place(item, 0, 20, 18, 12);
    EXPECT_EQ(InstrumentRaster::viewRect(item), QRect(8, 20 * 15 + 8, 16 + 17 * 15 - 16, 11 * 15 + 14 - 16));
    gridColumns = columns;
    gridRows = rows;
}

TEST_F(InstrumentBaseTest, OrientationOfAnItemWithoutOneNeverChanges)
{
    KeyedInstrument item;
    item.toggleOrientation();
    EXPECT_EQ(item.getOrientation(), 0);
    EXPECT_EQ(item.getOrientationSuffix(), QString());
    EXPECT_EQ(item.getIconFilename(), "../icons/KeyedInstrument.png");
    EXPECT_FALSE(item.isKeyPanel());
}

} // namespace
