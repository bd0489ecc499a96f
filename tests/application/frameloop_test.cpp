#include "application/calibrationservices.h"
#include "application/coreinstrumentviewhost.h"
#include "application/fpgaservices.h"
#include "application/hardwareservices.h"
#include "application/instrumentservices.h"
#include "application/workerthreads.h"
#include "instrumentview/peakholdcalculator.h"
#include "support/corefixture.h"
#include "view/rgb565.h"
#include "view/widget.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <thread>
#include <vector>

namespace {

// Counts its painting calls per screen page.
class PageCounter : public Widget
{
public:
    PageCounter(Widget *parent, const int &page) : Widget(0, 0, 10, 10, parent), m_page(page) {}
    void paintUpdate() override { ++m_updates[m_page]; }
    void paintUpdateFramebuffer() override { ++m_framebufferUpdates; }
    void paintDynamic() override { ++m_dynamic; }
    const int &m_page;
    int m_updates[3] = {};
    int m_framebufferUpdates = 0;
    int m_dynamic = 0;
};

class FrameLoopTest : public CoreFixture
{
};

} // namespace

TEST_F(FrameLoopTest, RepaintReachesAllThreePagesThroughTheFullClears)
{
    int clears[3] = {};
    m_screen.m_onFillRect = [&](int x, int y, int w, int h, int) {
        if (x == 0 && y == 0 && w == width && h == height)
            ++clears[m_page];
    };
    SettingsServices::install(&m_settings);
    instrumentRootWidget = new Widget(0, 0, width, height, nullptr);
    auto *counter = new PageCounter(instrumentRootWidget.load(), m_page);
    runFrames(5);
    EXPECT_EQ(counter->m_framebufferUpdates, 4) << "the four frames after construction";
    EXPECT_EQ(counter->m_dynamic, 5);
    EXPECT_EQ(clears[0] + clears[1] + clears[2], 0) << "no full clear without a request";

    m_app->repaintAll();
    runFrames(5);
    EXPECT_EQ(clears[0], 1);
    EXPECT_EQ(clears[1], 1);
    EXPECT_EQ(clears[2], 1);
    for (int page = 0; page < 3; ++page)
        EXPECT_EQ(counter->m_updates[page], 1) << "page " << page;
    // Each of the three clearing frames repaints the root again, so the four
    // frame-buffer updates count from the last of them.
    EXPECT_EQ(counter->m_framebufferUpdates, 4 + 5);
    delete instrumentRootWidget.load();
}

TEST_F(FrameLoopTest, FrameRateStartsNominalAndIsMeasuredEvery180Frames)
{
    EXPECT_FLOAT_EQ(frameRate, 60.0f);
    EXPECT_EQ(frameRateRounded, 60);
    lostFrames = 7;
    // 30 frames per second: every flip takes two display periods.
    m_screen.m_onFlip = [this] {
        flip();
        flip();
    };
    // The first measurement spans 179 frame periods (it starts at the first
    // frame), the later ones 180.
    runFrames(180);
    EXPECT_NEAR(frameRate, 180.0 / (179 * 2 / 60.0), 0.001);
    EXPECT_EQ(frameRateRounded, 30);
    EXPECT_EQ(lostFrames, 0);
    runFrames(180);
    EXPECT_NEAR(frameRate, 30.0f, 0.001f);
}

