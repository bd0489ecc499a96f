#ifndef TESTS_SUPPORT_COREFIXTURE_H
#define TESTS_SUPPORT_COREFIXTURE_H

#include "testapplication.h"

#include "disconnectservices.h"

#include "application/audiotransferthread.h"
#include "application/frameloop.h"
#include "application/instruments.h"
#include "application/workerthreads.h"
#include "utility/microseconds.h"
#include "utility/profile.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Drives the application core deterministically: a fresh application object
// per test, no subsystem connected but the fixture's display, a clock that
// advances exactly one 60 Hz display period per flipped frame, and a frame
// stepper.
class CoreFixture : public ::testing::Test
{
protected:
    // Three pages of width x height, drawn in turn; a flip passes one display
    // period. A test may take over single calls.
    class Screen : public DisplayServices
    {
    public:
        explicit Screen(CoreFixture &fixture) : m_fixture(fixture) {}
        DrawTarget drawTarget() const override
        {
            DrawTarget t = m_fixture.target();
            t.rotation = m_rotation;
            return t;
        }
        void flipScreenBuffers() override
        {
            if (m_onFlip)
                m_onFlip();
            else
                m_fixture.flip();
        }
        void waitForVSync() override
        {
            if (m_onWaitForVSync)
                m_onWaitForVSync();
        }
        void fillRect(int x, int y, int width, int height, int colour) override
        {
            if (m_onFillRect)
                m_onFillRect(x, y, width, height, colour);
        }
        void drawMultiLineText14(int, int, int, int, int, const char *text) override
        {
            if (m_onText)
                m_onText(text);
        }

        // The page's rotation; the canvas stays width x height.
        int m_rotation = 0;
        std::function<void()> m_onFlip;
        std::function<void()> m_onWaitForVSync;
        std::function<void(int x, int y, int width, int height, int colour)> m_onFillRect;
        std::function<void(const std::string &text)> m_onText;

    private:
        CoreFixture &m_fixture;
    };

    // Device settings a test steers; connected only by the tests that want
    // them (SettingsServices::install(&m_settings)).
    class Settings : public SettingsServices
    {
    public:
        int displayBrightness() const override { return m_brightness; }
        bool paintDebug() const override { return m_paintDebug; }
        bool demo() const override { return m_demo; }
        bool audioLoopbackTest() const override { return m_loopbackTest; }
        int burstAmplitude() const override { return m_burstAmplitude; }
        int schemeColor(int role) const override { return m_schemeColor ? m_schemeColor(role) : 0; }

        int m_brightness = 90;
        bool m_paintDebug = false;
        bool m_demo = false;
        bool m_loopbackTest = false;
        int m_burstAmplitude = -21;
        std::function<int(int role)> m_schemeColor;
    };

    static int64_t &clockNow()
    {
        static int64_t now = 0;
        return now;
    }
    static int64_t fakeClock() { return clockNow(); }

    void SetUp() override
    {
        disconnectServices();
        // Waits for a blank wait again, as in a fresh program, whichever
        // earlier test stopped the worker threads and released them.
        rearmVsyncWaiters();
        m_frames = 0;
        clockNow() = clockBase;
        setMicrosecondClock(&fakeClock);
        m_app = makeTestApplication();
        AudioTransferThread::publishSettings();
        DisplayServices::install(&m_screen);
    }

    void TearDown() override
    {
        // The test's own subsystems may be gone already.
        disconnectServices();
        instrumentRootWidget = nullptr;
        menuRootWidget = nullptr;
        m_app.reset();
        setMicrosecondClock(nullptr);
    }

    // One flip: the next of the three pages is drawn, and one display period
    // passes.
    void flip()
    {
        ++m_flips;
        m_page = (m_page + 1) % 3;
        ++m_frames;
        clockNow() += m_frames * 1000000 / 60 - (m_frames - 1) * 1000000 / 60;
    }

    DisplayServices::DrawTarget target()
    {
        DisplayServices::DrawTarget t;
        t.pixels = m_pages[m_page].data();
        t.framebufferWidth = width;
        t.framebufferHeight = height;
        t.rotation = 0;
        t.appWidth = width;
        t.appHeight = height;
        return t;
    }

    void runFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            painterFunction();
    }

    static constexpr int width = 48;
    static constexpr int height = 27;
    static constexpr int64_t clockBase = 1700000000000000;

    std::unique_ptr<Instruments> m_app;
    int64_t m_frames = 0;
    int m_flips = 0;
    int m_page = 0;
    std::vector<uint16_t> m_pages[3] = {std::vector<uint16_t>(width * height),
                                        std::vector<uint16_t>(width * height),
                                        std::vector<uint16_t>(width * height)};
    std::vector<std::string> m_log;
    Screen m_screen{*this};
    Settings m_settings;
};

#endif
