#ifndef INSTRUMENT_INSTRUMENTRASTER_H
#define INSTRUMENT_INSTRUMENTRASTER_H

#include <QRect>

class InstrumentBase;

// The cells of the layout raster as the application divided its instrument
// area, and the rule that turns an item's geometry into the rectangle of its
// view. Reads the grid of the screen geometry; where the application has not
// filled it yet, the cells are computed from the logical screen size.
class InstrumentRaster
{
public:
    // Divides `length` pixels into `count` cells: (length - 1) / count each,
    // the first (length - 1) mod count cells one pixel wider.
    static int cellSize(int length, int count, int index);
    // Width of raster column 0 and height of raster row 0, the largest
    // cells; never below 1.
    static int firstColumnWidth();
    static int firstRowHeight();
    static int columnWidth(int column);
    static int rowHeight(int row);
    // Whether group titles reserve their row above every item.
    static bool isGroupTitlePermanent();
    // The view rectangle of an item: raster placement (fields clamped into
    // the raster), or pixel placement when both pixel sizes are set, then
    // the border and, for items other than the information box while titles
    // show permanently, the title row taken off. areaX, areaY: the top-left
    // corner of the instrument area.
    static QRect viewRect(const InstrumentBase &item, int areaX = 0, int areaY = 0);
};

#endif // INSTRUMENT_INSTRUMENTRASTER_H
