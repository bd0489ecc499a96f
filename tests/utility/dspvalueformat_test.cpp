/*
 * Checks the conversions between DSP words, decibels and linear gains, and the display texts built
 * from them, against the expected table values and exact logarithms, including how read-outs clip
 * to their range and to their buffer. The fixture initializes the shared dspValueFormat object
 * once for the suite, before any test reads its tables. Its format helper pre-fills the buffer
 * with 'x', so an expected text matches only when formatDspWordDb wrote its own terminator inside
 * the buffer.
 */
#include "utility/dspvalueformat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <string>

namespace {

class DspValueFormatTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The guard keeps init from running a second time when the shared object was already set
        // up before this suite.
        if (!dspValueFormat.isInitialized())
            dspValueFormat.init();
    }

    static std::string format(int word, int offset, int minimum, int maximum)
    {
        char text[16];
        std::memset(text, 'x', sizeof(text));
        formatDspWordDb(word, text, sizeof(text), offset, minimum, maximum);
        return text;
    }
};

} // namespace

TEST_F(DspValueFormatTest, WordsToDecibels)
{
    // Each word has a table result, rounded to tenths (for example -18.1 against the exact
    // -18.0618), and an exact one. Words at or below 100, and 0x800064, give -999 in both;
    // 0xC00000 and 0x800065 give the positive counterparts of 0x400000 and 101.
    const struct
    {
        int word;
        float tables;
        float exact;
    } cases[] = {
        {0x7FFFFF, 0.0f, -0.0f},
        {0x400000, -6.0f, -6.0206f},
        {0x200000, -12.0f, -12.0412f},
        {0x100000, -18.1f, -18.0618f},
        {101, -98.4f, -98.3874f},
        {100, -999.0f, -999.0f},
        {0, -999.0f, -999.0f},
        {0xC00000, 6.0f, 6.0206f},
        {0x800065, 98.4f, 98.3874f},
        {0x800064, -999.0f, -999.0f},
    };
    for (const auto &c : cases) {
        EXPECT_FLOAT_EQ(dspWordToDb(c.word), c.tables) << std::hex << c.word;
        EXPECT_NEAR(dspWordToDbExact(c.word), c.exact, 0.0001) << std::hex << c.word;
    }
    // The signed form keeps the sign of 0x400000 (-60 tenths), while getDbTenths and getDb give
    // its magnitude. getExactDbTenths(0) is infinite rather than the -999 floor of dspWordToDb.
    EXPECT_EQ(dspValueFormat.getSignedDbTenths(0x400000), -60);
    EXPECT_EQ(dspValueFormat.getSignedDbTenths(0x7FFFFF), 0);
    EXPECT_EQ(dspValueFormat.getDbTenths(0x400000), 60);
    EXPECT_FLOAT_EQ(dspValueFormat.getDb(0x400000), 6.0206003f);
    EXPECT_TRUE(std::isinf(dspValueFormat.getExactDbTenths(0)));
}

TEST_F(DspValueFormatTest, DisplayTexts)
{
    const struct
    {
        int word;
        int offset;
        int minimum;
        int maximum;
        const char *text;
    } cases[] = {
        {0x400000, 0, -600, 0, "-6.0"},
        {0x7FFFFF, 0, -600, 0, ">0"},
        {0xC00000, 0, -600, 0, ">0"},
        {100, 0, -600, 0, ""},
        {0x400000, 0, -50, 0, ""},
        {0x7FFFFF, 0, -600, 100, "0"},
        {0x400000, 10, -600, 120, "4.0"},
        {0xC00000, 10, -600, 100, ">10.0"},
        {0x7FFFFF, 10, -600, 120, "10.0"},
        {0x7FFFFF, -5, -600, 120, "-5.0"},
        {0x200000, 12, -600, 120, "0.0"},
        {0x200000, 0, -600, -200, ">-20.0"},
        {1, 0, -2000, 0, ""}, // beyond the table texts: no signal
    };
    for (const auto &c : cases)
        EXPECT_EQ(format(c.word, c.offset, c.minimum, c.maximum), c.text)
            << std::hex << c.word << std::dec << " offset " << c.offset;
    EXPECT_STREQ(dspValueFormat.getText(0), "");
    EXPECT_STREQ(dspValueFormat.getText(0x400000), "6.0");
    EXPECT_STREQ(dspValueFormat.getTenthsText(0), "0");
    EXPECT_STREQ(dspValueFormat.getTenthsText(5000), "149.9");

    // Four bytes hold three characters and the terminator, so "4.0" fits whole while "-12.0" is
    // cut to "-12".
    char small[4];
    formatDspWordDb(0x400000, small, sizeof(small), 10, -600, 120);
    EXPECT_STREQ(small, "4.0");
    formatDspWordDb(0x200000, small, sizeof(small), 0, -600, 0);
    EXPECT_STREQ(small, "-12"); // cut to the buffer, never past it
}

