/*
 * Drives one SplDsp against the simulated SPI link of board 0 and checks the blocks it builds and
 * the commands it writes. The fixture fixes the rate at 48 kHz and the over settings before
 * construction, because the constructor's over block reflects them. It then clears the SPI records
 * so each test sees only its own writes, which commandsWritten and lastWrite read back. Setup
 * calls fill packed parameter words, group blocks and sum blocks, and writeConfig sends them in a
 * fixed order. The demo fixture rebuilds the object with the demo setting on, so getData answers
 * from the shared SplDspSimulation generators.
 */
#include "dspfixture.h"

#include "dsp/dspfpga.h"
#include "dsp/spldsp.h"
#include "dsp/spldspsimulation.h"
#include "dsp/splcoefficients.h"
#include "hardware/mainboard.h"
#include "utility/dspvalueformat.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class SplDspTest : public DspFixture
{
protected:
    void SetUp() override
    {
        DspFixture::SetUp();
        openBoard(0);
        setDspSamplerate(48000);
        globalConfig.OverResolution.value = 16;
        globalConfig.OverSensitivity.setValue(OverSensitivityLevel10db);
        globalConfig.OverSamples.value = 3;
        // The constructor prints, so its output is captured. Clearing the records afterwards keeps
        // any SPI traffic from construction out of the tests.
        captureStdout([&] { m_dsp = std::make_unique<SplDsp>(0, 1); });
        spi().clearRecords();
    }
    void TearDown() override
    {
        // The object is destroyed before the rate goes back to 48 kHz, so a test that changed the
        // rate leaves nothing behind for the next one.
        m_dsp.reset();
        setDspSamplerate(48000);
        DspFixture::TearDown();
    }

    std::vector<int> commandsWritten()
    {
        std::vector<int> commands;
        // Only write requests count, and they stay in send order.
        for (const SimSpiDsp::Record &r : records(SpiDspWriteRequest))
            commands.push_back(r.command);
        return commands;
    }
    SimSpiDsp::Record lastWrite(int command)
    {
        // The last matching write wins, so a command sent twice reports its later data; with no
        // match a default Record comes back.
        SimSpiDsp::Record found;
        for (const SimSpiDsp::Record &r : records(SpiDspWriteRequest))
            if (r.command == command)
                found = r;
        return found;
    }

    std::unique_ptr<SplDsp> m_dsp;
};

TEST_F(SplDspTest, TableAndOverBlockAtConstruction)
{
    EXPECT_EQ(m_dsp->wordsPerFrame(), 239);
    EXPECT_EQ(m_dsp->command(SplDsp::SplRxEbuSamples).offset, 206);
    EXPECT_STREQ(m_dsp->getClassName(), "SplDsp");
    EXPECT_STREQ(m_dsp->getImageName(), "BASISB.PBL");
    const int *over = m_dsp->overBlock();
    // Over samples 3 and a threshold equal to sampleOverThreshold(16, 5) come from the fixture's
    // settings. Words 4 onward start at zero, and input 15's true-peak threshold later lands in
    // word 19.
    EXPECT_EQ(over[0], 3);
    EXPECT_EQ(over[1], 0x721400);
    EXPECT_EQ(over[2], 3);
    EXPECT_EQ(over[3], 1);
    for (int i = 4; i < SplDsp::OverWords; ++i)
        EXPECT_EQ(over[i], 0);
}

TEST_F(SplDspTest, TaskListRowsInTheirOrder)
{
    m_dsp->initTasklist();
    // Row 10 moves ahead of row 5; the other rows keep their index order, each with mode 0.
    const int rows[] = {0, 1, 2, 3, 4, 10, 5, 6, 7, 8, 9, 11};
    ASSERT_EQ(m_dsp->taskList().size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(m_dsp->taskList()[i].command, m_dsp->command(rows[i]).command) << i;
        EXPECT_EQ(m_dsp->taskList()[i].offset, m_dsp->command(rows[i]).offset) << i;
        EXPECT_EQ(m_dsp->taskList()[i].mode, 0);
    }
}

