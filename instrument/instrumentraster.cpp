/*
 * Turns raster cells into pixels. gridCell takes the application's cell width or height where it
 * has set one, and otherwise cellSize's even split of the logical screen; columnWidth and
 * rowHeight read through it. viewRect then adds up those cells, from cell 0 for an item's position
 * and from its first cell for its size, and takes off the border and title row. Items with pixel
 * sizes skip the raster entirely.
 */
#include "instrument/instrumentraster.h"

#include "config/globalconfig.h"
#include "instrument/instrumentbase.h"
#include "view/linuxfbdev.h"
#include "view/screengeometry.h"

#include <algorithm>

namespace {

// A cell the application filled in, else the cell of the logical screen.
int gridCell(const int *cells, int cellCount, int index, int screenLength, int rasterCount)
{
    // An entry of zero or below, or an index past the filled count, falls back to the computed
    // cell, so a partly filled table mixes both kinds.
    if (cells && index >= 0 && index < cellCount && cells[index] > 0)
        return cells[index];
    return InstrumentRaster::cellSize(screenLength, rasterCount, index);
}

// The sum of `count` cells from `first`, never past the last cell.
int cellSpan(int (*cell)(int), int first, int count, int cellCount)
{
    int length = 0;
    // The loop stops at cellCount, so a span running past the last cell is cut there; a count of
    // zero or below gives 0.
    for (int index = first; index < first + count && index < cellCount; ++index)
        length += cell(index);
    return length;
}

} // namespace

int InstrumentRaster::cellSize(int length, int count, int index)
{
    // A screen of 0 or 1 pixel, an empty raster or an index outside it yields a zero-width cell,
    // which firstColumnWidth and firstRowHeight raise to 1.
    if (count <= 0 || length <= 1 || index < 0 || index >= count)
        return 0;
    // Example: length 101, count 3 gives base 100 / 3 = 33 and remainder 1, so cell 0 is 34 and
    // cells 1 and 2 are 33; the cells add up to length - 1.
    const int base = (length - 1) / count;
    return base + (index < (length - 1) % count ? 1 : 0);
}

int InstrumentRaster::columnWidth(int column)
{
    return gridCell(gridColumnWidths, gridColumns, column, screenWidth,
                    InstrumentBase::rasterColumnCount());
}

int InstrumentRaster::rowHeight(int row)
{
    return gridCell(gridRowHeights, gridRows, row, screenHeight, InstrumentBase::rasterRowCount());
}

int InstrumentRaster::firstColumnWidth()
{
    return std::max(1, columnWidth(0));
}

int InstrumentRaster::firstRowHeight()
{
    return std::max(1, rowHeight(0));
}

bool InstrumentRaster::isGroupTitlePermanent()
{
    return globalConfig.GroupTitleMode.getValue() == GroupTitleModePermanent;
}

QRect InstrumentRaster::viewRect(const InstrumentBase &item, int areaX, int areaY)
{
    QRect rect;
    // Both sizes must be non-zero; with only one set, the raster fields place the item even if the
    // pixel origin is filled in.
    if (item.PixelWidth.value != 0 && item.PixelHeight.value != 0) {
        rect = QRect(item.PixelX0.value, item.PixelY0.value, item.PixelWidth.value,
                     item.PixelHeight.value);
    } else {
        // A preset may hold any number here: keep the first cell inside the
        // raster and the span non-negative.
        const int columns = InstrumentBase::rasterColumnCount();
        const int rows = InstrumentBase::rasterRowCount();
        const int x0 = std::clamp(item.RasterX0.value, 0, columns - 1);
        const int y0 = std::clamp(item.RasterY0.value, 0, rows - 1);
        // The width is clamped separately from x0, so x0 + width may pass the last column;
        // cellSpan cuts it. Example: x0 30 and width 5 of 32 columns sums only cells 30 and 31.
        const int width = std::clamp(item.RasterWidth.value, 0, columns);
        const int height = std::clamp(item.RasterHeight.value, 0, rows);
        rect = QRect(areaX + cellSpan(columnWidth, 0, x0, columns),
                     areaY + cellSpan(rowHeight, 0, y0, rows),
                     cellSpan(columnWidth, x0, width, columns), cellSpan(rowHeight, y0, height, rows));
    }
    const int border = InstrumentBase::instrumentBorderWidth;
    // The information box takes no title row even while titles show permanently.
    const int title = isGroupTitlePermanent() && !item.isInfoInstrument()
                          ? InstrumentBase::groupTitleHeight
                          : 0;
    // The border comes off all four sides, the title only at the top. Example: a 200 x 150
    // rectangle with border 8 and title 15 gives 184 x 119, moved 8 right and 23 down.
    return QRect(rect.x() + border, rect.y() + border + title, rect.width() - 2 * border,
                 rect.height() - 2 * border - title);
}
