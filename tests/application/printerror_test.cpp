#include "application/instruments.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>

// Every report is one whole line, so the next output starts on its own.
TEST(PrintErrorTest, EachCodeGivesOneLine)
{
    const struct
    {
        int code;
        int error; // errno at the call
        const char *line;
    } cases[] = {
        {1000, 0, "checksum error\n"},
        {1001, 0, "acknowledge error\n"},
        {1002, 0, "timeout error\n"},
        {1100, 0, "timeout error\n"},
        {-1, ENOENT, "error: No such file or directory\n"},
        {7, 0, "error: 7\n"},
        {0, 0, "error: 0\n"},
    };
    for (const auto &c : cases) {
        testing::internal::CaptureStdout();
        errno = c.error;
        Instruments::printError(c.code);
        std::printf("next");
        std::fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(c.line) + "next") << c.code;
    }
}
