/*
 * Tests the vectorscope processor driver VscDsp and its two-instrument form VscDualDsp on
 * simulated board 0. The simulated SSC receive ring is fed at 1000 words per second of a clock
 * that only the test moves through m_now, so adding one million microseconds adds 1000 words. Each
 * test first runs setupVsc through setUp, which keeps the printed output in m_output. It then
 * drives writeConfig, setupVscDownmix or update and checks the control and downmix blocks, the
 * routed inputs, the recorded SPI writes and the buffer swaps.
 */
#include "dspfixture.h"
#include "programdoubles.h"

#include "dsp/vscdsp.h"
#include "dsp/vscdualdsp.h"
#include "hardware/sscring.h"
#include "platform/simboard/simssc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class VscDspTest : public DspFixture
{
protected:
    void SetUp() override
    {
        DspFixture::SetUp();
        // The receive ring fills at 1000 words a second of the test's clock.
        knob("ssc.ringsize", "16384");
        knob("fpga.samplerate", "1000");
        knob("ssc.wordsperframe", "1");
        openBoard(0);
        // The first callback reads m_now and the second adds the requested microseconds to it, so
        // the ring fill depends only on what a test adds to m_now.
        board().deviceAs<SimSsc>("/dev/ssc")->clock().set(
            [this] { return m_now; }, [this](int64_t us) { m_now += us; });
        // Whatever the constructor prints is captured and dropped.
        captureStdout([this] { m_vsc = std::make_unique<VscDsp>(0, 1); });
    }
    void TearDown() override
    {
        // The driver is destroyed before the base fixture tears the board down.
        m_vsc.reset();
        DspFixture::TearDown();
    }
    bool setUp(VscDsp &vsc, TestVectorscope &instrument)
    {
        bool done = false;
        // The printed text is kept so tests can compare the warnings setupVsc gives.
        m_output = captureStdout([&] { done = vsc.setupVsc(&instrument); });
        return done;
    }
    std::vector<int> inputsRouted()
    {
        std::vector<int> inputs;
        // The channel numbers come in the order the controller holds its input channels.
        for (const auto &channel : controller().inputChannels())
            inputs.push_back(channel->channel());
        return inputs;
    }

    std::unique_ptr<VscDsp> m_vsc;
    std::string m_output;
    int64_t m_now = 0;
};

TEST_F(VscDspTest, ControlBlockOfOneAndTwoTraces)
{
    TestGroup stereo(2, true);
    TestVectorscope scope(&stereo);
    ASSERT_TRUE(setUp(*m_vsc, scope));
    EXPECT_EQ(scope.vsc, m_vsc.get());
    m_vsc->setupVscControl1(84);
    captureStdout([&] { m_vsc->writeConfig(); });
    const int *control = m_vsc->controlBlock();
    // These are the seven control words expected for one stereo trace after setupVscControl1(84).
    const int oneTrace[] = {7, 0, 256, 274, 0x800227, 0x9F999, 0x9F99};
    for (int i = 0; i < VscDsp::ControlWords; ++i)
        EXPECT_EQ(control[i], oneTrace[i]) << i;

    scope.mode = 1; // "4 Channel"
    scope.agcSetting = 1;
    captureStdout([&] { m_vsc->writeConfig(); });
    // Mode 1 with AGC setting 1 adds 0x8 and 0x100 to the base value 7 in word 0 and changes word
    // 5.
    EXPECT_EQ(control[0], 7 | 0x8 | 0x100);
    EXPECT_EQ(control[5], 0x95A00);
    // Four SPI writes are recorded in all; the last two are a 7-word write with command 0 and a
    // 16-word write with command 2.
    const auto writes = records(SpiDspWriteRequest);
    ASSERT_EQ(writes.size(), 4u);
    EXPECT_EQ(writes[2].command, 0);
    EXPECT_EQ(writes[2].words, 7);
    EXPECT_EQ(writes[3].command, 2);
    EXPECT_EQ(writes[3].words, 16);

    // A sample rate of 0 leaves the block as it was.
    setDspSamplerate(0);
    // The setting is changed so that a rewritten block would differ, which lets the next check
    // show that nothing was written.
    scope.agcSetting = 0;
    captureStdout([&] { m_vsc->writeConfig(); });
    EXPECT_EQ(control[0], 7 | 0x8 | 0x100);
}

