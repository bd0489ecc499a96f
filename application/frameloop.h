#ifndef APPLICATION_FRAMELOOP_H
#define APPLICATION_FRAMELOOP_H

#include "application/slideshow.h"

#include <QRecursiveMutex>

#include <atomic>
#include <cstdint>
#include <vector>

class QImage;
class SettingsServices;
class Widget;

// One frame on the GUI thread: measure the frame rate, fetch the signal
// processors' data, paint the slide show, the menu or the measuring screen
// into the page being drawn, run the per-frame work of the application
// object (`instrumentsApp`), flip. There is one loop, frameLoop(); the
// functions below run it.
class FrameLoop
{
public:
    void runFrame();
    void paintScreen();
    void paintInstruments();
    void paintMenu();
    // The next three frames clear the whole canvas before painting, one page
    // each.
    void requestScreenClear();
    // Gives the backlight the DisplayBrightness setting when it changed.
    void applyBrightness();
    // Whether the first painting frame turns the GUI thread real-time, as on
    // the device; tests and benchmarks on a PC stay off it.
    void setRealTimePriority(bool enabled);
    // The vertical blanks signalled before the last frame's flip: the frame
    // pacer starts the next frame at a later one.
    uint64_t blankBeforeFlip() const { return m_blankBeforeFlip; }

private:
    void measureFrameRate();
    void paintMeasuringScreen(Widget *root, DisplayServices *display, const DisplayServices::DrawTarget &target,
                              const SettingsServices *settings);

    SlideShow m_slideShow;
    int m_frameCounter = 0;
    int64_t m_lastFrameRateTime = 0;
    bool m_measuring = false;
    int m_screenClearFrames = 0;
    bool m_raisePriority = true;
    int m_lastAppliedBrightness = -1;
    uint64_t m_blankBeforeFlip = 0;
};

FrameLoop &frameLoop();
void painterFunction();
void paintScreen();
void paintInstruments();
void paintMenu();
void requestScreenClear();
void applyBrightness();
void setHighThreadPriority();
void setLowThreadPriority();
// Debugging aid: saves a rectangle of a pixel buffer as the next numbered
// PNG in the working directory (at most 100 files).
bool captureFrameToPng(const void *pixels, int width, int height, int x, int y, int w, int h,
                       int bitsPerPixel);
// Back to the state before the first frame (start-up and tests).
void resetFrameLoop();

extern QRecursiveMutex paintMutex;
// Nominal 60 Hz until measured, every 180 frames.
extern float frameRate;
extern int frameRateRounded;
// Shared with the vertical-blank thread.
extern std::atomic<int> lostFrames;
extern std::atomic<int> vsyncFlag;
// Kept only while the PaintDebug setting is on.
extern float paintTimeMs;
// The dynamic layer's paint time in ms as the diagnostics show it; 0 until
// set.
extern float dynamicPaintTimeMs;
// Loaded by start-up; shown instead of the menu and the measuring screen.
extern std::vector<QImage *> slideShowImages;

// Roots of the two widget trees: the measuring screen (null while it is torn
// down) and the menu.
extern std::atomic<Widget *> instrumentRootWidget;
extern Widget *menuRootWidget;

#endif