namespace {

// A bar's peak-hold mark on the measuring screen, updated each frame as a
// bar updates its own: at the level given, or below the last peak. It notes
// the display's time at its last peak and when the mark falls from it.
class HoldMark : public Widget
{
public:
    HoldMark(Widget *parent, int mode) : Widget(0, 0, 10, 10, parent)
    {
        m_peak.m_mode = mode;
        m_peak.m_length = 100;
        m_peak.reset();
    }
    void peak() { m_peaking = true; }
    void paintDynamic() override
    {
        const int full = 8388607;
        m_peak.update(m_peaking ? full : full / 4, 0);
        if (m_peaking) {
            m_peakUs = getMicroseconds();
            m_fallUs = -1;
        } else if (m_fallUs < 0 && m_peak.m_markPosition > 50) {
            m_fallUs = getMicroseconds();
        }
        m_peaking = false;
    }
    // Seconds from the last peak to the mark's fall; negative while it holds.
    double heldSeconds() const { return m_fallUs < 0 ? -1.0 : double(m_fallUs - m_peakUs) / 1e6; }

private:
    PeakHoldCalculator m_peak;
    bool m_peaking = false;
    int64_t m_peakUs = 0;
    int64_t m_fallUs = -1;
};

} // namespace

// A peak hold lasts its seconds whatever the display's frame rate: the frame
// loop measures the rate from the frames' times, the views' host gives it to
// the holds, and they count their seconds in frames at it. Each rate is
// measured twice first, so that the hold counts at one measured wholly at it.
TEST_F(FrameLoopTest, APeakHoldLastsItsSecondsAtTheMeasuredFrameRate)
{
    const struct
    {
        double framesPerSecond;
        int mode;
        double seconds;
    } cases[] = {
        {60.0, 2, 2.0}, {60.0, 1, 1.0}, {60.0, 3, 4.0},
        {57.74, 2, 2.0}, // the unit's display
        {50.0, 2, 2.0},  {30.0, 2, 2.0}, {30.0, 4, 10.0}, {24.0, 2, 2.0},
    };
    InstrumentViewHost *previousHost = InstrumentViewHost::instance();
    InstrumentViewHost::install(&coreInstrumentViewHost);
    instrumentRootWidget = new Widget(0, 0, width, height, nullptr);
    for (const auto &c : cases) {
        const int64_t periodUs = std::llround(1e6 / c.framesPerSecond);
        m_screen.m_onFlip = [&] { clockNow() += periodUs; };
        runFrames(2 * 180);
        auto *mark = new HoldMark(instrumentRootWidget.load(), c.mode);
        mark->peak();
        for (int frame = 0; frame < int(2 * c.seconds * c.framesPerSecond) && mark->heldSeconds() < 0; ++frame)
            runFrames(1);
        // Within a frame (the mark falls in the frame after the hold's last)
        // and the rounding of the rate to whole frames a second.
        const double tolerance = (1.0 + 0.5 * c.seconds) / c.framesPerSecond;
        EXPECT_NEAR(mark->heldSeconds(), c.seconds, tolerance)
            << c.seconds << " s at " << c.framesPerSecond << " frames a second, measured as "
            << coreInstrumentViewHost.framesPerSecondRounded();
        delete mark;
    }
    delete instrumentRootWidget.load();
    InstrumentViewHost::install(previousHost);
}

TEST_F(FrameLoopTest, SlideShowShowsEachPictureForTwoFramesBeginningWithTheSecond)
{
    QImage pictures[3];
    const uint32_t colours[3] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    for (int i = 0; i < 3; ++i) {
        pictures[i] = QImage(4, 3, QImage::Format_ARGB32);
        pictures[i].fill(colours[i]);
        slideShowImages.push_back(&pictures[i]);
    }
    std::vector<int> shown;
    m_screen.m_onFlip = [&] {
        const uint16_t pixel = m_pages[m_page][0];
        shown.push_back(pixel == 0xF800 ? 0 : pixel == 0x07E0 ? 1 : pixel == 0x001F ? 2 : -1);
        // A smaller picture sits at the top-left corner with black around it.
        EXPECT_EQ(m_pages[m_page][3], pixel);
        EXPECT_EQ(m_pages[m_page][4], 0);
        EXPECT_EQ(m_pages[m_page][width * 3], 0);
        flip();
    };
    runFrames(8);
    slideShowImages.clear();
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 2, 2, 0, 0, 1, 1}));
}

