/*
 * Tests McDsp, the multichannel correlator core on board 0, both on its own and through the
 * controller. Each test makes group and correlator doubles, passes them to setupSsaMc or to the
 * controller's setupMulticorrelator, and checks four things: the group index returned, the
 * per-group parameter blocks, the input channels routed on the controller, and the text printed to
 * stdout. SetUp opens board 0 before the McDsp is made. TearDown destroys it before the fixture's
 * own teardown. The simulated SPI records show which words reached the chip.
 */
#include "dspfixture.h"
#include "programdoubles.h"

#include "dsp/mcdsp.h"
#include "dsp/standarddspprograms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class McDspTest : public DspFixture
{
protected:
    void SetUp() override
    {
        DspFixture::SetUp();
        openBoard(0);
        // The constructor's printout is captured and not checked.
        captureStdout([this] { m_mc = std::make_unique<McDsp>(0, 1); });
    }
    void TearDown() override
    {
        m_mc.reset();
        DspFixture::TearDown();
    }
    // Returns the group index setupSsaMc hands out, which is -1 when refused. It stores the
    // printed text in m_output, so each call replaces the previous call's text.
    int setUp(TestCorrelator &instrument)
    {
        int index = 0;
        m_output = captureStdout([&] { index = m_mc->setupSsaMc(&instrument); });
        return index;
    }
    // The records are scanned in order and each match overwrites the result, so the latest write
    // with that command wins. The result is empty when there was none.
    std::vector<uint32_t> lastWrite(int command)
    {
        std::vector<uint32_t> words;
        for (const SimSpiDsp::Record &record : records(SpiDspWriteRequest))
            if (record.command == command)
                words = record.data;
        return words;
    }

    std::unique_ptr<McDsp> m_mc;
    std::string m_output;
};

TEST_F(McDspTest, TableAndTaskList)
{
    EXPECT_EQ(m_mc->wordsPerFrame(), 100);
    EXPECT_EQ(m_mc->command(9).offset, 92);
    EXPECT_STREQ(m_mc->getImageName(), "MULTICOR.PBL");
    m_mc->initTasklist();
    // The task list runs the ten table rows in this order: rows 6 and 7 come before 4, and row 8
    // before 5.
    const int rows[] = {0, 1, 2, 3, 6, 7, 4, 8, 5, 9};
    ASSERT_EQ(m_mc->taskList().size(), 10u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(m_mc->taskList()[i].command, m_mc->command(rows[i]).command) << i;
}

TEST_F(McDspTest, GroupsShareABlockAndAThirdIsRefused)
{
    TestGroup surround(6, false);
    surround.modeType = 5;
    surround.layout = 4;
    TestCorrelator correlator(&surround);
    TestCorrelator analyser(&surround);
    // Two instruments on one group share that group's block: both get index 0 and the same McDsp.
    EXPECT_EQ(setUp(correlator), 0);
    EXPECT_EQ(setUp(analyser), 0);
    EXPECT_EQ(analyser.mc, m_mc.get());
    EXPECT_EQ(surround.mcIndex, 0);
    // These are the words the code writes for a six-channel group of mode 5 and layout 4.
    const int block[] = {7985, 4, 0, 8191};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_mc->block(0)[i], block[i]) << i;
    EXPECT_EQ(m_mc->nextInputChannel(), 6);
    EXPECT_EQ(controller().inputChannels().size(), 6u);

    TestGroup stereo(2, true);
    stereo.layout = 1;
    TestCorrelator stereoAnalyser(&stereo);
    EXPECT_EQ(setUp(stereoAnalyser), 1);
    EXPECT_EQ(m_mc->block(1)[0], 8017);
    EXPECT_EQ(m_mc->block(1)[1], 1);
    // The second group's first input is channel 6, the next free one after the surround group's
    // six.
    EXPECT_EQ(m_mc->block(1)[2], 6);
    // With two groups placed no further group fits, which the third set-up below confirms.
    EXPECT_FALSE(m_mc->isSsaMcPossible());

    TestGroup third(2, true);
    TestCorrelator refused(&third);
    EXPECT_EQ(setUp(refused), -1);
    EXPECT_EQ(m_output, "McDsp::setup: only 2 groups available\n");
    EXPECT_EQ(refused.mc, nullptr);
    EXPECT_EQ(third.mcIndex, -1);
}

