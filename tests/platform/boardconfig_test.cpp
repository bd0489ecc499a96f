#include "platform/simboard/boardconfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// The knobs of the table in docs/simboard.md's "Knobs" section: the keys
// quoted in each row's first column, a placeholder such as "<k>" written as
// the table's "<n>".
std::vector<std::string> documentedKnobs()
{
    std::ifstream in(std::string(TEST_SOURCE_DIR) + "/docs/simboard.md");
    std::vector<std::string> keys;
    bool knobs = false;
    std::string line;
    const std::regex quoted("`([^`]+)`");
    const std::regex placeholder("<[a-z]>");
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0)
            knobs = line == "## Knobs";
        if (!knobs || line.rfind("| `", 0) != 0)
            continue;
        const std::string first = line.substr(1, line.find('|', 1) - 1);
        for (std::sregex_iterator it(first.begin(), first.end(), quoted), end; it != end; ++it)
            keys.push_back(std::regex_replace((*it)[1].str(), placeholder, "<n>"));
    }
    return keys;
}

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

// The docs and the parser know the same knobs: a board.conf setting every
// knob the docs list draws no warning, and every knob of the parser's table
// is listed in the docs.
TEST(BoardConfig, TheDocsListEveryKnownKnobAndNoOther)
{
    const std::vector<std::string> documented = documentedKnobs();
    ASSERT_GT(documented.size(), 50u) << "the docs' knob table was not found";
    std::string conf;
    for (const std::string &key : documented)
        conf += std::regex_replace(key, std::regex("<n>"), "3") + "=1\n";
    BoardConfig config;
    testing::internal::CaptureStderr();
    config.parse(conf);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const std::set<std::string> listed(documented.begin(), documented.end());
    for (int i = 0; i < boardKnobCount; ++i)
        EXPECT_EQ(listed.count(boardKnobs[i].key), 1u) << boardKnobs[i].key << " is not in docs/simboard.md";
}

} // namespace
