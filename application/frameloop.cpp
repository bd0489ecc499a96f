#include "application/frameloop.h"

#include "application/audiotransferthread.h"
#include "application/calibrationservices.h"
#include "application/displayservices.h"
#include "application/fpgaservices.h"
#include "application/hardwareservices.h"
#include "application/instrumentservices.h"
#include "application/measuringscreenservices.h"
#include "application/menuservices.h"
#include "application/settingsservices.h"
#include "application/instruments.h"
#include "application/workerthreads.h"
#include "menubase/timer.h"
#include "platform/threadpriority.h"
#include "utility/microseconds.h"
#include "utility/profile.h"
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

uint16_t argbToRgb565(uint32_t v)
{
    return uint16_t(((v >> 8) & 0xF800) | ((v >> 5) & 0x07E0) | ((v >> 3) & 0x001F));
}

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

void paintSlide(const DisplayServices::DrawTarget &target)
{
    if (!target.pixels)
        return;
    const int width = currentSlidePixels.width();
    const int height = currentSlidePixels.height();
    for (int y = 0; y < target.framebufferHeight; ++y) {
        uint16_t *row = target.pixels + size_t(y) * target.framebufferWidth;
        const uint32_t *source =
            y < height ? reinterpret_cast<const uint32_t *>(currentSlidePixels.constScanLine(y)) : nullptr;
        for (int x = 0; x < target.framebufferWidth; ++x)
            row[x] = (source && x < width) ? argbToRgb565(source[x]) : 0;
    }
}

// Device point of canvas point (x, y) in the screen rotation.
void canvasToDevice(const DisplayServices::DrawTarget &target, int x, int y, int &dx, int &dy)
{
    switch (target.rotation) {
    case 0:
        dx = x;
        dy = y;
        break;
    case 1:
        dx = target.framebufferWidth - 1 - y;
        dy = x;
        break;
    case 2:
        dx = target.framebufferWidth - 1 - x;
        dy = target.framebufferHeight - 1 - y;
        break;
    default:
        dx = y;
        dy = x;
        break;
    }
}

void copyMenuRect(const QImage &menu, const QRect &rect, const DisplayServices::DrawTarget &target)
{
    if (!target.pixels)
        return;
    const QRect area = rect.intersected(menu.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uint16_t *source = reinterpret_cast<const uint16_t *>(menu.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            int dx = 0;
            int dy = 0;
            canvasToDevice(target, x, y, dx, dy);
            // The canvas may be larger than the page (7-inch simulation).
            if (dx < 0 || dy < 0 || dx >= target.framebufferWidth || dy >= target.framebufferHeight)
                continue;
            target.pixels[size_t(dy) * target.framebufferWidth + dx] = source[x];
        }
    }
}

void paintDebugOverlay(DisplayServices &display, const DisplayServices::DrawTarget &target)
{
    const bool portrait = target.rotation == 1 || target.rotation == 3;
    const int w = portrait ? target.framebufferHeight : target.framebufferWidth;
    const int h = portrait ? target.framebufferWidth : target.framebufferHeight;
    display.resetClipRect();
    const int x0 = w - 40;
    const int step = h / 27;
    display.fillRect(x0, 10, 40, h - 11, 0);
    display.drawText10(x0 + 3, 10, "P", 0xFFFF);
    display.drawText10(x0 + 23, 10, "L", 0xFFFF);
    for (int k = 0; k <= 24; ++k) {
        const int y = 10 + k * step;
        display.drawLine(x0, y, x0 + 29, y, 0xFFFF);
        if (k >= 2 && k % 2 == 0)
            display.drawText10(x0 + 1, y - 3, QByteArray::number(k).constData(), 0xFFFF);
    }
    const int lost = lostFrames;
    const int colour = lost <= 4 ? 0xFFFF : 0xF800;
    const auto barEnd = [&](double value) {
        const int end = 10 + int(double(25 * step) * value / 25.0);
        return std::max(0, std::min(end, h - 1));
    };
    display.drawLine(x0 + 3, 10, x0 + 3, barEnd(paintTimeMs), colour);
    display.drawLine(x0 + 23, 10, x0 + 23, barEnd(lost), colour);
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
    if (HardwareServices *hardware = HardwareServices::instance())
        hardware->fetchDspData();
    vsyncFlag = 0;
    paintScreen();
    if (DisplayServices *display = DisplayServices::instance()) {
        display->flipScreenBuffers();
        display->waitAfterFlip();
    }
}

