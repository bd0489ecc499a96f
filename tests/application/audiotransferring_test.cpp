#include "support/sscringfixture.h"

#include "application/audiotransferthread.h"
#include "application/fpgaservices.h"
#include "application/hardwareservices.h"
#include "application/sampleringservices.h"
#include "hardware/sscring.h"
#include "platform/simboard/simssc.h"

#include <cstring>

// The audio transfer's test burst on the simulated /dev/ssc: every committed
// word reaches the ring's transmit half, word by word, where the driver's
// write position said.
class AudioTransferRingTest : public SscRingFixture
{
protected:
    // An FPGA at the internal rate of 48 kHz.
    struct Fpga : FpgaServices
    {
        int internalSampleRate() const override { return 48000; }
    };

    void SetUp() override
    {
        SscRingFixture::SetUp();
        connectHardwareServices();
        FpgaServices::install(&m_fpga);
        AudioTransferThread::publishSettings();
    }
    void TearDown() override
    {
        FpgaServices::install(nullptr);
        SampleRingServices::install(nullptr);
        HardwareServices::install(nullptr);
        SscRingFixture::TearDown();
    }

    Fpga m_fpga;
};

TEST_F(AudioTransferRingTest, TheBurstReachesTheSimulatedRingWordByWord)
{
    AudioTransferThread thread;
    ASSERT_TRUE(thread.prepare());
    const auto burstWord = [&](int i) {
        return i % 2 == 0 ? thread.m_table1k[(i / 2) % 48] : thread.m_table2k[(i / 2) % 24];
    };
    // What the FPGA took from the ring, handed back by the loop-back.
    std::vector<int32_t> received;
    const auto receive = [&] {
        const int available = sscGetRxAvailable();
        std::vector<uint32_t> words(available);
        sscCopyRx(sscGetRxReadPos(), available, words.data());
        sscReleaseRx(available);
        received.insert(received.end(), words.begin(), words.end());
    };

    ASSERT_TRUE(thread.transfer()); // 64 free words: all written
    EXPECT_FALSE(thread.transfer()) << "the ring is full";
    m_now += 40 * 1000;             // 40 words go out
    receive();
    ASSERT_TRUE(thread.transfer()); // 32 of the 40 free words, wrapping to the start
    EXPECT_EQ(sscGetTxFree(), 8);
    EXPECT_EQ(sscGetTxWritePos(), 32);
    m_now += 56 * 1000;
    receive();
    EXPECT_EQ(ssc().wordsSent(), 96);
    ASSERT_EQ(received.size(), 96u);
    for (int i = 0; i < 96; ++i)
        EXPECT_EQ(received[i], burstWord(i)) << "word " << i;
}
