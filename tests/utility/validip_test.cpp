/*
 * Checks validIp on dotted four-part addresses: each part must be plain decimal from 0 to 255 with
 * no leading zero, sign, space or newline, and overlong digit runs are refused.
 */
#include "utility/validip.h"

#include <QString>

#include <gtest/gtest.h>

TEST(ValidIp, DottedFourPartAddresses)
{
    const struct
    {
        const char *text;
        bool valid;
    } cases[] = {
        {"192.168.1.1", true},    {"0.0.0.0", true},        {"255.255.255.255", true},
        {"192.168.01.1", false},  {"192.168.1", false},     {"192.168.1.1.1", false},
        {"192.168.1.256", false}, {"192.168..1", false},    {"192.168.1.-1", false},
        {"", false},              {"a.b.c.d", false},       {"1.2.3.+4", false},
        {" 1.2.3.4", false},      {"1.2.3.4\n", false},     {"1.2.3.99999999999", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(validIp(QString::fromLatin1(c.text)), c.valid) << c.text;
}
