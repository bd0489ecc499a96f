#include "application/frameloop.h"

#include "application/audiotransferthread.h"
#include "application/coreservices.h"
#include "application/instruments.h"
#include "application/workerthreads.h"
#include "menubase/timer.h"
#include "platform/threadpriority.h"
#include "utility/microseconds.h"
#include "utility/profile.h"
#include "view/sm502instructionemulation.h"
#include "view/widget.h"

#include <QImage>
#include <QMutexLocker>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cstdio>

QRecursiveMutex paintMutex;
int frameCounter = 0;
int64_t lastFrameRateTime = 0;
// Nominal display rate until the first measurement, so that views deriving
// filter coefficients and hold times from it never divide by zero.
float frameRate = 60.0f;
int frameRateRounded = 60;
std::atomic<int> lostFrames{0};
std::atomic<int> vsyncFlag{0};
float paintTimeMs = 0.0f;
int screenClearFrames = 0;
std::vector<QImage *> slideShowImages;
QImage *currentSlideImage = nullptr;
int currentSlideIndex = 0;
int slideHoldFrames = 0;
bool highPriorityDone = false;
int lastAppliedBrightness = -1;
int remotePinPressedMask = 0;
int remotePinArmedMask = 0x1f;
int remotePinLowFrames[5] = {};
std::atomic<Widget *> instrumentRootWidget{nullptr};
Widget *menuFrame = nullptr;

namespace {

const int framesPerMeasurement = 180;
const int remotePinCount = 5;
const int remotePinPressFrames = 3;
bool firstFrameDone = false;
QImage currentSlidePixels;

void measureFrameRate()
{
    const int64_t now = getMicroseconds();
    if (!firstFrameDone) {
        lastFrameRateTime = now;
        firstFrameDone = true;
    }
    if (++frameCounter < framesPerMeasurement)
        return;
    const int64_t elapsed = now - lastFrameRateTime;
    if (elapsed > 0) {
        frameRate = float(framesPerMeasurement / (double(elapsed) / 1000000.0));
        frameRateRounded = int(frameRate + 0.5f);
    }
    lostFrames = 0;
    lastFrameRateTime = now;
    frameCounter = 0;
}

void advanceSlideShow()
{
    if (slideShowImages.empty())
        return;
    if (slideHoldFrames > 0) {
        --slideHoldFrames;
        return;
    }
    currentSlideIndex = (currentSlideIndex + 1) % int(slideShowImages.size());
    currentSlideImage = slideShowImages[currentSlideIndex];
    currentSlidePixels = currentSlideImage ? currentSlideImage->convertToFormat(QImage::Format_ARGB32)
                                           : QImage();
    slideHoldFrames = 1;
}

// The page being drawn, mapped by the screen rotation.
Surface targetSurface(const CoreServices::DrawTarget &target)
{
    return Surface(target.pixels, {target.framebufferWidth, target.framebufferHeight},
                   target.rotation);
}

// The picture in device coordinates, without rotation, from the top-left
// corner; the rest of the page black.
void paintSlide(const CoreServices::DrawTarget &target)
{
    const Surface page(target.pixels, {target.framebufferWidth, target.framebufferHeight}, 0);
    const QImage &slide = currentSlidePixels;
    const Rect picture = Rect{0, 0, slide.width(), slide.height()}.intersected(page.bounds());
    const Rgb565 black;
    fillRect(page, Rect::fromEdges(picture.right(), 0, page.width(), picture.bottom()), black);
    fillRect(page, Rect::fromEdges(0, picture.bottom(), page.width(), page.height()), black);
    if (!picture.isEmpty())
        copyArgbToRgb565(page, picture, reinterpret_cast<const uint32_t *>(slide.constBits()),
                         slide.bytesPerLine() / 4, {0, 0});
}

// The canvas rectangle of the menu into the page, turned by the screen
// rotation; the canvas may be larger than the page (7-inch simulation).
void copyMenuRect(const QImage &menu, const QRect &rect, const CoreServices::DrawTarget &target)
{
    const QRect area = rect.intersected(menu.rect());
    if (area.isEmpty())
        return;
    copyRgb565(targetSurface(target), {area.x(), area.y(), area.width(), area.height()},
               reinterpret_cast<const uint16_t *>(menu.constBits()), menu.bytesPerLine() / 2,
               {area.x(), area.y()});
}

void paintDebugOverlay(const CoreServices::DrawTarget &target)
{
    const CoreServices &services = coreServices();
    if (!services.fillRect || !services.drawLine || !services.drawText10)
        return;
    const Rotation rotation(target.rotation, target.framebufferWidth, target.framebufferHeight);
    const int w = rotation.logicalWidth();
    const int h = rotation.logicalHeight();
    if (services.resetClipRect)
        services.resetClipRect();
    const int x0 = w - 40;
    const int step = h / 27;
    services.fillRect(x0, 10, 40, h - 11, 0);
    services.drawText10(x0 + 3, 10, "P", 0xFFFF);
    services.drawText10(x0 + 23, 10, "L", 0xFFFF);
    for (int k = 0; k <= 24; ++k) {
        const int y = 10 + k * step;
        services.drawLine(x0, y, x0 + 29, y, 0xFFFF);
        if (k >= 2 && k % 2 == 0)
            services.drawText10(x0 + 1, y - 3, QByteArray::number(k).constData(), 0xFFFF);
    }
    const int lost = lostFrames;
    const int colour = lost <= 4 ? 0xFFFF : 0xF800;
    const auto barEnd = [&](double value) {
        const int end = 10 + int(double(25 * step) * value / 25.0);
        return std::max(0, std::min(end, h - 1));
    };
    services.drawLine(x0 + 3, 10, x0 + 3, barEnd(paintTimeMs), colour);
    services.drawLine(x0 + 23, 10, x0 + 23, barEnd(lost), colour);
}

} // namespace

