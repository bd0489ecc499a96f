#ifndef HARDWARE_BOARDDISPLAY_H
#define HARDWARE_BOARDDISPLAY_H

#include "utility/installable.h"

// The screen as the board layer sees it. The screen driver sits above the
// board layer, so the board start-up and the touch decoding reach it only
// through this: initHardware fixes the screen geometry before the devices
// open and hands the screen the frame-buffer memory the mainboard leaves it;
// the touch decoding turns slides by the screen's rotation. Start-up
// installs the screen's implementation before initHardware; without one the
// board starts without setting up a screen and touches decode as in
// landscape.
class BoardDisplay : public Installable<BoardDisplay>
{
public:
    virtual ~BoardDisplay() = default;

    virtual void setUpGeometry() = 0;
    virtual void setVramSize(int bytes) = 0;
    // 0..3; the board uses 1 (portrait) and 2 (landscape).
    virtual int rotation() const = 0;
};

#endif