void paintScreen()
{
    QMutexLocker locker(&paintMutex);
    advanceSlideShow();
    if (currentSlideImage) {
        if (const DisplayServices *display = DisplayServices::instance())
            paintSlide(display->drawTarget());
    } else if (instrumentsApp && instrumentsApp->isMenuMode()) {
        paintMenu();
    } else {
        paintInstruments();
    }
    if (!instrumentsApp)
        return;
    instrumentsApp->onVSync();
    InstrumentServices *instruments = InstrumentServices::instance();
    if (!instrumentsApp->isMenuMode() && instruments)
        instruments->updateInstruments();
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
    DisplayServices *display = DisplayServices::instance();
    const DisplayServices::DrawTarget target = display ? display->drawTarget() : DisplayServices::DrawTarget();
    if (screenClearFrames > 0) {
        --screenClearFrames;
        const SettingsServices *settings = SettingsServices::instance();
        if (display)
            display->resetClipRect();
        if (display && settings)
            display->fillRect(0, 0, target.appWidth, target.appHeight, settings->schemeColor(0));
        root->repaint();
        root->paintUpdateRecursive();
    }
    root->paintUpdateFramebufferRecursive();
    root->paintStaticBackgroundRecursive();
    root->paintDynamicRecursive();
    root->paintDynamicFramebufferRecursive();
    root->paintFastRecursive();
    root->paintStaticForegroundRecursive();
    const SettingsServices *settings = SettingsServices::instance();
    const bool debug = settings && settings->paintDebug();
    if (debug)
        paintTimeMs = float(stopwatch.getElapsed()) / 1000.0f;
    CalibrationServices *calibration = CalibrationServices::instance();
    if (calibration && calibration->calibrationRunning())
        calibration->paintCalibration();
    if (debug && display)
        paintDebugOverlay(*display, target);
}

void paintMenu()
{
    Instruments *app = instrumentsApp;
    if (!app || !app->m_menuImage || !app->m_menuPainter)
        return;
    DisplayServices *display = DisplayServices::instance();
    if (app->m_menuCopyCounter == 3 && menuFrame)
        menuFrame->paintRecursive(app->m_menuPainter);
    while (app->m_menuCopyCounter > 0) {
        --app->m_menuCopyCounter;
        const QRect rect = app->m_menuPainter->hasClipping()
                               ? app->m_menuPainter->clipRegion().boundingRect()
                               : app->m_menuImage->rect();
        if (display)
            copyMenuRect(*app->m_menuImage, rect, display->drawTarget());
        if (app->m_menuCopyCounter == 0) {
            delete app->m_menuPainter;
            app->m_menuPainter = new QPainter(app->m_menuImage);
        }
        if (display)
            display->flipScreenBuffers();
        vsyncWait(vsyncThread);
    }
}

void requestScreenClear()
{
    screenClearFrames = 3;
}

void applyBrightness()
{
    const SettingsServices *settings = SettingsServices::instance();
    HardwareServices *hardware = HardwareServices::instance();
    if (!settings || !hardware)
        return;
    const int brightness = settings->displayBrightness();
    if (brightness == lastAppliedBrightness)
        return;
    lastAppliedBrightness = brightness;
    // The backlight never gets more than 90 %.
    hardware->setBacklight(std::max(0, std::min(brightness * 90 / 100, 100)));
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
    MeasuringScreenServices *screen = MeasuringScreenServices::instance();
    if (m_controlbarSuppress > 0) {
        --m_controlbarSuppress;
        m_controlbarShowDelay = 0;
    } else if (m_controlbarShowDelay > 0) {
        if (--m_controlbarShowDelay == 0 && screen)
            screen->showControlbarImpl();
    }
    {
        QMutexLocker locker(queueMutex);
        if (m_pressBlockFrames > 0)
            --m_pressBlockFrames;
        if (m_releaseBlockFrames > 0)
            --m_releaseBlockFrames;
    }
    if (HardwareServices *hardware = HardwareServices::instance())
        hardware->kickWatchdog();
    applyBrightness();
    if (instrumentRootWidget && screen)
        screen->controlbarChecks();
    if (m_mouseCounter > 0)
        --m_mouseCounter;

    QMutexLocker locker(queueMutex);
    const size_t queuedAtStart = eventQueue.size();
    processEvents();
    MenuServices *menu = MenuServices::instance();
    if (isMenuMode() && (queuedAtStart > 0 || !inputEventQueue.empty()) && menu)
        menu->updateMainButtons();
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
        if (InstrumentServices *instruments = InstrumentServices::instance())
            instruments->updateOutputPeakHolds();
    }
}

void Instruments::pollRemotePins()
{
    const FpgaServices *fpga = FpgaServices::instance();
    if (!fpga)
        return;
    InstrumentServices *instruments = InstrumentServices::instance();
    const int inputs = fpga->gpioInputs();
    for (int pin = 0; pin < remotePinCount; ++pin) {
        if (fpga->isGpioOutput(pin))
            continue;
        const int bit = 1 << pin;
        const bool high = inputs & bit;
        if ((remotePinPressedMask & bit) && high) {
            if (instruments)
                instruments->releaseRemotePin(pin);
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
                if (instruments)
                    instruments->pressRemotePin(pin);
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
