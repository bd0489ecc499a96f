/*
 * Tests the mainboard probe against the simulated GPIO device that the fixture opens. The probe
 * sets pins 92, 93 and 94 up as inputs, reads them, and packs the levels into a variant word from
 * which the mainboard type follows. setPins feeds the pin levels in through the board
 * configuration.
 */
#include "hardware/mainboardprobe.h"

#include "platform/devicefile.h"
#include "platform/simboard/simboard.h"
#include "platform/simboard/simgpio.h"
#include "support/opendevicefixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>

namespace {

class MainboardProbeTest : public OpenDeviceFixture
{
protected:
    MainboardProbeTest()
        : OpenDeviceFixture("/dev/gpio")
    {
    }
    void setPins(const char *p92, const char *p93, const char *p94)
    {
        BoardConfig &config = SimBoard::instance()->config();
        config.set("gpio.92", p92);
        config.set("gpio.93", p93);
        config.set("gpio.94", p94);
    }
    SimGpio *gpio() { return SimBoard::instance()->deviceAs<SimGpio>("/dev/gpio"); }
};

TEST_F(MainboardProbeTest, MakesThePinsInputsTwiceThenReadsThemInOrder)
{
    MainboardProbe::probe(m_fd);
    struct Expected
    {
        unsigned long request;
        int pin;
        int value;
    };
    // Each pin gets request 1002 twice, pin by pin, and only then are all three read with 1001 in
    // the same order.
    const Expected expected[] = {
        {1002, 92, 1}, {1002, 92, 1}, {1002, 93, 1}, {1002, 93, 1}, {1002, 94, 1},
        {1002, 94, 1}, {1001, 92, 0}, {1001, 93, 0}, {1001, 94, 0},
    };
    const std::vector<SimGpio::LoggedRequest> requests = gpio()->requests();
    ASSERT_EQ(requests.size(), std::size(expected));
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(requests[i].request, expected[i].request);
        EXPECT_EQ(requests[i].pin, expected[i].pin);
        EXPECT_EQ(requests[i].value, expected[i].value);
    }
}

TEST_F(MainboardProbeTest, VariantWordAndMainboardType)
{
    struct Case
    {
        const char *p92, *p93, *p94;
        int word;
        int mainboardType;
    };
    // Pin 92 is bit 0, 93 is bit 1 and 94 is bit 2, and the type is 7 minus the word: pins 0, 0, 1
    // give word 4 and type 3, and a driver value of 2 on pin 92 gives word 2 and type 5.
    const Case cases[] = {
        {"1", "1", "1", 7, 0}, // standard mainboard
        {"0", "0", "0", 0, 7}, // SDI mainboard
        {"1", "0", "0", 1, 6},
        {"0", "0", "1", 4, 3},
        {"2", "0", "0", 2, 5}, // driver words enter unmasked
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.p92 << c.p93 << c.p94);
        setPins(c.p92, c.p93, c.p94);
        const MainboardVariantPins pins = MainboardProbe::probe(m_fd);
        EXPECT_EQ(pins.word(), c.word);
        EXPECT_EQ(pins.mainboardType(), c.mainboardType);
    }
}

TEST(MainboardProbeNoDeviceTest, FailedReadsGiveZero)
{
    // A bad descriptor reads as 0, so a whole probe on it yields word 0.
    EXPECT_EQ(MainboardProbe::readPin(-1, 92), 0);
    EXPECT_EQ(MainboardProbe::probe(-1).word(), 0);
}

} // namespace