TEST_F(McDspTest, ChannelsBeyondTheInputsAreRefused)
{
    TestGroup eight(8, false);
    TestCorrelator first(&eight);
    EXPECT_EQ(setUp(first), 0);
    TestGroup nine(9, false);
    TestCorrelator second(&nine);
    // Eight inputs are taken, so the nine-channel group would need 8 + 9 = 17 channels. The
    // warning names that count and routes nothing.
    EXPECT_EQ(setUp(second), -1);
    EXPECT_EQ(m_output, "warning: McDsp::setupSsaMc: not enough channels: 17\n");
    EXPECT_EQ(controller().inputChannels().size(), 8u); // none routed
    EXPECT_EQ(m_mc->groupCount(), 1);
    EXPECT_TRUE(m_mc->isSsaMcPossible());

    // Without a channel mode the inputs are routed but not taken.
    TestGroup noMode(2, false);
    noMode.modeType = -1;
    TestCorrelator third(&noMode);
    EXPECT_EQ(setUp(third), -1);
    EXPECT_EQ(controller().inputChannels().size(), 10u);
    EXPECT_EQ(m_mc->nextInputChannel(), 8);
}

TEST_F(McDspTest, LowpassWordsAtTheWorkedRates)
{
    const struct
    {
        int rate;
        int alpha;
        int beta;
    } rates[] = {{48000, 0x1A769, 0x834ED5}, {44100, 0x1CC56, 0x8398AE}, {96000, 0xD513, 0x81AA27}};
    // Each rate change rewrites block words 6 and 7 of both groups and prints the pair once per
    // group, so the expected text appears twice.
    for (const auto &r : rates) {
        setDspSamplerate(r.rate);
        const std::string out = captureStdout([&] { m_mc->onSamplerateChange(); });
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(m_mc->block(k)[6], r.alpha) << r.rate;
            EXPECT_EQ(m_mc->block(k)[7], r.beta) << r.rate;
        }
        char line[64];
        std::snprintf(line, sizeof line, "Alpha   = %06x\nBeta    = %06x\n", r.alpha, r.beta);
        EXPECT_EQ(out, std::string(line) + line);
    }
    // Back at 48 kHz, block word 5 is written to the chip: the last writes for commands 0 and 1
    // carry ten words each, and command 1's word 5 equals that block word.
    setDspSamplerate(48000);
    captureStdout([&] { m_mc->onSamplerateChange(); });
    EXPECT_EQ(m_mc->block(0)[4], 274);
    EXPECT_EQ(m_mc->block(0)[5], 0x800226);
    EXPECT_EQ(lastWrite(0).size(), 10u);
    EXPECT_EQ(lastWrite(1).size(), 10u);
    EXPECT_EQ(lastWrite(1)[5], 0x800226u);
}

// Through the controller with the device's programs: two groups a
// processor, a new processor on the next core, refused when none is left.
TEST_F(McDspTest, ControllerPutsTwoGroupsOnEachProcessor)
{
    StandardDspPrograms programs;
    DspPrograms::install(&programs);
    std::vector<std::unique_ptr<TestGroup>> groups;
    std::vector<std::unique_ptr<TestCorrelator>> correlators;
    std::vector<bool> done;
    // Five six-channel groups are offered one after another. m_output keeps only the last
    // attempt's printout.
    for (int i = 0; i < 5; ++i) {
        groups.push_back(std::make_unique<TestGroup>(6, false));
        groups.back()->modeType = 5;
        correlators.push_back(std::make_unique<TestCorrelator>(groups.back().get()));
        bool result = false;
        m_output = captureStdout(
            [&] { result = controller().setupMulticorrelator(correlators.back().get()); });
        done.push_back(result);
    }
    // The first two groups land on core 0 at indices 0 and 1, the next two on core 1, and the
    // fifth finds no core.
    EXPECT_EQ(done, (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(m_output, "----warning: DspController: no free DSP core\n");
    ASSERT_NE(controller().getDsp(0), nullptr);
    ASSERT_NE(controller().getDsp(1), nullptr);
    // The second correlator is the second group of core 0; the third opens core 1 at index 0.
    EXPECT_EQ(static_cast<Dsp *>(correlators[1]->mc), controller().getDsp(0));
    EXPECT_EQ(correlators[1]->mcIndex, 1);
    EXPECT_EQ(static_cast<Dsp *>(correlators[2]->mc), controller().getDsp(1));
    EXPECT_EQ(correlators[2]->mcIndex, 0);
    EXPECT_EQ(groups[4]->mcIndex, -1);
}

} // namespace
