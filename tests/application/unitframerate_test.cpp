// The frame rate the program's timing assumes and the rate the simulated
// board's panel and processors keep: the same for every mainboard, panel
// and KV5-SDI setting, as on a unit set up for its hardware.
#include "connectedunitfixture.h"

#include "hardware/bootenvironment.h"
#include "hardware/gpio.h"
#include "hardware/mainboard.h"
#include "hardware/mainboardprobe.h"
#include "hardware/spilink.h"
#include "platform/simboard/simframerate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const int standardMainboard = 0;
const int sdiMainboard = 7;

class UnitFrameRateTest : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        if (HasFatalFailure())
            return;
        captureStdout([] { ASSERT_EQ(openDevices(), 0); });
        GlobalConfigHost::install(&m_host);
        initAllDefines();
    }
    void TearDown() override
    {
        GlobalConfigHost::install(nullptr);
        HardwareFixture::TearDown();
    }

    AnonymousBoardHost m_host;
};

TEST_F(UnitFrameRateTest, TheProgramAssumesTheRateTheBoardKeeps)
{
    const struct
    {
        const char *pins; // levels of pins 92, 93, 94
        int xres, yres;   // the panel, named by the boot environment's X and Y too
        bool kv5Sdi;      // the device setting and the board's knob
        int mainboard;
        float rate;
    } cases[] = {
        {"111", 480, 272, false, standardMainboard, 57.74f},
        {"111", 800, 480, false, standardMainboard, 57.74f},
        {"111", 1024, 600, true, standardMainboard, 57.74f},
        {"000", 480, 272, false, sdiMainboard, 59.950333f},
        {"000", 800, 480, false, sdiMainboard, 59.07954f},
        {"000", 1024, 600, false, sdiMainboard, 59.950333f},
        {"000", 800, 480, true, sdiMainboard, 57.74f},
        {"000", 1024, 600, true, sdiMainboard, 57.74f},
        {"100", 800, 480, false, 6, 59.07954f},
        {"100", 1024, 600, false, 6, 59.950333f},
        {"100", 800, 480, true, 6, 57.74f},
    };
    GlobalConfig config;
    captureStdout([&config] { config.init(false); });
    BootEnvironment &environment = m_host.bootEnvironment();
    ASSERT_EQ(environment.init(), 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.pins) + " " + std::to_string(c.xres) + "x" + std::to_string(c.yres)
                     + (c.kv5Sdi ? " KV5-SDI" : ""));
        for (int pin = 0; pin < 3; ++pin)
            board().config().set("gpio.9" + std::to_string(2 + pin), std::string(1, c.pins[pin]));
        board().config().set("fb.xres", std::to_string(c.xres));
        board().config().set("fb.yres", std::to_string(c.yres));
        board().config().set("unit.kv5sdi", c.kv5Sdi ? "1" : "0");
        ASSERT_TRUE(environment.set("X", std::to_string(c.xres).c_str()));
        ASSERT_TRUE(environment.set("Y", std::to_string(c.yres).c_str()));

        // The program as start-up sets it up: the mainboard from its pins,
        // the panel from the boot environment, the setting from the file.
        mainboardType = MainboardProbe::probe(Gpio::instance().handle()).mainboardType();
        ASSERT_EQ(mainboardType, c.mainboard);
        config.ScreenResolution.setValue(::ScreenResolution(GlobalConfig::probeScreenResolution()));
        config.Kv5Sdi.setValue(c.kv5Sdi);

        EXPECT_EQ(config.getFrameRate(), c.rate);
        EXPECT_FLOAT_EQ(float(SimFrameRate::hertz(board().config(), "fb.rate")), c.rate);
        EXPECT_FLOAT_EQ(float(SimFrameRate::hertz(board().config(), "spi.framerate")), c.rate);
    }
}

} // namespace
