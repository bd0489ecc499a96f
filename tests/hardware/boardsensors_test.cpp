/*
 * Tests the board's sensor and control helpers on the simulated board: temperature readings and
 * their filter, backlight level, 1-Wire chip id, ADC correction values and the watchdog. Inputs
 * come from knobs and files in the board folder, and results are checked through the simulated
 * devices, those files and the printed lines.
 */
#include "support/boarddriversfixture.h"

#include "hardware/boardsensors.h"
#include "hardware/temperaturefilter.h"
#include "hardware/watchdog.h"
#include "platform/simboard/simi2cbus.h"
#include "platform/simboard/simwatchdog.h"

#include <memory>

namespace {

class BoardSensorsTest : public BoardDriversFixture
{
};

TEST_F(BoardSensorsTest, SensorReadingsInDegrees)
{
    struct Case { const char *knob; float degrees; };
    // Negative and fractional readings down to 1/32 degree come back exactly as degrees.
    const Case cases[] = {{"25.0", 25.0f}, {"-0.5", -0.5f}, {"0.0", 0.0f}, {"-40.03125", -40.03125f}};
    openBoard(0);
    for (const Case &c : cases) {
        knob("se95.temperature", c.knob);
        EXPECT_EQ(readMainboardTemperature(), c.degrees) << c.knob;
    }
}

// Until ten stable readings are counted the filter reports 0.0, then it settles on 25.25.
TEST_F(BoardSensorsTest, FilterAcceptsOnlyAfterTenStableReadings)
{
    openBoard(0);
    std::unique_ptr<TemperatureFilter> filter(initTemperatureFilter(0));
    const float readings[] = {25.25f, 25.3125f, 25.125f, 25.25f, 25.1875f, 25.25f,
                              25.3125f, 25.25f, 25.125f, 25.1875f, 25.25f};
    for (int i = 0; i < 11; ++i) {
        knob("se95.temperature", std::to_string(readings[i]));
        updateTemperatureFilter(filter.get());
        if (i < 10) {
            EXPECT_EQ(getFilteredTemperature(filter.get()), 0.0f) << i;
        }
    }
    EXPECT_EQ(getFilteredTemperature(filter.get()), 25.25f); // a jump of more than 3 degrees
    knob("se95.temperature", "25.65625");
    updateTemperatureFilter(filter.get());
    // A later step moves the value by a hundredth of the difference: (25.65625 - 25.25) / 100 =
    // 0.0040625.
    EXPECT_NEAR(getFilteredTemperature(filter.get()), 25.25f + 0.0040625f, 1e-6);
    knob("se95.temperature", "26.5");
    updateTemperatureFilter(filter.get());
    // A reading of 26.5 starts the stability count again from 0.
    EXPECT_EQ(filter->stableCount, 0);
}

// A reading of exactly 0.0 counts as a success, so failCount stays 0.
TEST_F(BoardSensorsTest, ZeroDegreesIsAReadingAndFailuresStopAsking)
{
    knob("se95.temperature", "0.0");
    openBoard(0);
    std::unique_ptr<TemperatureFilter> filter(initTemperatureFilter(0));
    for (int i = 0; i < 20; ++i)
        updateTemperatureFilter(filter.get());
    EXPECT_EQ(filter->failCount, 0);

    auto *bus = board().deviceAs<SimI2cBus>("/dev/i2c-0");
    // After ten failed reads from address 0x49 the filter stops asking: the next update sends no
    // transfer.
    bus->setFailing(0x49, true);
    captureStdout([&] {
        for (int i = 0; i < 10; ++i)
            updateTemperatureFilter(filter.get());
    });
    bus->clearTransfers();
    updateTemperatureFilter(filter.get());
    EXPECT_TRUE(bus->transfers().empty());

    // A filter for board 1 updates without failing and reports 0.0.
    std::unique_ptr<TemperatureFilter> board1(initTemperatureFilter(1));
    updateTemperatureFilter(board1.get());
    EXPECT_EQ(getFilteredTemperature(board1.get()), 0.0f);
}

TEST_F(BoardSensorsTest, BacklightWritesTheInvertedLevel)
{
    struct Case { int percent; const char *text; };
    // The written level fits 255 minus 2.5 per percent, truncated: 33% gives 172.5, written as
    // 172.
    const Case cases[] = {{100, "5"}, {0, "255"}, {33, "172"}};
    writeFile(boardPath("sys/class/leds/d7/brightness"), "");
    for (const Case &c : cases) {
        const std::string out = captureStdout([&] { setBacklight(c.percent); });
        EXPECT_EQ(out, "backlight intensity : " + std::to_string(c.percent) + " percent \n");
        EXPECT_EQ(readFile(boardPath("sys/class/leds/d7/brightness")), c.text);
    }
    // A negative percent leaves the previous level in the file.
    captureStdout([] { setBacklight(-1); });
    EXPECT_EQ(readFile(boardPath("sys/class/leds/d7/brightness")), "172");
}

TEST_F(BoardSensorsTest, ChipIdFromTheOneWireSlaves)
{
    uint8_t id[6] = {};
    // Without the slaves file the read fails with -1 and prints why.
    EXPECT_EQ(captureStdout([&] { EXPECT_EQ(readOneWireChipId(id), -1); }), "Cannot open w1-bus interface\n");
    writeFile(boardPath("sys/devices/w1 bus master/w1_master_slaves"), "28-000001a2b3c4\n");
    ASSERT_EQ(readOneWireChipId(id), 0);
    // The six id bytes are the hex pairs after the "28-" prefix, in order.
    EXPECT_EQ(std::vector<uint8_t>(id, id + 6), (std::vector<uint8_t>{0x00, 0x00, 0x01, 0xA2, 0xB3, 0xC4}));
}

TEST_F(BoardSensorsTest, AdcCorrectionValues)
{
    setAdcCorrectionValue(1, -0.25f);
    EXPECT_EQ(m_settings.m_lastAdcIndex, 1);
    EXPECT_EQ(getAdcCorrectionValue(1), -0.25f);
    storeAdcCorrectionValue(2, 5.0f);
    // A value stored at index 2 is not read back: the getter prints a warning and returns 0.0.
    EXPECT_EQ(captureStdout([] { EXPECT_EQ(getAdcCorrectionValue(2), 0.0f); }),
              "warning: getAdcCorrectionValue: invalid index 2\n");
}

// Two kicks open the device once, with a 20 second timeout and two keep-alives.
TEST_F(BoardSensorsTest, WatchdogStaysArmedUnlessTheProgramEndsOnPurpose)
{
    kickWatchdog();
    kickWatchdog();
    auto *dog = board().deviceAs<SimWatchdog>("/dev/watchdog");
    EXPECT_EQ(dog->opens(), 1);
    EXPECT_EQ(dog->timeout(), 20);
    EXPECT_EQ(dog->keepAlives(), 2);
    EXPECT_FALSE(dog->magicCloseArmed());
    closeWatchdog(false);
    // A close without purpose leaves the watchdog armed; only a close with purpose stops it
    // through the magic close.
    EXPECT_FALSE(dog->stoppedByMagicClose());
    kickWatchdog();
    closeWatchdog(true);
    EXPECT_TRUE(dog->stoppedByMagicClose());
    closeWatchdog(true); // nothing open: nothing happens
}

} // namespace
