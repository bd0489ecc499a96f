#include "config/globalconfig.h"
#include "datamodel/configxmlnode.h"
#include "instrument/instrumentraster.h"
#include "instrumentworld.h"
#include "keyedinstrument.h"
#include "view/linuxfbdev.h"
#include "view/screengeometry.h"

#include <QRect>
#include <QSize>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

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
        // The narrowest cells decide, so that the item has its pixels
        // wherever it lies: the last column is 14 pixels wide and every row
        // after the first 15 high, so one cell holds 14 - 16 by 15 - 16 and
        // one pixel more needs two, though the first column and row are
        // wider.
        {14 - 16, 15 - 16, false, 1, 1},
        {15 - 16, 16 - 16, false, 2, 2},
        {0, 1, false, 2, 2},
        {40, 40, false, 4, 4},
        // The title row counts in the height only.
        {40, 40, true, 4, 5},
        // Past the raster's end (18 rows) each cell counts as the narrowest.
        {300, 300, false, 22, 21},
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

// An item of its minimum cells has at least its minimum pixels wherever it
// lies: on the landscape raster, on the portrait one of a unit whose control
// bars stand for good (the first column is 16 pixels wide, the others 15;
// the first five rows 12 pixels high, the others 11) and on the landscape
// one of such a unit.
TEST_F(InstrumentBaseTest, TheMinimumCellsHoldTheMinimumPixelsWhereverTheItemLies)
{
    struct Raster
    {
        int width, height, columns, rows;
    };
    const Raster rasters[] = {{480, 272, 32, 18}, {272, 358, 18, 32}, {480, 210, 32, 18}};
    const QSize minimums[] = {{200, 130}, {100, 50}, {30, 30}, {1, 1}};
    const int savedColumns = gridColumns;
    const int savedRows = gridRows;
    int *const savedWidths = gridColumnWidths;
    int *const savedHeights = gridRowHeights;
    KeyedInstrument item;
    for (const Raster &r : rasters) {
        std::vector<int> widths(size_t(r.columns));
        std::vector<int> heights(size_t(r.rows));
        for (int i = 0; i < r.columns; ++i)
            widths[size_t(i)] = InstrumentRaster::cellSize(r.width, r.columns, i);
        for (int i = 0; i < r.rows; ++i)
            heights[size_t(i)] = InstrumentRaster::cellSize(r.height, r.rows, i);
        gridColumns = r.columns;
        gridRows = r.rows;
        gridColumnWidths = widths.data();
        gridRowHeights = heights.data();
        for (const QSize &minimum : minimums) {
            item.minWidth = minimum.width();
            item.minHeight = minimum.height();
            const int cellsWide = item.getMinRasterWidth();
            const int cellsHigh = item.getMinRasterHeight();
            for (int x0 = 0; x0 + cellsWide <= r.columns; ++x0) {
                for (int y0 = 0; y0 + cellsHigh <= r.rows; ++y0) {
                    place(item, x0, y0, cellsWide, cellsHigh);
                    const QRect view = InstrumentRaster::viewRect(item);
                    EXPECT_GE(view.width(), minimum.width()) << r.width << " x " << r.height << " at " << x0;
                    EXPECT_GE(view.height(), minimum.height()) << r.width << " x " << r.height << " at " << y0;
                }
            }
        }
    }
    gridColumns = savedColumns;
    gridRows = savedRows;
    gridColumnWidths = savedWidths;
    gridRowHeights = savedHeights;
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