TEST_F(FrameLoopTest, BacklightGetsNinetyPercentOfTheSettingAndOnlyOnChange)
{
    struct Backlight : HardwareServices
    {
        void setBacklight(int percent) override { m_levels.push_back(percent); }
        std::vector<int> m_levels;
    } backlight;
    HardwareServices::install(&backlight);
    SettingsServices::install(&m_settings);
    m_settings.m_brightness = 100;
    runFrames(2);
    m_settings.m_brightness = 10;
    runFrames(2);
    EXPECT_EQ(backlight.m_levels, (std::vector<int>{90, 9}));
}

// The readers of the fetched frames hold the hardware mutex, so the fetch
// that writes them must hold it too: another thread cannot take it then.
TEST_F(FrameLoopTest, TheProcessorFramesAreFetchedUnderTheHardwareMutex)
{
    struct Fetcher : HardwareServices
    {
        void fetchDspData() override
        {
            std::thread other([this] {
                const bool taken = hardwareMutex().tryLock();
                if (taken)
                    hardwareMutex().unlock();
                m_othersCouldLock.push_back(taken);
            });
            other.join();
        }
        std::vector<bool> m_othersCouldLock;
    } fetcher;
    HardwareServices::install(&fetcher);
    runFrames(2);
    EXPECT_EQ(fetcher.m_othersCouldLock, (std::vector<bool>{false, false}));
}