TEST_F(SplDspTest, ChannelFieldsAreOredInAndOutOfRangeChannelsRefused)
{
    // Each setter ORs its value into a packed field. Weighting channel 9 goes to word 1 shifted by
    // 2. Scale channel 16 goes to word 20, and scale channel 39 to word 22 shifted by 14. RMS
    // channel 7 goes to word 25 shifted by 21.
    m_dsp->setupWeightingFilter(3, 0);
    m_dsp->setupWeightingFilter(2, 9);
    m_dsp->setupScale(1, 39);
    m_dsp->setupScale(3, 16);
    m_dsp->setupRmsTcSpl(7, 7);
    m_dsp->setupRmsTcSsa(5, 15);
    const int *p = m_dsp->parameterBlock();
    EXPECT_EQ(p[0], 3);
    EXPECT_EQ(p[1], 2 << 2);
    EXPECT_EQ(p[22], 1 << 14);
    EXPECT_EQ(p[20], 3);
    EXPECT_EQ(p[25], 7 << 21);
    EXPECT_EQ(p[28], 5 << 21);

    // Each out-of-range channel prints a warning naming the setter and the channel, and changes no
    // word.
    const std::string out = captureStdout([&] {
        m_dsp->setupWeightingFilter(1, 16);
        m_dsp->setupScale(1, 40);
        m_dsp->setupRmsTcSpl(1, 16);
        m_dsp->setupRmsTcSsa(1, -1);
    });
    EXPECT_EQ(out, "warning: SplDsp::setupWeightingFilter: wrong channel: 16\n"
                   "warning: SplDsp::setupScale: wrong channel: 40\n"
                   "warning: SplDsp::setupRmsTcSpl: wrong channel: 16\n"
                   "warning: SplDsp::setupRmsTcSsa: wrong channel: -1\n");
    // Nothing written, not even the word after the fields.
    EXPECT_EQ(p[2], 0);
    EXPECT_EQ(p[23], 0);
    EXPECT_EQ(p[29], 0);
    // The true-peak thresholds stop at input 15, inside the over block.
    captureStdout([&] { m_dsp->setTruepeakOverThreshold(16, 5); });
    // Index 15 stores its threshold in over word 19, four past the block's start; index 16 is
    // refused with a warning.
    m_dsp->setTruepeakOverThreshold(15, 5);
    EXPECT_EQ(m_dsp->overBlock()[19], 5);
}

TEST_F(SplDspTest, MonoSumGroupsCountBeforeTheirWordsAreTested)
{
    // Ten groups of 19 channels: 220 words.
    for (int i = 0; i < 10; ++i) {
        int *g = m_dsp->addSurround2MonoGroup(19);
        ASSERT_NE(g, nullptr) << i;
        // Each group takes 22 words, its 19 channels and three more, after the block's first word,
        // so group i begins at 1 + 22i.
        EXPECT_EQ(g, m_dsp->monoSumBlock() + 1 + 22 * i);
    }
    EXPECT_FALSE(m_dsp->isSplSumPossible(16));
    EXPECT_EQ(m_dsp->addSurround2MonoGroup(0), nullptr);
    EXPECT_EQ(m_dsp->monoSumGroupCount(), 11); // counted although it did not fit
    for (int i = 0; i < 20; ++i)
        m_dsp->addSurround2MonoGroup(0);
    // The count stops at 20, however many more groups are asked for.
    EXPECT_EQ(m_dsp->monoSumGroupCount(), 20);
}

TEST_F(SplDspTest, LeqDialnormGroupsCountOnlyWhenTheyFit)
{
    EXPECT_TRUE(m_dsp->isDialnormPossible());
    // Each group of 30 channels takes 33 words, so three groups fill 99 and a fourth does not fit.
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(m_dsp->addLeqDianormGroup(30), nullptr) << i;
    EXPECT_FALSE(m_dsp->isDialnormPossible()); // 99 words used
    EXPECT_EQ(m_dsp->addLeqDianormGroup(30), nullptr);
    // A negative channel count is refused too, and unlike mono-sum groups, refused dialnorm groups
    // are not counted.
    EXPECT_EQ(m_dsp->addLeqDianormGroup(-1), nullptr);
    EXPECT_EQ(m_dsp->leqDialnormGroupCount(), 3);

    std::unique_ptr<SplDsp> fresh;
    captureStdout([&] { fresh = std::make_unique<SplDsp>(0, 1); });
    for (int i = 0; i < 10; ++i)
        ASSERT_NE(fresh->addLeqDianormGroup(0), nullptr) << i;
    EXPECT_FALSE(fresh->isDialnormPossible());
    EXPECT_EQ(fresh->addLeqDianormGroup(0), nullptr);
    EXPECT_EQ(fresh->leqDialnormGroupCount(), 10);
}

TEST_F(SplDspTest, LoudnessSumsHoldEightEntries)
{
    EXPECT_TRUE(m_dsp->addLoudnessSum(16, 17, 3));
    EXPECT_TRUE(m_dsp->addLoudnessSum(18, 19, 0));
    const int *sums = m_dsp->loudnessSumBlock();
    const int first[] = {17, 16, 17, 60, 0, 17, 18, 19, 200, 0};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(sums[i], first[i]) << i;
    for (int i = 2; i < 8; ++i)
        EXPECT_TRUE(m_dsp->addLoudnessSum(20, 21, 3));
    EXPECT_FALSE(m_dsp->isLoudnessSumPossible(20));
    // A ninth sum is refused with a printed message, and leaves both word 40 and the count
    // unchanged.
    captureStdout([&] { EXPECT_FALSE(m_dsp->addLoudnessSum(20, 21, 3)); });
    EXPECT_EQ(sums[40], 0);
    EXPECT_EQ(m_dsp->loudnessSumCount(), 8);
}

