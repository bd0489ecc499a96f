/*
 * Reads and writes an instrument's raster cells against the grid size. A grid size below 1 is
 * raised to 1, so clamps always have a valid range. fit() and fitsAt() work in long long, so sums
 * such as x + width cannot overflow for any int input.
 */
#include "menu/rastercells.h"

#include "instrument/instrumentbase.h"
#include "view/screengeometry.h"

#include <algorithm>

int RasterCells::columns()
{
    return std::max(gridColumns, 1);
}

int RasterCells::rows()
{
    return std::max(gridRows, 1);
}

RasterCells::Cells RasterCells::bounded(const InstrumentBase &object)
{
    // With 4 columns, a stored X0 of 7 becomes 3 and a width of -2 becomes 0. The width may reach
    // the full column count even when X0 pushes its end past the raster.
    return Cells{std::clamp(object.RasterX0.value, 0, columns() - 1), std::clamp(object.RasterY0.value, 0, rows() - 1),
                 std::clamp(object.RasterWidth.value, 0, columns()),
                 std::clamp(object.RasterHeight.value, 0, rows())};
}

RasterCells::Cells RasterCells::fit(long long x, long long y, long long width, long long height)
{
    const long long columnCount = columns();
    const long long rowCount = rows();
    if (x + width > columnCount)
        x = columnCount - width;
    if (y + height > rowCount)
        y = rowCount - height;
    x = std::max(x, 0LL);
    y = std::max(y, 0LL);
    // With 4 columns, x 2 and width 6: x becomes -2, then 0, and width is cut to 4.
    width = std::min(width, columnCount - x);
    height = std::min(height, rowCount - y);
    return Cells{int(x), int(y), int(width), int(height)};
}

bool RasterCells::fitsAt(const InstrumentBase &object, long long x, long long y)
{
    return x >= 0 && y >= 0 && x + object.RasterWidth.value <= columns()
           && y + object.RasterHeight.value <= rows();
}

void RasterCells::store(InstrumentBase *object, const Cells &cells)
{
    object->RasterHeight.value = cells.height;
    object->RasterX0.value = cells.x;
    object->RasterY0.value = cells.y;
    object->RasterWidth.value = cells.width;
}
