#ifndef APPLICATION_FRAMELOOP_H
#define APPLICATION_FRAMELOOP_H

#include <QRecursiveMutex>

#include <atomic>
#include <cstdint>
#include <vector>

class QImage;
class Widget;

// One frame on the GUI thread: measure the frame rate, fetch the signal
// processors' data, paint the slide show, the menu or the measuring screen
// into the page being drawn, run the per-frame work, flip.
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
extern int frameCounter;
extern int64_t lastFrameRateTime;
extern float frameRate;
extern int frameRateRounded;
// Shared with the vertical-blank thread.
extern std::atomic<int> lostFrames;
extern std::atomic<int> vsyncFlag;
extern float paintTimeMs;
extern int screenClearFrames;
extern std::vector<QImage *> slideShowImages;
extern QImage *currentSlideImage;
extern int currentSlideIndex;
extern int slideHoldFrames;
extern bool highPriorityDone;
extern int lastAppliedBrightness;
extern int remotePinPressedMask;
extern int remotePinArmedMask;
extern int remotePinLowFrames[5];

// Roots of the two widget trees: the measuring screen (null while it is torn
// down) and the menu.
extern std::atomic<Widget *> instrumentRootWidget;
extern Widget *menuFrame;

#endif