void resetFrameLoop()
{
    frameCounter = 0;
    lastFrameRateTime = 0;
    frameRate = 60.0f;
    frameRateRounded = 60;
    lostFrames = 0;
    vsyncFlag = 0;
    paintTimeMs = 0.0f;
    screenClearFrames = 0;
    currentSlideImage = nullptr;
    currentSlidePixels = QImage();
    currentSlideIndex = 0;
    slideHoldFrames = 0;
    highPriorityDone = false;
    lastAppliedBrightness = -1;
    firstFrameDone = false;
}

void painterFunction()
{
    measureFrameRate();
    AudioTransferThread::publishSettings();
    const CoreServices &services = coreServices();
    if (services.fetchDspData)
        services.fetchDspData();
    vsyncFlag = 0;
    paintScreen();
    if (services.flipScreenBuffers)
        services.flipScreenBuffers();
    if (services.waitAfterFlip)
        services.waitAfterFlip();
}

void paintScreen()
{
    QMutexLocker locker(&paintMutex);
    const CoreServices &services = coreServices();
    advanceSlideShow();
    if (currentSlideImage) {
        if (services.drawTarget)
            paintSlide(services.drawTarget());
    } else if (instrumentsApp && instrumentsApp->isMenuMode()) {
        paintMenu();
    } else {
        paintInstruments();
    }
    if (!instrumentsApp)
        return;
    instrumentsApp->onVSync();
    if (!instrumentsApp->isMenuMode() && services.updateInstruments)
        services.updateInstruments();
}

void paintInstruments()
{
    if (!highPriorityDone) {
        setHighThreadPriority();
        highPriorityDone = true;
    }
    Profile stopwatch;
    Widget *root = instrumentRootWidget;
    if (!root)
        return;
    const CoreServices &services = coreServices();
    const CoreServices::DrawTarget target =
        services.drawTarget ? services.drawTarget() : CoreServices::DrawTarget();
    if (screenClearFrames > 0) {
        --screenClearFrames;
        if (services.resetClipRect)
            services.resetClipRect();
        if (services.fillRect && services.schemeColor)
            services.fillRect(0, 0, target.appWidth, target.appHeight, services.schemeColor(0));
        root->repaint();
        root->paintUpdateRecursive();
    }
    root->paintUpdateFramebufferRecursive();
    root->paintStaticBackgroundRecursive();
    root->paintDynamicRecursive();
    root->paintDynamicFramebufferRecursive();
    root->paintFastRecursive();
    root->paintStaticForegroundRecursive();
    const bool debug = services.paintDebug && services.paintDebug();
    if (debug)
        paintTimeMs = float(stopwatch.getElapsed()) / 1000.0f;
    if (services.calibrationRunning && services.calibrationRunning() && services.paintCalibration)
        services.paintCalibration();
    if (debug)
        paintDebugOverlay(target);
}

void paintMenu()
{
    Instruments *app = instrumentsApp;
    if (!app || !app->m_menuImage || !app->m_menuPainter)
        return;
    const CoreServices &services = coreServices();
    if (app->m_menuCopyCounter == 3 && menuFrame)
        menuFrame->paintRecursive(app->m_menuPainter);
    while (app->m_menuCopyCounter > 0) {
        --app->m_menuCopyCounter;
        const QRect rect = app->m_menuPainter->hasClipping()
                               ? app->m_menuPainter->clipRegion().boundingRect()
                               : app->m_menuImage->rect();
        if (services.drawTarget)
            copyMenuRect(*app->m_menuImage, rect, services.drawTarget());
        if (app->m_menuCopyCounter == 0) {
            delete app->m_menuPainter;
            app->m_menuPainter = new QPainter(app->m_menuImage);
        }
        if (services.flipScreenBuffers)
            services.flipScreenBuffers();
        vsyncWait(vsyncThread);
    }
}

void requestScreenClear()
{
    screenClearFrames = 3;
}

void applyBrightness()
{
    const CoreServices &services = coreServices();
    if (!services.displayBrightness || !services.setBacklight)
        return;
    const int brightness = services.displayBrightness();
    if (brightness == lastAppliedBrightness)
        return;
    lastAppliedBrightness = brightness;
    // The backlight never gets more than 90 %.
    services.setBacklight(std::max(0, std::min(brightness * 90 / 100, 100)));
}

