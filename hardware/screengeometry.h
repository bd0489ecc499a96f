#ifndef HARDWARE_SCREENGEOMETRY_H
#define HARDWARE_SCREENGEOMETRY_H

#include "view/linuxfbdev.h"

// The layout grid of the measuring screen: column and row counts (swapped in
// portrait) and the cell sizes, which the application fills in.
extern int gridColumns;
extern int gridRows;
extern int *gridColumnWidths;
extern int *gridRowHeights;

// Fixes the screen size and rotation from the device setting `rotation`,
// mirrors the rotation into the boot environment, presets the frame-buffer
// size and allocates the grid's cell-size arrays.
void initScreenGeometry();

#endif
