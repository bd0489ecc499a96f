/*
 * Runs each display frame on the GUI thread and holds the state shared with other threads.
 * runFrame() measures the frame rate, publishes the audio settings, fetches the DSP data under the
 * hardware lock, paints under paintMutex, records the blank count and flips. paintScreen() shows
 * the slide show, the menu copy or the measuring screen, then runs the application object's
 * per-frame work. One static FrameLoop serves the free functions, and resetFrameLoop() replaces it
 * and restores the globals.
 */
#include "application/frameloop.h"

#include "application/audiotransferthread.h"
#include "application/calibrationservices.h"
#include "application/displayservices.h"
#include "application/hardwareservices.h"
#include "application/instruments.h"
#include "application/instrumentservices.h"
#include "application/settingsservices.h"
#include "application/workerthreads.h"
#include "platform/threadpriority.h"
#include "utility/microseconds.h"
#include "utility/profile.h"
#include "view/rotation.h"
#include "view/widget.h"

#include <QImage>
#include <QMutexLocker>

#include <algorithm>

// Recursive, so a thread that holds it may lock it again.
QRecursiveMutex paintMutex;
// Nominal display rate until the first measurement, so that views deriving
// filter coefficients and hold times from it never divide by zero.
float frameRate = 60.0f;
int frameRateRounded = 60;
std::atomic<int> lostFrames{0};
std::atomic<int> vsyncFlag{0};
float paintTimeMs = 0.0f;
float dynamicPaintTimeMs = 0.0f;
std::vector<QImage *> slideShowImages;
// paintInstruments() loads it once into a local, so a frame paints either the whole tree or
// nothing.
std::atomic<Widget *> instrumentRootWidget{nullptr};
Widget *menuRootWidget = nullptr;

namespace {

FrameLoop loop;
// 180 frames is three seconds at 60 Hz, so the rate and the lost-frame count refresh about that
// often.
const int framesPerMeasurement = 180;
const int screenClearPages = 3;

// A 40-pixel column at the right edge with a scale from 0 to 24 and two bars: P for the paint time
// in ms and L for the frames lost in this window, drawn in 0xF800 once more than four were lost.
void paintDebugOverlay(DisplayServices &display, const DisplayServices::DrawTarget &target)
{
    const Rotation rotation(target.rotation, target.framebufferWidth, target.framebufferHeight);
    const int w = rotation.logicalWidth();
    const int h = rotation.logicalHeight();
    display.resetClipRect();
    const int x0 = w - 40;
    // At h = 480 the step is 17, and the mark for 24 sits at y = 10 + 24 * 17 = 418.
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
    // Read once, so the colour and the L bar use the same value while another thread changes it.
    const int lost = lostFrames;
    const int colour = lost <= 4 ? 0xFFFF : 0xF800;
    const auto barEnd = [&](double value) {
        // One unit is one step: 8 ms with step 17 ends at 10 + 136 = 146; the clamp keeps the bar
        // on the canvas.
        const int end = 10 + int(double(25 * step) * value / 25.0);
        return std::max(0, std::min(end, h - 1));
    };
    display.drawLine(x0 + 3, 10, x0 + 3, barEnd(paintTimeMs), colour);
    display.drawLine(x0 + 23, 10, x0 + 23, barEnd(lost), colour);
}

} // namespace

void FrameLoop::runFrame()
{
    measureFrameRate();
    AudioTransferThread::publishSettings();
    if (HardwareServices *hardware = HardwareServices::instance()) {
        // The fetch writes the processors' frame buffers, which the
        // instruments' update threads and the serial console read under the
        // hardware mutex: a read during the fetch would see a frame half
        // written.
        HardwareLocker locker;
        hardware->fetchDspData();
    }
    vsyncFlag = 0;
    paintScreen();
    // Sampled after painting, just before the flip, so a blank that came while painting starts no
    // new frame.
    m_blankBeforeFlip = vsyncBlankCount();
    if (DisplayServices *display = DisplayServices::instance())
        display->flipScreenBuffers();
}

void FrameLoop::measureFrameRate()
{
    const int64_t now = getMicroseconds();
    // The first call only sets the start time; that frame still counts towards the 180.
    if (!m_measuring) {
        m_lastFrameRateTime = now;
        m_measuring = true;
    }
    if (++m_frameCounter < framesPerMeasurement)
        return;
    const int64_t elapsed = now - m_lastFrameRateTime;
    if (elapsed > 0) {
        // For example, 180 frames in 3 000 000 µs give 60.0 Hz; in 3 600 000 µs they give 50.0.
        frameRate = float(framesPerMeasurement / (double(elapsed) / 1000000.0));
        frameRateRounded = int(frameRate + 0.5f);
    }
    // Lost frames count per window, so they are reset together with the frame counter.
    lostFrames = 0;
    m_lastFrameRateTime = now;
    m_frameCounter = 0;
}

