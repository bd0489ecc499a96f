/*
 * Tests the GPIO helpers by reading back what the simulated GPIO device logged, one request
 * number, pin and value per call. The requests helper drains that log, so each check sees only the
 * calls made since the previous one.
 */
#include "support/boarddriversfixture.h"

#include "hardware/gpio.h"
#include "platform/simboard/simgpio.h"

#include <vector>

namespace {

class GpioTest : public BoardDriversFixture
{
protected:
    struct Request
    {
        unsigned long number;
        int pin;
        int value;
        bool operator==(const Request &o) const { return number == o.number && pin == o.pin && value == o.value; }
    };
    std::vector<Request> requests()
    {
        std::vector<Request> out;
        for (const auto &r : board().deviceAs<SimGpio>("/dev/gpio")->requests())
            out.push_back({r.request, r.pin, r.value});
        // Clearing here keeps one case's requests from leaking into the next comparison.
        board().deviceAs<SimGpio>("/dev/gpio")->clearRequests();
        return out;
    }
};


TEST_F(GpioTest, OutputSelectionByMode)
{
    struct Case { int mode; std::vector<int> levels; };
    const Case cases[] = {{1, {1, 1}}, {2, {1, 0}}, {3, {0, 1}}, {4, {}}};
    openBoard(0);
    for (const Case &c : cases) {
        setOutputSelectGpios(c.mode);
        // Every mode first logs requests 1002 and 1003 on pins 92 and 93. Modes 1 to 3 then set
        // both levels with 1000, and mode 4 sets none.
        std::vector<Request> expected = {{1002, 92, 0}, {1003, 92, 0}, {1002, 93, 0}, {1003, 93, 0}};
        if (!c.levels.empty()) {
            expected.push_back({1000, 92, c.levels[0]});
            expected.push_back({1000, 93, c.levels[1]});
        }
        EXPECT_TRUE(requests() == expected) << c.mode;
    }
}

TEST_F(GpioTest, GainTransmittersAndSystemTestPin)
{
    // The system test pin reads back this knob value, so readSystemTestPin must return 0.
    knob("gpio.123", "0");
    openBoard(0);
    const std::string out = captureStdout([] {
        initGainOutput();
        setGainGpio(true);
        clearGain();
        setSpdifTxGpio(true);
        setAesTxGpio(false);
        initSystemTestPin();
    });
    EXPECT_EQ(out, "init gain output \nclearing gain \ninit system test pin \n");
    // Requests are listed per pin in call order; pin 123 gets two 1002 requests, with values 0 and
    // then 1.
    const std::vector<Request> expected = {{1002, 91, 0}, {1003, 91, 0}, {1000, 91, 1}, {1000, 91, 0},
                                           {1002, 85, 0}, {1003, 85, 0}, {1000, 85, 1}, {1002, 86, 0},
                                           {1003, 86, 0}, {1000, 86, 0}, {1002, 123, 0}, {1002, 123, 1}};
    EXPECT_TRUE(requests() == expected);
    EXPECT_EQ(readSystemTestPin(), 0);
}

} // namespace
