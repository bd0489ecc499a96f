/*
 * DisplayServices gets do-nothing defaults here, and one implementation passes each call to the
 * frame-buffer driver, its 2D engine and the fast fonts. connectDisplayServices() installs that
 * implementation together with a screenshot lock built on paintMutex, which the frame loop holds
 * while it paints a frame.
 */
#include "application/displayservices.h"

#include "application/frameloop.h"
#include "view/fastfont.h"
#include "view/linuxfbdev.h"
#include "view/screenshotlock.h"
#include "view/sm502instructionemulation.h"

DisplayServices::~DisplayServices() = default;

DisplayServices::DrawTarget DisplayServices::drawTarget() const
{
    // Null pixels, zero sizes and the struct's default rotation of 2.
    return DrawTarget();
}

void DisplayServices::flipScreenBuffers() {}

void DisplayServices::waitForVSync() {}

void DisplayServices::resetClipRect() {}

void DisplayServices::setClipRect(int, int, int, int) {}

void DisplayServices::fillRect(int, int, int, int, int) {}

void DisplayServices::drawLine(int, int, int, int, int) {}

void DisplayServices::drawText10(int, int, const char *, int) {}

void DisplayServices::drawMultiLineText14(int, int, int, int, int, const char *) {}

namespace {

// The frame-buffer screen, its 2D engine and the 10-pixel font.
class ScreenDisplayServices : public DisplayServices
{
public:
    DrawTarget drawTarget() const override
    {
        DrawTarget target;
        // Built afresh on each call from the driver's globals, so it follows their current values,
        // such as the page being drawn.
        target.pixels = drawBuffer;
        target.framebufferWidth = framebufferWidth;
        target.framebufferHeight = framebufferHeight;
        target.rotation = screenRotation;
        target.appWidth = appWidth;
        target.appHeight = appHeight;
        return target;
    }
    void flipScreenBuffers() override { ::flipScreenBuffers(); }
    void waitForVSync() override { ::waitForVSync(framebufferFd); }
    void resetClipRect() override { ::resetClipRect(); }
    void setClipRect(int x0, int y0, int x1, int y1) override { ::setClipRect(x0, y0, x1, y1); }
    void fillRect(int x, int y, int width, int height, int colour) override
    {
        ::fillRect(x, y, width, height, uint16_t(colour));
    }
    void drawLine(int x0, int y0, int x1, int y1, int colour) override
    {
        ::drawLine(x0, y0, x1, y1, uint16_t(colour));
    }
    void drawText10(int x, int y, const char *text, int colour) override
    {
        // Nothing is drawn while this font is not loaded.
        if (fastFont10)
            fastFont10->drawText(x, y, uint16_t(colour), text, drawBuffer, framebufferDims);
    }
    void drawMultiLineText14(int x, int y, int width, int height, int colour, const char *text) override
    {
        // As with the 10-pixel font, nothing is drawn without the 14-pixel font.
        if (fastFont14)
            fastFont14->drawMultiLineText(x, y, width, height, uint16_t(colour), text, FastFont::AlignCenter,
                                          drawBuffer, framebufferDims);
    }
};

// Static objects, so the installed pointers stay valid for the whole run.
ScreenDisplayServices screenDisplay;

// A screenshot never sees a frame being drawn.
class PaintLock : public ScreenshotLock
{
public:
    // paintScreen() holds this mutex for a whole frame, so a screenshot waits until the frame is
    // painted.
    void lock() override { paintMutex.lock(); }
    void unlock() override { paintMutex.unlock(); }
};

PaintLock paintLock;

} // namespace

void connectDisplayServices()
{
    DisplayServices::install(&screenDisplay);
    ScreenshotLock::install(&paintLock);
}