TEST_F(VscDspTest, DownmixOfTheSelectedPair)
{
    TestGroup fiveZero(5, false);
    fiveZero.modeType = 4;
    TestVectorscope scope(&fiveZero);
    ASSERT_TRUE(setUp(*m_vsc, scope));
    // The 5-channel group with modeType 4 routes five inputs and skips input 3.
    EXPECT_EQ(inputsRouted(), (std::vector<int>{0, 1, 2, 4, 5})); // input 3 left free
    // Selecting the pair 3 and 4 sets words 8 and 11 to 0x400000. Selecting three channels leaves
    // every word of the block at 0.
    scope.channels = {3, 4};
    m_vsc->setupVscDownmix();
    for (int i = 0; i < VscDsp::DownmixWords; ++i)
        EXPECT_EQ(m_vsc->downmixBlock()[i], i == 8 || i == 11 ? 0x400000 : 0) << i;

    scope.channels = {0, 1, 2};
    m_vsc->setupVscDownmix();
    for (int i = 0; i < VscDsp::DownmixWords; ++i)
        EXPECT_EQ(m_vsc->downmixBlock()[i], 0) << i;
}

TEST_F(VscDspTest, PairsBeyondTheEightDownmixPairsAndInputsAreRefused)
{
    TestGroup multi(12, false);
    multi.modeType = 1;
    TestVectorscope scope(&multi);
    ASSERT_TRUE(setUp(*m_vsc, scope));
    // Channel 8 lies beyond the eight downmix pairs, so it is refused with a warning and the block
    // stays at zero.
    scope.channels = {0, 8};
    const std::string out = captureStdout([&] { m_vsc->setupVscDownmix(); });
    EXPECT_EQ(out, "warning: VscDsp::setupVscDownmix: wrong channel: 8\n");
    for (int i = 0; i < VscDsp::DownmixWords; ++i)
        EXPECT_EQ(m_vsc->downmixBlock()[i], 0) << i;

    // Five more channels would pass the sixteen inputs: none is routed.
    TestGroup five(5, false);
    TestVectorscope second(&five);
    // Twelve channels are already routed, and 12 + 5 = 17 exceeds the sixteen inputs, so setup
    // fails and the count stays at 12.
    EXPECT_FALSE(setUp(*m_vsc, second));
    EXPECT_EQ(m_output, "warning: VscDsp::setupVsc: not enough channels: 17\n");
    EXPECT_EQ(controller().inputChannels().size(), 12u);

    TestGroup empty(0, false);
    TestVectorscope third(&empty);
    EXPECT_FALSE(setUp(*m_vsc, third));
}

TEST_F(VscDspTest, UpdateCopiesAtMostOneFrameOfWords)
{
    sscStart();
    // 12000 * 1000 µs is 12 s, which at 1000 words a second is 12000 words.
    m_now += 12000 * 1000; // 12000 words
    ASSERT_EQ(sscGetRxAvailable(), 12000);
    const uint32_t *front = m_vsc->frontBuffer();
    // Each update swaps the buffers. The first copies MaxCopyWords words, the second copies the
    // rest and brings back the original front buffer, and the third copies nothing but still
    // swaps.
    m_vsc->update();
    EXPECT_EQ(m_vsc->count(), VscDsp::MaxCopyWords);
    EXPECT_NE(m_vsc->frontBuffer(), front);
    EXPECT_EQ(sscGetRxAvailable(), 12000 - VscDsp::MaxCopyWords);

    m_vsc->update();
    EXPECT_EQ(m_vsc->count(), 12000 - VscDsp::MaxCopyWords);
    EXPECT_EQ(m_vsc->frontBuffer(), front);
    // An empty ring still swaps the buffers.
    m_vsc->update();
    EXPECT_EQ(m_vsc->count(), 0);
    EXPECT_NE(m_vsc->frontBuffer(), front);
}

TEST_F(VscDspTest, DualProgramGivesTheTwoInstrumentsTheirTraces)
{
    std::unique_ptr<VscDualDsp> dual;
    captureStdout([&] { dual = std::make_unique<VscDualDsp>(0, 0); });
    EXPECT_STREQ(dual->getImageName(), "VECDUAL.PBL");
    TestGroup first(2, true), second(2, true);
    TestVectorscope a(&first), b(&second), c(&second);
    ASSERT_TRUE(setUp(*dual, a));
    ASSERT_TRUE(setUp(*dual, b));
    // The first instrument gets trace 0. The second gets trace 1 and is linked as the second
    // instrument, and between them they route inputs 0 to 3.
    EXPECT_EQ(a.trace, 0);
    EXPECT_EQ(b.trace, 1);
    EXPECT_EQ(dual->secondInstrument(), &b);
    EXPECT_EQ(inputsRouted(), (std::vector<int>{0, 1, 2, 3}));
    captureStdout([&] { dual->writeConfig(); });
    // With two traces, word 0 is 15 where one trace gives 7.
    EXPECT_EQ(dual->controlBlock()[0], 15);

    // A third keeps the default trace and links nowhere.
    setUp(*dual, c);
    // The result of setUp for the third instrument is not checked; only the trace and the link
    // are.
    EXPECT_EQ(c.trace, 2);
    EXPECT_EQ(dual->secondInstrument(), &b);
}

} // namespace
