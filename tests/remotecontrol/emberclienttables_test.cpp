/*
 * Drives the client's value tables directly, with no console: stored raw values, the count per
 * slot, the changed flag that emberServiceSubscriptions updates, and what the subscribe, close and
 * keep-alive calls print while unconnected.
 */
#include "remotecontrol/emberclient.h"

#include <gtest/gtest.h>

namespace {

// The tables without a connection: what the instruments read.
TEST(EmberClientTables, ValuesAreScaledToDbAndOutOfRangeNumbersAreIgnored)
{
    emberInit();
    emberStoreGrmValue(7, 320);
    // A raw step is -1/32 dB: 320 gives -10 dB, -16 gives +0.5 and 64 gives -2.
    EXPECT_EQ(emberGetGrmValue(7), -10.0f);
    emberStoreGrmValue(7, -16);
    EXPECT_EQ(emberGetGrmValue(7), 0.5f);
    emberStoreGrmValue(0, 64);
    EXPECT_EQ(emberGetGrmValue(0), -2.0f);
    EXPECT_EQ(emberGetGrmCount(0), 1);
    // Slots run from 0 to 511: 512 and -1 are ignored, read back as 0, and slot 512 counts
    // nothing.
    emberStoreGrmValue(512, 64);
    emberStoreGrmValue(-1, 64);
    EXPECT_EQ(emberGetGrmValue(512), 0.0f);
    EXPECT_EQ(emberGetGrmValue(-1), 0.0f);
    EXPECT_EQ(emberGetGrmCount(512), 0);
    // Two stores went into slot 7, so its count is 2.
    EXPECT_EQ(emberGetGrmCount(7), 2);
}

TEST(EmberClientTables, ChangedMeansAValueArrivedBetweenTheLastTwoServiceSteps)
{
    emberInit();
    emberServiceSubscriptions();
    EXPECT_FALSE(emberIsGrmChanged(9));
    emberStoreGrmValue(9, 1);
    emberStoreGrmValue(9, 2);
    // Stores alone do not set the flag; the next service step does, and the one after that clears
    // it.
    EXPECT_FALSE(emberIsGrmChanged(9));
    emberServiceSubscriptions();
    EXPECT_TRUE(emberIsGrmChanged(9));
    emberServiceSubscriptions();
    EXPECT_FALSE(emberIsGrmChanged(9));

    // Slot 0 holds values but is never marked changed.
    emberStoreGrmValue(0, 1);
    emberServiceSubscriptions();
    EXPECT_FALSE(emberIsGrmChanged(0));
    EXPECT_FALSE(emberIsGrmChanged(512));
}

TEST(EmberClientTables, SubscribeRequestsPrintTheirParameterAlways)
{
    testing::internal::CaptureStdout();
    emberAsyncSubscribeGrm(0);
    emberAsyncSubscribeGrm(512);
    emberAsyncSubscribeGrm(51);
    emberAsyncClose();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "emberAsyncSubscribeGrm: 0\nemberAsyncSubscribeGrm: 512\nemberAsyncSubscribeGrm: 51\nemberAsyncClose\n");
    // Without a connection nothing is sent and nothing is closed.
    EXPECT_FALSE(emberIsConnected());
    testing::internal::CaptureStdout();
    emberClose();
    emberSendKeepAlive();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

} // namespace
