#include "application/displayservices.h"

#include "application/coreservices.h"
#include "application/frameloop.h"
#include "application/workerthreads.h"
#include "platform/devicefile.h"
#include "view/fastfont.h"
#include "view/linuxfbdev.h"
#include "view/sm502instructionemulation.h"

void connectDisplayServices()
{
    CoreServices &services = coreServices();
    services.drawTarget = [] {
        CoreServices::DrawTarget target;
        target.pixels = drawBuffer;
        target.framebufferWidth = framebufferWidth;
        target.framebufferHeight = framebufferHeight;
        target.rotation = screenRotation;
        target.appWidth = appWidth;
        target.appHeight = appHeight;
        return target;
    };
    services.flipScreenBuffers = [] { flipScreenBuffers(); };
    // The simulated frame buffer shows a panned page at once instead of
    // blocking until the blank, so there the loop waits for the blank itself
    // and draws no more than one frame per display period.
    if (DeviceFile::isSimulated(framebufferFd))
        services.waitAfterFlip = [] { vsyncWait(vsyncThread); };
    services.waitForVSync = [] { waitForVSync(framebufferFd); };
    // A screenshot never sees a frame being drawn.
    setScreenshotLock([] { paintMutex.lock(); }, [] { paintMutex.unlock(); });
    services.resetClipRect = [] { resetClipRect(); };
    services.setClipRect = [](int x0, int y0, int x1, int y1) { setClipRect(x0, y0, x1, y1); };
    services.fillRect = [](int x, int y, int w, int h, int colour) { fillRect(x, y, w, h, uint16_t(colour)); };
    services.drawLine = [](int x0, int y0, int x1, int y1, int colour) {
        drawLine(x0, y0, x1, y1, uint16_t(colour));
    };
    services.drawText10 = [](int x, int y, const char *text, int colour) {
        if (fastFont10)
            fastFont10->drawText(x, y, uint16_t(colour), text, drawBuffer, framebufferDims);
    };
}
