#ifndef TESTS_SUPPORT_COREFIXTURE_H
#define TESTS_SUPPORT_COREFIXTURE_H

#include "testapplication.h"

#include "application/audiotransferthread.h"
#include "application/coreservices.h"
#include "application/frameloop.h"
#include "application/instruments.h"
#include "utility/microseconds.h"
#include "utility/profile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Drives the application core deterministically: a fresh application object
// per test, every subsystem hook disconnected, a clock that advances exactly
// one 60 Hz display period per flipped frame, and a frame stepper.
class CoreFixture : public ::testing::Test
{
protected:
    static int64_t &clockNow()
    {
        static int64_t now = 0;
        return now;
    }
    static int64_t fakeClock() { return clockNow(); }

    void SetUp() override
    {
        coreServices() = CoreServices();
        m_frames = 0;
        clockNow() = clockBase;
        setMicrosecondClock(&fakeClock);
        m_app = makeTestApplication();
        coreServices().flipScreenBuffers = [this] { flip(); };
        AudioTransferThread::publishSettings();
        coreServices().drawTarget = [this] { return target(); };
    }

    void TearDown() override
    {
        instrumentRootWidget = nullptr;
        menuFrame = nullptr;
        m_app.reset();
        coreServices() = CoreServices();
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

    CoreServices::DrawTarget target()
    {
        CoreServices::DrawTarget t;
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
};

#endif