TEST_F(FrameLoopTest, RemotePinsPressAfterThreeLowFramesOncePerActivation)
{
    int inputs = 0x1f;
    std::vector<std::string> calls;
    struct Pins : FpgaServices
    {
        explicit Pins(const int &inputs) : m_inputs(inputs) {}
        int gpioInputs() const override { return m_inputs; }
        bool isGpioOutput(int pin) const override { return pin == 4; }
        const int &m_inputs;
    } pins(inputs);
    struct PinActions : InstrumentServices
    {
        explicit PinActions(std::vector<std::string> &calls) : m_calls(calls) {}
        void pressRemotePin(int pin) override { m_calls.push_back("press " + std::to_string(pin)); }
        void releaseRemotePin(int pin) override { m_calls.push_back("release " + std::to_string(pin)); }
        std::vector<std::string> &m_calls;
    } actions(calls);
    FpgaServices::install(&pins);
    InstrumentServices::install(&actions);
    struct Step
    {
        int inputs;
        int frames;
        std::vector<std::string> calls;
    };
    const Step steps[] = {
        {0x1f & ~0x01, 2, {}},
        {0x1f, 1, {}},
        {0x1f & ~0x01, 3, {"press 0"}},
        {0x1f & ~0x01, 3600, {}},
        {0x1f, 1, {"release 0"}},
        {0x00, 3, {"press 0", "press 1", "press 2", "press 3"}},
    };
    for (const Step &step : steps) {
        inputs = step.inputs;
        calls.clear();
        runFrames(step.frames);
        EXPECT_EQ(calls, step.calls) << "inputs " << step.inputs << " for " << step.frames << " frames";
    }
    // In menu mode no pin is read.
    m_app->showNewMenu(true);
    inputs = 0x1f;
    calls.clear();
    runFrames(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(FrameLoopTest, MenuModeRunsNoInstrumentUpdateAndNoPeakHolds)
{
    struct Updates : InstrumentServices
    {
        void updateInstruments() override { ++m_updates; }
        void updateOutputPeakHolds() override { ++m_peakHolds; }
        int m_updates = 0;
        int m_peakHolds = 0;
    } instruments;
    InstrumentServices::install(&instruments);
    runFrames(2);
    m_app->showNewMenu(true);
    runFrames(3);
    EXPECT_EQ(instruments.m_updates, 2);
    EXPECT_EQ(instruments.m_peakHolds, 2);
}

namespace {

class MenuPanel : public Widget
{
public:
    using Widget::Widget;
    void paint(QPainter *painter) override
    {
        ++m_paints;
        painter->fillRect(getScreenX0(), getScreenY0(), m_width, m_height, QColor(0xFF, 0xFF, 0xFF));
    }
    int m_paints = 0;
};

} // namespace

TEST_F(FrameLoopTest, AMenuChangeIsPaintedOnceAndCopiedIntoAllThreePagesOneBlankEach)
{
    m_app->menuCopy().createBackBuffer(width, height);
    auto *frame = new MenuPanel(0, 0, width, height, nullptr);
    auto *panel = new MenuPanel(10, 10, 5, 5, frame);
    menuRootWidget = frame;
    m_app->showNewMenu(true);
    int blanks = 0;
    m_screen.m_onWaitForVSync = [&] { ++blanks; };
    std::vector<int> pagesDrawn;
    m_screen.m_onFlip = [&] {
        pagesDrawn.push_back(m_page);
        flip();
    };
    panel->repaint();
    EXPECT_EQ(m_app->menuCopy().pendingCopies(), 3);
    runFrames(1);
    EXPECT_EQ(blanks, 3);
    EXPECT_EQ(pagesDrawn, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(frame->m_paints, 1);
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(m_pages[page][10 * width + 10], 0xFFFF) << "page " << page;
        // Only the grown rectangle of the panel is copied: the frame's own
        // paint outside it stays in the back buffer.
        EXPECT_EQ(m_pages[page][0], 0) << "page " << page;
        EXPECT_EQ(m_pages[page][7 * width + 7], 0) << "page " << page;
        EXPECT_EQ(m_pages[page][8 * width + 8], 0xFFFF) << "page " << page;
    }
    runFrames(1);
    EXPECT_EQ(blanks, 3) << "nothing changed, nothing copied";
    delete frame;
}

// Two widgets far apart (a field and its slider) are copied as their own
// two rectangles, not as the one rectangle around both: what lies between
// them is not copied again.
TEST_F(FrameLoopTest, TwoChangesFarApartCopyOnlyTheirOwnRectangles)
{
    MenuCopy &menu = m_app->menuCopy();
    menu.createBackBuffer(width, height);
    auto *frame = new MenuPanel(0, 0, width, height, nullptr);
    auto *field = new MenuPanel(3, 3, 4, 4, frame);
    auto *slider = new MenuPanel(38, 18, 4, 4, frame);
    menuRootWidget = frame;
    m_app->showNewMenu(true);
    const uint16_t between = 0x1234;
    reinterpret_cast<uint16_t *>(menu.image()->scanLine(12))[22] = between;
    field->repaint();
    slider->repaint();
    runFrames(1);
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(m_pages[page][3 * width + 3], 0xFFFF) << "page " << page;
        EXPECT_EQ(m_pages[page][18 * width + 38], 0xFFFF) << "page " << page;
        EXPECT_EQ(m_pages[page][12 * width + 22], 0) << "page " << page;
    }
    delete frame;
}

TEST_F(FrameLoopTest, PaintDebugOverlayShowsPaintTimeAndLostFramesOverTheCalibrationScreen)
{
    struct Line
    {
        int x0, y0, x1, y1, colour;
    };
    std::vector<std::string> order;
    // A 480 x 272 screen: step 10, overlay at x 440.
    struct Overlay : DisplayServices
    {
        explicit Overlay(std::vector<std::string> &order) : m_order(order) {}
        DrawTarget drawTarget() const override
        {
            DrawTarget t;
            t.framebufferWidth = 480;
            t.framebufferHeight = 272;
            t.rotation = 2;
            return t;
        }
        void fillRect(int x, int y, int w, int h, int colour) override
        {
            m_order.push_back("fill " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) +
                              "," + std::to_string(h) + " " + std::to_string(colour));
        }
        void drawLine(int x0, int y0, int x1, int y1, int colour) override
        {
            m_lines.push_back({x0, y0, x1, y1, colour});
        }
        void drawText10(int, int, const char *text, int) override { m_texts.push_back(text); }
        std::vector<std::string> &m_order;
        std::vector<Line> m_lines;
        std::vector<std::string> m_texts;
    } overlay(order);
    struct Calibration : CalibrationServices
    {
        explicit Calibration(std::vector<std::string> &order) : m_order(order) {}
        bool calibrationRunning() const override { return true; }
        void paintCalibration() override { m_order.push_back("calibration"); }
        std::vector<std::string> &m_order;
    } calibration(order);
    DisplayServices::install(&overlay);
    CalibrationServices::install(&calibration);
    SettingsServices::install(&m_settings);
    m_settings.m_paintDebug = true;
    const std::vector<Line> &lines = overlay.m_lines;
    const std::vector<std::string> &texts = overlay.m_texts;
    instrumentRootWidget = new Widget(0, 0, 480, 272, nullptr);
    lostFrames = 5;
    runFrames(1);
    delete instrumentRootWidget.load();
    EXPECT_EQ(order, (std::vector<std::string>{"calibration", "fill 440,10,40,261 0"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"P", "L", "2", "4", "6", "8", "10", "12", "14", "16", "18",
                                               "20", "22", "24"}));
    ASSERT_EQ(lines.size(), 27u);
    EXPECT_EQ(lines[24].y0, 250);
    EXPECT_EQ(lines[24].x1, 469);
    const Line lost = lines[26];
    EXPECT_EQ(lost.x0, 463);
    EXPECT_EQ(lost.y1, 10 + 50) << "five lost frames, ten pixels each";
    EXPECT_EQ(lost.colour, 0xF800) << "more than four lost frames draw red";
    EXPECT_EQ(lines[25].x0, 443);
    EXPECT_EQ(lines[25].y1, 10) << "no paint time on the injected clock";
}

