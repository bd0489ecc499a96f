#ifndef MENU_RASTERPLACEMENT_H
#define MENU_RASTERPLACEMENT_H

#include <vector>

class InstrumentBase;

// Where an object that is about to be shown goes on the measuring screen's
// raster: its stored place while that place is free, else the first free
// place of its size. Shown objects that share a cell are crossed out in the
// view editor and keep it from being left, so a newly shown object never
// starts on another one when there is room for it.
class RasterPlacement
{
public:
    // Keeps the object's cells when they lie inside the raster and no other
    // shown object covers any of them; otherwise moves the object, keeping
    // its size, to the first free place row by row from the top left. False,
    // with the object unchanged, when no place of its size is free.
    static bool placeWhereItFits(InstrumentBase *object);

private:
    // Every object that the measuring screen shows, but the given one: the
    // groups' instruments and key panels, and the information box.
    static std::vector<const InstrumentBase *> shownObjects(const InstrumentBase *except);
    static bool isFree(const std::vector<const InstrumentBase *> &shown, int x, int y, int width, int height);
};

#endif