// Every numeric read-out keeps to its range the same way, whatever writes
// its number: nothing below the minimum, the maximum after a ">" at and
// above it, and nothing where the number has no text.
TEST_F(DspValueFormatTest, ReadOutsKeepToTheirRange)
{
    // formatReadOut takes the number-to-text step as a callback. This one brackets the tenths and
    // refuses 7, so a refused number can be told apart from a clipped one.
    const ReadOutNumber bracketed = [](int tenths, char *buffer, size_t size) {
        if (tenths == 7)
            return false;
        std::snprintf(buffer, size, "[%d]", tenths);
        return true;
    };
    const struct
    {
        int tenths;
        int maximum;
        size_t size;
        const char *text;
    } cases[] = {
        {-51, 50, 16, ""},      {-50, 50, 16, "[-50]"}, {49, 50, 16, "[49]"}, {50, 50, 16, ">[50]"},
        {900, 50, 16, ">[50]"}, {7, 50, 16, ""},        {8, 7, 16, ""},       {60, 50, 4, ">[5"},
        {60, 50, 2, ">"},       {60, 50, 1, ""},        {49, 50, 3, "[4"},
    };
    for (const auto &c : cases) {
        char text[16];
        std::memset(text, 'x', sizeof(text));
        formatReadOut(c.tenths, -50, c.maximum, text, c.size, bracketed);
        EXPECT_STREQ(text, c.text) << c.tenths << " of at most " << c.maximum << " in " << c.size;
    }
}

TEST_F(DspValueFormatTest, LinearAndDecibelsToWords)
{
    EXPECT_EQ(linearToDspWord(0.5f), 0x3FFFFF);
    EXPECT_EQ(linearToDspWord(2.0f), 0xBFFFFF);
    EXPECT_EQ(linearToDspWord(1.0f), 0xFFFFFF);
    EXPECT_EQ(linearToDspWord(0.0f), 0);
    EXPECT_EQ(linearToDspWord(NAN), 0);
    // -6 dB gives 0x4026E6, a little above 0x400000, because 0x400000 reads as -6.0206 dB.
    EXPECT_EQ(dbToDspWord(-20.0f), 0x0CCCCC);
    EXPECT_EQ(dbToDspWord(-6.0f), 0x4026E6);
    EXPECT_EQ(dbToDspWord(0.0f), 0xFFFFFF);
    EXPECT_EQ(dbToDspWord(6.0f), 0xC026E6);
    // No level: the lowest word, never an undefined conversion.
    EXPECT_EQ(dbToDspWord(-INFINITY), 0);
    EXPECT_EQ(dbToDspWord(NAN), 0);
    EXPECT_EQ(dbToDspWord(INFINITY), 0x800000);
    EXPECT_FLOAT_EQ(dbToLinear(-20.0f), 0.1f);
    // 0xFFFFFF, which dbToDspWord gives for 0 dB, maps to 0x800000 and so compares above 0x7FFFFF,
    // while 0x800001 maps to 0xFFFFFE.
    EXPECT_EQ(comparableDspWord(0x7FFFFF), 0x7FFFFF);
    EXPECT_EQ(comparableDspWord(0x800001), 0xFFFFFE);
    EXPECT_EQ(comparableDspWord(0xFFFFFF), 0x800000);
    EXPECT_GT(comparableDspWord(0xFFFFFF), comparableDspWord(0x7FFFFF));
}

TEST_F(DspValueFormatTest, TablesAgreeWithTheLogarithmEverywhere)
{
    // Steps of 997 from 101 to 0x7FFFFF sample about 8400 words; each table reading must stay
    // within one tenth of the logarithm.
    for (int magnitude = 101; magnitude <= 0x7FFFFF; magnitude += 997) {
        const double exact = dspValueFormat.getExactDbTenths(magnitude);
        EXPECT_NEAR(dspValueFormat.getDbTenths(magnitude), exact, 1.0) << magnitude;
    }
    // Words outside the format never read outside the tables.
    EXPECT_LE(std::fabs(dspWordToDb(0x1000000)), 999.0f);
    // The most negative int falls to the same -999 floor as a word without level.
    EXPECT_EQ(dspWordToDb(INT_MIN), -999.0f);
}