// Slides are shown in the panel's orientation whatever the screen rotation,
// and a picture larger than the page is cut to it.
TEST_F(FrameLoopTest, ASlideLargerThanThePageFillsItUnturned)
{
    QImage picture(width + 12, height + 3, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, 0xFF000000u | uint32_t(x * 0x050301 + y * 0x030507));
    }
    slideShowImages.push_back(&picture);
    m_screen.m_rotation = 1;
    const int shown = m_page;
    runFrames(1);
    slideShowImages.clear();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint16_t expected = Rgb565::fromArgb(picture.pixel(x, y)).value();
            ASSERT_EQ(m_pages[shown][size_t(y * width + x)], expected) << x << "," << y;
        }
    }
}

// The menu canvas reaches the page turned by the screen rotation; a canvas
// larger than the page (the 7-inch simulation) is cut to it.
TEST_F(FrameLoopTest, TheMenuCanvasIsCopiedTurnedAndCutToThePage)
{
    const int canvasWidth = height + 13;
    const int canvasHeight = width + 12;
    MenuCopy &menu = m_app->menuCopy();
    menu.createBackBuffer(canvasWidth, canvasHeight);
    for (int y = 0; y < canvasHeight; ++y) {
        uint16_t *row = reinterpret_cast<uint16_t *>(menu.image()->scanLine(y));
        for (int x = 0; x < canvasWidth; ++x)
            row[x] = uint16_t(x + 64 * y);
    }
    auto *frame = new Widget(0, 0, canvasWidth, canvasHeight, nullptr);
    menuRootWidget = frame;
    m_app->showNewMenu(true);
    m_screen.m_rotation = 1;
    menu.repaintAll();
    runFrames(1);
    // Rotation 1: canvas (x, y) is device (width - 1 - y, x).
    for (int page = 0; page < 3; ++page) {
        for (int py = 0; py < height; ++py) {
            for (int px = 0; px < width; ++px) {
                const uint16_t expected = uint16_t(py + 64 * (width - 1 - px));
                ASSERT_EQ(m_pages[page][size_t(py * width + px)], expected)
                    << "page " << page << " at " << px << "," << py;
            }
        }
    }
    delete frame;
}
