#include "support/filetext.h"
#include "support/linkchain.h"
#include "support/programrun.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

namespace {

// boardprobe as service staff run it, on a simulated board whose variant
// pins the test sets.
TEST(BoardprobeTest, PrintsTheVariantOfThePins)
{
    struct Case
    {
        const char *pins; // board.conf lines
        const char *out;
        int status;
    };
    const Case cases[] = {
        {"gpio.92=1\ngpio.93=1\ngpio.94=1\n", "KV5\n", 0},
        {"", "KV5\n", 0}, // the board's defaults: standard mainboard
        {"gpio.92=0\ngpio.93=0\ngpio.94=0\n", "KV5-3G\n", 0},
        {"gpio.92=0\ngpio.93=0\ngpio.94=1\n", "UNKNOWN!\n", 254},
        {"gpio.92=1\ngpio.93=1\ngpio.94=0\n", "UNKNOWN!\n", 254},
        {"gpio.92=2\ngpio.93=0\ngpio.94=0\n", "UNKNOWN!\n", 254}, // unmasked word 2
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pins);
        TempFolder board;
        writeFile(board.path("board.conf"), c.pins);
        const ProgramResult result = runProgram(TOOL_PROGRAM, {}, board.dir());
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, c.status);
    }
}

TEST(BoardprobeTest, MissingGpioDeviceEndsWithMinusOne)
{
    // Without the simulated board a PC has no /dev/gpio.
    const ProgramResult result = runProgram(TOOL_PROGRAM, {});
    EXPECT_EQ(result.out, "can't open device /dev/gpio: 2 No such file or directory\n");
    EXPECT_EQ(result.status, 255);
}

// A gpio device below the board that leads through more links than the
// kernel follows, or through a loop, cannot be opened; whatever lies at the
// end of the chain is never reached.
TEST(BoardprobeTest, GpioBehindTooManyLinksIsNotOpened)
{
    TempFolder outside;
    writeFile(outside.path("gpio"), "host");
    const struct
    {
        int links;
        std::string target;
    } chains[] = {{45, outside.path("gpio")}, {2, "gpio"}};
    for (const auto &chain : chains) {
        TempFolder board;
        makeLinkChain(board.path("dev/gpio"), chain.links, chain.target);
        const ProgramResult result = runProgram(TOOL_PROGRAM, {}, board.dir());
        EXPECT_EQ(result.out, "can't open device /dev/gpio: 40 Too many levels of symbolic links\n");
        EXPECT_EQ(result.status, 255);
    }
    EXPECT_EQ(readFile(outside.path("gpio")), "host");
}

} // namespace