void setHighThreadPriority()
{
    ThreadPriority::setRealTime(1);
}

void setLowThreadPriority()
{
    ThreadPriority::setNormal();
}

bool captureFrameToPng(const void *pixels, int width, int height, int x, int y, int w, int h,
                       int bitsPerPixel)
{
    static int fileNumber = 0;
    if (fileNumber >= 100)
        return false;
    ++fileNumber;
    const QImage::Format format = bitsPerPixel == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB16;
    const QImage frame(static_cast<const uchar *>(pixels), width, height, format);
    const QString pattern = fileNumber <= 9 ? "00%1.png" : fileNumber <= 99 ? "0%1.png" : "%1.png";
    return frame.copy(x, y, w, h).save(pattern.arg(fileNumber), "PNG");
}

// --- per-frame work of the application object ----------------------------------

void Instruments::onVSync()
{
    const CoreServices &services = coreServices();
    if (m_controlbarSuppress > 0) {
        --m_controlbarSuppress;
        m_controlbarShowDelay = 0;
    } else if (m_controlbarShowDelay > 0) {
        if (--m_controlbarShowDelay == 0 && services.showControlbarImpl)
            services.showControlbarImpl();
    }
    {
        QMutexLocker locker(queueMutex);
        if (m_pressBlockFrames > 0)
            --m_pressBlockFrames;
        if (m_releaseBlockFrames > 0)
            --m_releaseBlockFrames;
    }
    if (services.kickWatchdog)
        services.kickWatchdog();
    applyBrightness();
    if (instrumentRootWidget && services.controlbarChecks)
        services.controlbarChecks();
    if (m_mouseCounter > 0)
        --m_mouseCounter;

    QMutexLocker locker(queueMutex);
    const size_t queuedAtStart = eventQueue.size();
    processEvents();
    if (isMenuMode() && (queuedAtStart > 0 || !inputEventQueue.empty()) && services.updateMenuMainButtons)
        services.updateMenuMainButtons();
    for (size_t i = 0; i < m_timers.size(); ++i)
        pollTimer(m_timers[i]);
    processEvents();
    if (isMenuMode() && menuFrame)
        menuFrame->onMenuVSyncRecursive();
    // The next-frame events join the queue rather than replace it: an event
    // a menu widget posted from its per-frame hook just now must not be lost.
    eventQueue.insert(eventQueue.end(), nextFrameEventQueue.begin(), nextFrameEventQueue.end());
    nextFrameEventQueue.clear();
    runInputEvents();
    if (!isMenuMode()) {
        pollRemotePins();
        if (services.updateOutputPeakHolds)
            services.updateOutputPeakHolds();
    }
}

void Instruments::pollRemotePins()
{
    const CoreServices &services = coreServices();
    if (!services.gpioInputs || !services.isGpioOutput)
        return;
    const int inputs = services.gpioInputs();
    for (int pin = 0; pin < remotePinCount; ++pin) {
        if (services.isGpioOutput(pin))
            continue;
        const int bit = 1 << pin;
        const bool high = inputs & bit;
        if ((remotePinPressedMask & bit) && high) {
            if (services.releaseRemotePin)
                services.releaseRemotePin(pin);
            remotePinPressedMask &= ~bit;
        }
        if (high) {
            remotePinArmedMask |= bit;
            remotePinLowFrames[pin] = 0;
        } else {
            ++remotePinLowFrames[pin];
        }
        if (remotePinLowFrames[pin] == remotePinPressFrames) {
            remotePinLowFrames[pin] = 0;
            if (remotePinArmedMask & bit) {
                if (services.pressRemotePin)
                    services.pressRemotePin(pin);
                remotePinPressedMask |= bit;
            }
            remotePinArmedMask &= ~bit;
        }
    }
}

void Instruments::repaint(Widget *widget)
{
    if (!m_menuPainter || !m_menuImage || !widget)
        return;
    const int appWidth = m_menuImage->width();
    const int appHeight = m_menuImage->height();
    const int x = widget->getScreenX0();
    const int y = widget->getScreenY0();
    const QPoint topLeft(std::max(x - 2, 0), std::max(y - 2, 0));
    const QPoint bottomRight(std::min(x + widget->getWidth() + 2, appWidth) - 1,
                             std::min(y + widget->getHeight() + 2, appHeight) - 1);
    const QRegion grown = m_menuPainter->clipRegion().united(QRect(topLeft, bottomRight));
    m_menuPainter->setClipRegion(grown);
    m_menuCopyCounter = 3;
}

void Instruments::repaintAll()
{
    if (Widget *root = instrumentRootWidget.load()) {
        root->repaint();
        requestScreenClear();
    }
    if (menuFrame && m_menuPainter && m_menuImage) {
        m_menuPainter->setClipRect(m_menuImage->rect());
        m_menuCopyCounter = 3;
    }
}

void Instruments::repaintControlbars()
{
    if (m_actionControlbar)
        m_actionControlbar->repaint();
    if (m_mainControlbar)
        m_mainControlbar->repaint();
}
