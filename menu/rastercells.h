#ifndef MENU_RASTERCELLS_H
#define MENU_RASTERCELLS_H

class InstrumentBase;

// The cells of the measuring screen's layout raster as the view editor
// edits them: the raster's size (columns and rows swapped in portrait) and
// the rules that keep what the editor writes inside it. A preset may hold
// any number in the raster fields; the editor reads them bounded and
// computes wide, so no stored value overflows.
class RasterCells
{
public:
    struct Cells
    {
        int x;
        int y;
        int width;
        int height;
    };

    static int columns();
    static int rows();
    // The object's cells as the measuring screen places them: the first
    // cell inside the raster, the span between 0 and the raster's size.
    static Cells bounded(const InstrumentBase &object);
    // Moves the rectangle left and up until it ends inside the raster, stops
    // at column and row 0, then cuts the span to what is left.
    static Cells fit(long long x, long long y, long long width, long long height);
    // Whether a rectangle of the object's size starting at the cell lies
    // inside the raster.
    static bool fitsAt(const InstrumentBase &object, long long x, long long y);
    static void store(InstrumentBase *object, const Cells &cells);
};

#endif
