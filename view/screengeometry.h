#ifndef VIEW_SCREENGEOMETRY_H
#define VIEW_SCREENGEOMETRY_H

#include "hardware/boarddisplay.h"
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

// The screen's side of the board start-up: initHardware runs the geometry
// set-up above and gives the screen its frame-buffer memory; the touch
// decoding reads the rotation. Start-up installs screenGeometry as the
// BoardDisplay.
class ScreenGeometry : public BoardDisplay
{
public:
    void setUpGeometry() override;
    void setVramSize(int bytes) override;
    int rotation() const override;
};

extern ScreenGeometry screenGeometry;

#endif