TEST_F(SplDspTest, DialnormResetGoesOutOnce)
{
    m_dsp->addLeqDianormGroup(2);
    m_dsp->addLeqDianormGroup(2);
    m_dsp->setLeqDialnormControl(0, 0x101);
    m_dsp->setLeqDialnormControl(1, 0x101);
    // The update prints the group's new control, then all four control slots, including the two no
    // group uses.
    const std::string out = captureStdout([&] { m_dsp->updateLeqDialnormSettings(1, 0x103); });
    EXPECT_EQ(out, "leqDialnormGroupIndex = 1   control = 103\n"
                   "m_leqDialnormControl [0] =101\n"
                   "m_leqDialnormControl [1] =103\n"
                   "m_leqDialnormControl [2] =0\n"
                   "m_leqDialnormControl [3] =0\n");
    captureStdout([&] { m_dsp->updateLeqDialnormSettings(0, 3); });
    const auto sends = records(SpiDspWriteRequest);
    ASSERT_EQ(sends.size(), 2u);
    // Each update sends the whole 10-word control block under command 18.
    EXPECT_EQ(sends[0].command, 18);
    EXPECT_EQ(sends[0].words, 10);
    EXPECT_EQ(sends[0].data[1], 0x103u);
    // The second send carries group 0's new 3 and group 1's control with bit 0x100 cleared, so
    // that bit reaches the processor in one send only.
    EXPECT_EQ(sends[1].data[0], 3u);
    EXPECT_EQ(sends[1].data[1], 3u); // bit 8 cleared after its send

    const std::string refused = captureStdout([&] { m_dsp->updateLeqDialnormSettings(10, 3); });
    // Group 10 is out of range: it gets a warning and no third send.
    EXPECT_NE(refused.find("wrong group: 10"), std::string::npos);
    EXPECT_EQ(records(SpiDspWriteRequest).size(), 2u);
}

TEST_F(SplDspTest, WriteConfigSendsEveryBlockInOrder)
{
    m_dsp->findOrAddScale("Loud", "test");
    // Adding a filter already in the list returns its existing position, so K-weighting keeps 0
    // and A-weighting gets 1.
    EXPECT_EQ(m_dsp->addWeightingFilter(WeightingFilters::KWeighting), 0);
    EXPECT_EQ(m_dsp->addWeightingFilter(WeightingFilters::AWeighting), 1);
    EXPECT_EQ(m_dsp->addWeightingFilter(WeightingFilters::KWeighting), 0);
    m_dsp->addLeqDianormGroup(2);
    m_dsp->setLeqDialnormControl(0, 0x101);
    const std::string out = captureStdout([&] { m_dsp->writeConfig(); });
    EXPECT_NE(out.find("DialnormControl\nNr 0  0x00000101\n"), std::string::npos) << out;
    // Standard mainboard: the ADC corrections go last.
    const std::vector<int> expected = {2, 8, 9, 7, 14, 12, 17, 18, 19, 1, 20, 23};
    // Filters go out under their list positions' commands, 8 and 9, between commands 2 and 7.
    EXPECT_EQ(commandsWritten(), expected);

    const SimSpiDsp::Record itu = lastWrite(8);
    // Position 0 carries the computed 14-word K-weighting block for 48 kHz. Position 1 carries the
    // stored A-weighting table that covers 46000 to 70000 Hz.
    ASSERT_EQ(itu.words, 14);
    EXPECT_EQ(itu.data[3], 0xFFC00016u);
    EXPECT_EQ(itu.data[13], 0x1F0000u);
    const SimSpiDsp::Record a = lastWrite(9);
    ASSERT_EQ(a.words, 14);
    EXPECT_EQ(a.data[3], 0x29A85Cu);
    const SimSpiDsp::Record parameters = lastWrite(7);
    ASSERT_EQ(parameters.words, 198);
    EXPECT_EQ(parameters.data[197], 1u);
    EXPECT_EQ(lastWrite(14).words, 77);
    EXPECT_EQ(lastWrite(12).words, 221);
    EXPECT_EQ(lastWrite(17).words, 101);
    EXPECT_EQ(lastWrite(17).data[0], 1u);
    EXPECT_EQ(lastWrite(19).words, 41);
    EXPECT_EQ(lastWrite(1).words, 20);
    EXPECT_EQ(lastWrite(20).words, 33);
    EXPECT_EQ(lastWrite(20).data[32], 1u);
    EXPECT_EQ(lastWrite(23).words, 2);
}

