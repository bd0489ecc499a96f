/*
 * These tests check the SSC audio ring on the fixture's simulated SSC, where each word sent takes
 * 1000 units of m_now. The ring holds 64 words. transmit() fills it the way the audio-transfer
 * thread does. Sent words loop back to the receive side and are read there through sscCopyRx and
 * released.
 */
#include "support/sscringfixture.h"

#include "hardware/fpgalink.h"
#include "hardware/sscring.h"
#include "platform/simboard/simssc.h"

#include <vector>

namespace {

class SscRingTest : public SscRingFixture
{
protected:
    // What the audio-transfer thread does: free words rounded down to 16.
    int transmit(uint32_t firstValue)
    {
        const int free = sscGetTxFree();
        if (free < 16)
            return 0;
        // For example, 33 free words give 32, and 64 free words give 64.
        const int n = free / 16 * 16;
        int pos = sscGetTxWritePos();
        for (int i = 0; i < n; ++i) {
            sscGetTxRing()[pos] = firstValue + i;
            // The write position wraps to 0 at the ring's end.
            pos = (pos + 1) % sscGetRingSize();
        }
        // The words are committed only after all of them are written into the ring.
        sscCommitTx(n);
        return n;
    }
    void elapseWords(int words) { m_now += words * 1000; }
};

TEST_F(SscRingTest, TransmitWritesMultiplesOfSixteenAndWraps)
{
    EXPECT_EQ(sscGetRingSize(), 64);
    EXPECT_EQ(transmit(0), 64);
    // The previous call filled all 64 words, so there is no room for 16.
    EXPECT_EQ(transmit(0), 0); // full
    elapseWords(33);           // 33 sent: 33 free
    EXPECT_EQ(sscGetTxFree(), 33);
    EXPECT_EQ(transmit(100), 32);
    elapseWords(15);
    // 33 free, minus the 32 just written, plus 15 sent, leaves 16.
    EXPECT_EQ(sscGetTxFree(), 16);
    // 64 words wrapped the position back to 0, and 32 more put it at 32.
    EXPECT_EQ(sscGetTxWritePos(), 32);
    // 33 + 15 words have gone out.
    EXPECT_EQ(ssc().wordsSent(), 48);
}

TEST_F(SscRingTest, LoopBackDeliversTheSentWordsThroughTheCopyRequest)
{
    transmit(500);
    elapseWords(40);
    const int available = sscGetRxAvailable();
    ASSERT_EQ(available, 40);
    std::vector<uint32_t> words(available);
    sscCopyRx(sscGetRxReadPos(), available, words.data());
    EXPECT_EQ(words.front(), 500u);
    EXPECT_EQ(words.back(), 539u);
    sscReleaseRx(available);
    EXPECT_EQ(sscGetRxAvailable(), 0);
    EXPECT_EQ(sscGetRxReadPos(), 40);

    // The read position wraps: a copy that crosses the end of the half.
    elapseWords(40);
    ASSERT_EQ(sscGetRxAvailable(), 40);
    sscCopyRx(sscGetRxReadPos(), 40, words.data());
    EXPECT_EQ(words[0], 540u);
    EXPECT_EQ(words[23], 563u); // the last word of the first batch
    EXPECT_EQ(words[24], 0u);   // the ring ran dry after 64 words
}

TEST_F(SscRingTest, SampleMemoryCountsStartAndStopTheRing)
{
    sscStop();
    setCycloneControlSamReceiveRamCount(0);
    EXPECT_FALSE(ssc().isRunning());
    setCycloneControlSamSendRamCount(4);
    // With the receive count at 0, the send count alone decides: 4 starts the ring and 0 stops it.
    EXPECT_TRUE(ssc().isRunning());
    setCycloneControlSamSendRamCount(0);
    EXPECT_FALSE(ssc().isRunning());
}

} // namespace