void FrameLoop::paintScreen()
{
    // Held through onVSync and the instrument update below as well.
    QMutexLocker locker(&paintMutex);
    m_slideShow.advance(slideShowImages);
    if (m_slideShow.isShowing()) {
        if (const DisplayServices *display = DisplayServices::instance())
            m_slideShow.paint(display->drawTarget());
    } else if (instrumentsApp && instrumentsApp->isMenuMode()) {
        paintMenu();
    } else {
        paintInstruments();
    }
    // Without an application object only the painting happens.
    if (!instrumentsApp)
        return;
    instrumentsApp->onVSync();
    InstrumentServices *instruments = InstrumentServices::instance();
    if (!instrumentsApp->isMenuMode() && instruments)
        instruments->updateInstruments();
}

void FrameLoop::paintInstruments()
{
    // Once, on the first frame that paints instruments, unless setRealTimePriority(false) came
    // first.
    if (m_raisePriority) {
        setHighThreadPriority();
        m_raisePriority = false;
    }
    Profile stopwatch;
    DisplayServices *display = DisplayServices::instance();
    const DisplayServices::DrawTarget target = display ? display->drawTarget() : DisplayServices::DrawTarget();
    const SettingsServices *settings = SettingsServices::instance();
    if (Widget *root = instrumentRootWidget)
        paintMeasuringScreen(root, display, target, settings);
    const bool debug = settings && settings->paintDebug();
    // Covers only the measuring screen, before the calibration marks and the overlay.
    if (debug)
        paintTimeMs = float(stopwatch.getElapsed()) / 1000.0f;
    // Also over a screen without instruments: the marks are needed all the
    // same.
    CalibrationServices *calibration = CalibrationServices::instance();
    if (calibration && calibration->calibrationRunning())
        calibration->paintCalibration();
    if (debug && display)
        paintDebugOverlay(*display, target);
}

void FrameLoop::paintMeasuringScreen(Widget *root, DisplayServices *display,
                                     const DisplayServices::DrawTarget &target, const SettingsServices *settings)
{
    // A pending clear fills the canvas with scheme colour 0 and repaints the whole tree.
    if (m_screenClearFrames > 0) {
        --m_screenClearFrames;
        if (display)
            display->resetClipRect();
        if (display && settings)
            display->fillRect(0, 0, target.appWidth, target.appHeight, settings->schemeColor(0));
        root->repaint();
        root->paintUpdateRecursive();
    }
    // The layers land on the same page in this call order, so a later layer paints over an earlier
    // one where they overlap.
    root->paintUpdateFramebufferRecursive();
    root->paintStaticBackgroundRecursive();
    root->paintDynamicRecursive();
    root->paintDynamicFramebufferRecursive();
    root->paintFastRecursive();
    root->paintStaticForegroundRecursive();
}

void FrameLoop::paintMenu()
{
    if (instrumentsApp)
        instrumentsApp->menuCopy().copyToPages(menuRootWidget);
}

void FrameLoop::requestScreenClear()
{
    m_screenClearFrames = screenClearPages;
}

void FrameLoop::applyBrightness()
{
    const SettingsServices *settings = SettingsServices::instance();
    HardwareServices *hardware = HardwareServices::instance();
    if (!settings || !hardware)
        return;
    const int brightness = settings->displayBrightness();
    // The -1 start value makes the first call apply; after that only a change writes the
    // backlight.
    if (brightness == m_lastAppliedBrightness)
        return;
    m_lastAppliedBrightness = brightness;
    // The backlight never gets more than 90 %.
    hardware->setBacklight(std::max(0, std::min(brightness * 90 / 100, 100)));
}

void FrameLoop::setRealTimePriority(bool enabled)
{
    m_raisePriority = enabled;
}

// --- the one loop -----------------------------------------------------------------

FrameLoop &frameLoop()
{
    return loop;
}

void painterFunction()
{
    loop.runFrame();
}

void paintScreen()
{
    loop.paintScreen();
}

void paintInstruments()
{
    loop.paintInstruments();
}

void paintMenu()
{
    loop.paintMenu();
}

void requestScreenClear()
{
    loop.requestScreenClear();
}

void applyBrightness()
{
    loop.applyBrightness();
}

void resetFrameLoop()
{
    // A fresh FrameLoop restores every member default, including the pending priority raise and
    // the unset brightness.
    loop = FrameLoop();
    frameRate = 60.0f;
    frameRateRounded = 60;
    lostFrames = 0;
    vsyncFlag = 0;
    paintTimeMs = 0.0f;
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
    // Static, so the number survives between calls; after 100 saves every call returns false.
    static int fileNumber = 0;
    if (fileNumber >= 100)
        return false;
    ++fileNumber;
    const QImage::Format format = bitsPerPixel == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB16;
    const QImage frame(static_cast<const uchar *>(pixels), width, height, format);
    // Padded to three digits: 7 gives 007.png, 42 gives 042.png, 100 gives 100.png.
    const QString pattern = fileNumber <= 9 ? "00%1.png" : fileNumber <= 99 ? "0%1.png" : "%1.png";
    // The copy makes the rectangle its own image before saving.
    return frame.copy(x, y, w, h).save(pattern.arg(fileNumber), "PNG");
}