TEST_F(SplDspTest, AdcCorrectionsOnlyOnTheStandardMainboard)
{
    const int saved = mainboardType;
    // Any other mainboard skips command 23. The global is restored right after writeConfig, so a
    // failing expectation cannot leave it changed for later tests.
    mainboardType = 7;
    captureStdout([&] { m_dsp->writeConfig(); });
    mainboardType = saved;
    EXPECT_FALSE(commandsWritten().empty());
    for (int command : commandsWritten())
        EXPECT_NE(command, 23);
}

TEST_F(SplDspTest, SampleRateChangeRecomputesAveragingAndWindows)
{
    setDspSamplerate(44100);
    // The rate change recomputes the averaging words into parameter words 2 onward and sends
    // command 7 with them.
    captureStdout([&] { m_dsp->onSamplerateChange(); });
    const SplCoefficients::RmsAveragingBlock at44 = SplCoefficients::rmsAveraging(44100);
    for (int i = 0; i < SplCoefficients::RmsAveragingWords; ++i)
        EXPECT_EQ(m_dsp->parameterBlock()[2 + i], at44[i]) << i;
    EXPECT_EQ(lastWrite(7).data[2], uint32_t(at44[0]));

    setDspSamplerate(48000);
    m_dsp->setMomentaryWindow(3, 400);
    // Window entry 3 takes words 6 and 7: 400 ms at 48 kHz gives last block 149 and step 55924, as
    // in the coefficient test.
    EXPECT_EQ(m_dsp->momentaryWindowBlock()[6], 149);
    EXPECT_EQ(m_dsp->momentaryWindowBlock()[7], 55924);
}

class SplDspDemoTest : public SplDspTest
{
protected:
    void SetUp() override
    {
        SplDspTest::SetUp();
        // Demo is set after the base fixture built its object, so a second SplDsp is made with the
        // setting on.
        globalConfig.Demo.value = true;
        captureStdout([&] { m_dsp = std::make_unique<SplDsp>(0, 1); });
    }
};

TEST_F(SplDspDemoTest, DemoRowsAnswerFromTheGenerators)
{
    ASSERT_TRUE(dspDemoDataMode);
    for (int index = 0; index < 32; ++index) {
        // The demo over row answers 1 at indices 1, 7, 13 and so on, the EBU-samples row answers 1
        // at 0, 6, 12, and Data1 answers 0 at every index.
        EXPECT_EQ(m_dsp->getData(SplDsp::SplRxSplOver, index), index % 6 == 1 ? 1 : 0) << index;
        if (index % 6 == 0) {
            EXPECT_EQ(m_dsp->getData(SplDsp::SplRxEbuSamples, index), 1) << index;
        }
        EXPECT_EQ(m_dsp->getData(SplDsp::SplRxData1, index), 0);
    }
    // Levels stay fractions of full scale however long the demo runs.
    for (int frame = 0; frame < 5000; ++frame) {
        m_dsp->update();
        for (int k = 0; k < SplDspSimulation::Generators; ++k) {
            // update runs once per frame, and every generator level must stay within 0..1
            // throughout the 5000 frames.
            const float level = SplDspSimulation::instance().level(k);
            ASSERT_GE(level, 0.0f) << frame;
            ASSERT_LE(level, 1.0f) << frame;
        }
        const int word = m_dsp->getData(SplDsp::SplRxSpl, frame);
        ASSERT_GE(word, 0);
        ASSERT_LE(word, 0xFFFFFF); // full scale: the reciprocal word
    }
}

TEST_F(SplDspDemoTest, QuietLastGeneratorBorrowsTheFirst)
{
    SplDspSimulation &simulation = SplDspSimulation::instance();
    const float saved5 = simulation.level(5), saved0 = simulation.level(0),
                saved3 = simulation.level(3);
    // The simulation is a single shared instance, so the three levels changed here are saved first
    // and restored at the end.
    simulation.setLevel(5, 0.1f);
    simulation.setLevel(0, 0.5f);
    // Generator 5 at 0.1 is quiet, so index 5 reports generator 0's 0.5. True-peak index 11 also
    // maps to generator 5 and reports 0.5 × 1.05.
    EXPECT_EQ(m_dsp->getData(SplDsp::SplRxSpl, 5), linearToDspWord(0.5f));
    EXPECT_EQ(m_dsp->getData(SplDsp::SplRxSplOverTruePeak, 11), linearToDspWord(0.5f * 1.05f));
    // A negative index counts as unsigned: it still picks a generator.
    simulation.setLevel(3, 0.25f);
    // -1 read as unsigned is 4294967295, which leaves 3 modulo 6, so it reads generator 3.
    EXPECT_EQ(m_dsp->getData(SplDsp::SplRxSplNum, -1), linearToDspWord(0.25f));
    simulation.setLevel(5, saved5);
    simulation.setLevel(0, saved0);
    simulation.setLevel(3, saved3);
}

} // namespace
