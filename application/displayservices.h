#ifndef APPLICATION_DISPLAYSERVICES_H
#define APPLICATION_DISPLAYSERVICES_H

#include "utility/installable.h"

#include <cstdint>

// What the application core asks of the display: the page being drawn, the
// page flip and the vertical blank, and the 2D engine and 10-pixel font on
// that page (logical coordinates). A call that an implementation does not
// override does nothing; the default page has no pixels.
class DisplayServices : public Installable<DisplayServices>
{
public:
    // The page being drawn and the canvas the application paints on.
    struct DrawTarget
    {
        uint16_t *pixels = nullptr;
        int framebufferWidth = 0;
        int framebufferHeight = 0;
        int rotation = 2;
        int appWidth = 0;
        int appHeight = 0;
    };

    virtual ~DisplayServices();

    virtual DrawTarget drawTarget() const;
    virtual void flipScreenBuffers();
    virtual void waitForVSync();
    virtual void resetClipRect();
    virtual void setClipRect(int x0, int y0, int x1, int y1);
    virtual void fillRect(int x, int y, int width, int height, int colour);
    virtual void drawLine(int x0, int y0, int x1, int y1, int colour);
    virtual void drawText10(int x, int y, const char *text, int colour);
    // Lines of the 14-pixel font centred in the box.
    virtual void drawMultiLineText14(int x, int y, int width, int height, int colour, const char *text);
};

// Installs the display services of the screen driver, the 2D engine and the
// 10-pixel font. Start-up calls it once the screen exists.
void connectDisplayServices();

#endif
