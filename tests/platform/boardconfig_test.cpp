#include "platform/simboard/boardconfig.h"

#include <gtest/gtest.h>

namespace {

TEST(BoardConfig, ParsesLinesAndWarnsAboutUnknownKeys)
{
    BoardConfig config;
    testing::internal::CaptureStderr();
    config.parse("# comment\n\n  gpio.92 = 0 \ngpio.5=1\nnot a pair\ngpio.x=1\nenv.erasesize=0x8000\n");
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find("line 5: no '='"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("line 6: unknown key \"gpio.x\""), std::string::npos) << warnings;
    EXPECT_EQ(warnings.find("gpio.5"), std::string::npos) << warnings;
    EXPECT_EQ(config.value("gpio.92"), "0");
    EXPECT_EQ(config.intValue("gpio.5"), 1);
    EXPECT_EQ(config.intValue("env.erasesize"), 0x8000);
    // Defaults from the table, exact entries before patterns.
    EXPECT_EQ(config.intValue("gpio.93"), 1);
    EXPECT_EQ(config.intValue("gpio.200"), 0);
    EXPECT_TRUE(BoardConfig::isKnown("gpio.17"));
    EXPECT_FALSE(BoardConfig::isKnown("gpio."));
    EXPECT_FALSE(BoardConfig::isKnown("gpio.1a"));
}

TEST(BoardConfig, NumbersAreDecimalOrHex)
{
    struct Case
    {
        const char *text;
        long long expected;
    };
    const Case cases[] = {
        {"10", 10}, {"010", 10}, {"0x10", 16}, {"0X1f", 31}, {"-3", -3}, {"12abc", -1}, {"0x", -1}, {"", -1},
        {"99999999999999999999", -1},
    };
    for (const Case &c : cases) {
        BoardConfig config;
        config.set("some.knob", c.text);
        testing::internal::CaptureStderr();
        EXPECT_EQ(config.intValue("some.knob", -1), c.expected) << c.text;
        testing::internal::GetCapturedStderr();
    }
}

} // namespace
