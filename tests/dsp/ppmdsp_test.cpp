/*
 * Runs the peak-meter program against the simulated board that DspFixture provides. Each test
 * builds a PpmDsp after opening board 0 and drives it through group and meter setup, sample-rate
 * changes, gain presets, downmix and configuration writes. It then checks the words the program
 * holds, or the SPI and FPGA records it left behind. A group is always set up before any meter
 * that uses it. Stdout is captured around calls that print, and some tests match that text
 * exactly, so changing a printed message breaks them.
 */
#include "dspfixture.h"

#include "dsp/dspinputchannel.h"
#include "dsp/dspoutputdata.h"
#include "dsp/ppmdsp.h"
#include "hardware/mainboard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PpmDspTest : public DspFixture
{
protected:
    // Board 0 is opened before the processor is built, and the text printed during construction is
    // captured rather than left in the test log.
    void SetUp() override
    {
        DspFixture::SetUp();
        openBoard(0);
        captureStdout([this] { m_ppm = std::make_unique<PpmDsp>(0, 0); });
    }
    void TearDown() override
    {
        // The processor is released before the fixture's own teardown runs, so it is destroyed
        // while the fixture state it was built against still exists.
        m_ppm.reset();
        DspFixture::TearDown();
    }
    void setUpGroup(TestGroup &group)
    {
        // The fatal assertion sits inside the lambda, so a failure only returns from the lambda.
        // Google Test still records the failure, and the test body carries on.
        captureStdout([&] { ASSERT_TRUE(m_ppm->setupAudioGroup(&group)); });
    }
    bool setUpMeter(TestMeter &meter)
    {
        bool result = false;
        // The captured text is kept in m_output so a test can search it after the call, for
        // example for the true-peak correction message.
        m_output = captureStdout([&] { result = m_ppm->setupProgramMeter(&meter); });
        return result;
    }
    // The words of the last write of a command.
    std::vector<uint32_t> lastWrite(int command)
    {
        // Scans every SPI record in order and keeps the data of the last plain or running write to
        // the command, so a later write replaces an earlier one. An empty vector means the command
        // was never written, which several tests rely on.
        std::vector<uint32_t> words;
        for (const SimSpiDsp::Record &record : spi().records())
            if ((record.request == SpiDspWriteRequest || record.request == SpiDspWriteRunningRequest)
                && record.command == command)
                words = record.data;
        return words;
    }
    // The field of a channel in the 3-bit integration-time words.
    int integrationIndex(int channel) const
    {
        // Fields are packed eight to a word from parameter 14, three bits each. For example,
        // channel 17 reads word 14 + 17/8 = 16, shifted right by 3 × (17 % 8) = 3 and masked to
        // 0..7.
        return (m_ppm->parameters()[14 + channel / 8] >> (3 * (channel % 8))) & 7;
    }

    std::unique_ptr<PpmDsp> m_ppm;
    // Stdout of the most recent setUpMeter call.
    std::string m_output;
};

TEST_F(PpmDspTest, TableAndTaskList)
{
    // The frame size and the offsets of commands 3 and 11 pin the layout of the data buffer. A
    // later test uses the offset of command 4 to plant a measured level.
    EXPECT_EQ(m_ppm->wordsPerFrame(), 233);
    EXPECT_EQ(m_ppm->command(3).offset, 26);
    EXPECT_EQ(m_ppm->command(11).offset, 226);
    EXPECT_STREQ(m_ppm->getImageName(), "BASISA.PBL");
    m_ppm->initTasklist();
    const auto lists = records(SpiStartTaskListRequest);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].entryCount, 11);
    // Each task-list entry takes six words. The test collects word 2 and word 5 of every entry,
    // which the expected list pairs as command and mode.
    std::vector<uint32_t> commandsAndModes;
    for (int i = 0; i < lists[0].entryCount; ++i) {
        commandsAndModes.push_back(lists[0].data[6 * i + 2]);
        commandsAndModes.push_back(lists[0].data[6 * i + 5]);
    }
    EXPECT_EQ(commandsAndModes, (std::vector<uint32_t>{1, 0, 0, 0, 3, 1, 4, 1, 5, 0, 6, 0, 7, 0,
                                                       16, 1, 19, 0, 12, 0, 22, 0}));
}

TEST_F(PpmDspTest, SamplerateCoefficients)
{
    TestGroup group;
    setUpGroup(group);
    TestMeter meter(&group);
    meter.spot = true;
    ASSERT_TRUE(setUpMeter(meter));
    // The spot meter gives the group a correlator, so setupPpmCorr fills block words 19 and 20.
    // They equal the gain and pole words FirstOrderLowpass yields for a 0.5 Hz low-pass at 48 kHz
    // in rtacoefficients_test.
    m_ppm->recalcSamplerateConfig();
    m_ppm->setupPpmCorr();
    const int *p = m_ppm->parameters();
    EXPECT_EQ(p[0], 0x7FF546);
    EXPECT_EQ(p[1], 0x801572);
    EXPECT_EQ(m_ppm->correlatorBlock()[19], 274);
    EXPECT_EQ(m_ppm->correlatorBlock()[20], 0x800227);
    // IntegrationTime1 at 48 kHz: class 1.
    EXPECT_EQ(p[19], int(0.86906564f * 8388607.0f));
    EXPECT_EQ(p[18], int(0.99988f * 8388607.0f));

    // The parameters only follow the new rate once recalcSamplerateConfig runs again. At 96 kHz
    // the same time constant gives a coefficient closer to 1.
    setDspSamplerate(96000);
    m_ppm->recalcSamplerateConfig();
    EXPECT_EQ(p[19], int(0.93206286f * 8388607.0f));
    // The meter's channel slots come from the instrument, by its output index.
    EXPECT_EQ(p[34 + 4 * 1], 0x101);
    EXPECT_EQ(p[34 + 4 * 1 + 2], 0x301);
    EXPECT_EQ(p[34 + 4 * 1 + 3], 0);
}

TEST_F(PpmDspTest, GroupThatDoesNotFitIsRefused)
{
    // The first group takes channels 0 to 7 and the second asks for 10 more. The 18 in the warning
    // is the total the two would need, 8 + 10.
    TestGroup first(8, false);
    TestGroup second(10, false);
    setUpGroup(first);
    bool result = true;
    EXPECT_EQ(captureStdout([&] { result = m_ppm->setupAudioGroup(&second); }),
              "----warning: PpmDsp::setupAudioGroup: not enough channels: 18\n");
    EXPECT_FALSE(result);
    // A refused group keeps no inputs and the earlier group is untouched: its last input still
    // maps channel 7 to source 39.
    EXPECT_TRUE(second.inputs.isEmpty());
    EXPECT_EQ(first.inputs.size(), 8);
    EXPECT_EQ(first.inputs[7]->channel(), 7);
    EXPECT_EQ(first.inputs[7]->source(), 39);
    // With eight channels in use, a program meter of eight more channels still fits, but one of
    // nine does not.
    EXPECT_TRUE(m_ppm->isProgramMeterPossible(8));
    EXPECT_FALSE(m_ppm->isProgramMeterPossible(9));
}

TEST_F(PpmDspTest, CorrelatorsAreRegisteredOncePerPair)
{
    // Without any meter, the correlator block reports no entry.
    m_ppm->setupPpmCorr();
    EXPECT_EQ(m_ppm->correlatorBlock()[0], 0);
    EXPECT_EQ(m_ppm->correlatorBlock()[1], 0);

    TestGroup group;
    setUpGroup(group);
    TestMeter first(&group);
    TestMeter second(&group);
    first.spot = second.spot = true;
    ASSERT_TRUE(setUpMeter(first));
    ASSERT_TRUE(setUpMeter(second));
    // Two meters on the same group share correlator 0, and block word 0 still reads 1 afterwards.
    // A pair is therefore registered once however many meters use it.
    EXPECT_EQ(first.correlator, 0);
    EXPECT_EQ(second.correlator, 0);
    m_ppm->setupPpmCorr();
    const int *block = m_ppm->correlatorBlock();
    EXPECT_EQ(block[0], 1);
    EXPECT_EQ(block[1], 1);
    EXPECT_EQ(block[2], 0);
    EXPECT_EQ(block[3], 1);
    EXPECT_EQ(block[18], 256);
}

TEST_F(PpmDspTest, ScalesIntegrationTimesAndHighpassOfTheMeter)
{
    TestGroup group;
    setUpGroup(group);
    TestMeter meter(&group, "Loud");
    meter.time = 3;
    meter.dc = 3; // 20 Hz: code 4
    ASSERT_TRUE(setUpMeter(meter));
    EXPECT_EQ(m_ppm->scaleNames(), QStringList{"Loud"});
    EXPECT_EQ(m_ppm->integrationTimes(), QList<int>{3});
    // Both meter channels carry integration field 0, while channel 2, which no meter uses, reads
    // 7. Highpass code 4 lands in the two lowest 3-bit fields of parameter 8.
    EXPECT_EQ(integrationIndex(0), 0);
    EXPECT_EQ(integrationIndex(1), 0);
    EXPECT_EQ(integrationIndex(2), 7);
    EXPECT_EQ(m_ppm->parameters()[8] & 0x3F, 4 | (4 << 3));
    EXPECT_EQ(m_ppm->parameters()[162], 1);
    // The meter receives two outputs whose owner is the meter, plus a back-link to the processor.
    EXPECT_EQ(meter.outputs.size(), 2);
    EXPECT_EQ(static_cast<DspOutputData *>(meter.outputs[1])->owner(), &meter);
    EXPECT_EQ(meter.ppm, m_ppm.get());
}

TEST_F(PpmDspTest, VuAndTruePeakScalesChooseTheirIntegration)
{
    TestGroup stereo;
    setUpGroup(stereo);
    TestMeter vu(&stereo);
    vu.vu = true;
    vu.time = 1;
    ASSERT_TRUE(setUpMeter(vu));
    // A VU meter with time 1 records integration time 5 in the list rather than its own setting.
    EXPECT_EQ(m_ppm->integrationTimes(), QList<int>{5});

    // This analogue stereo group lands on channels 2 and 3, and its level reference and
    // calibration feed the true-peak correction worked out below.
    TestGroup analogue(2, true);
    analogue.digital = false;
    analogue.db0dbfs = 18.0f;
    analogue.calibration = 40;
    setUpGroup(analogue);
    TestMeter truePeak(&analogue, "TruePeak");
    ASSERT_TRUE(setUpMeter(truePeak));
    // The true-peak meter sets its channels' fields to 6 and adds no entry to the integration-time
    // list, which still holds only the VU's 5.
    EXPECT_EQ(integrationIndex(2), 6);
    EXPECT_EQ(integrationIndex(3), 6);
    EXPECT_EQ(m_ppm->integrationTimes(), QList<int>{5});
    // x = (24 - 18) + (40 / -10 + 6) = 8 dB in Q21.
    const int expected = int(float(std::pow(10.0, 8.0 / 20.0)) * 2097152.0f);
    EXPECT_EQ(m_ppm->truePeakCorrections()[2], expected);
    EXPECT_NE(m_output.find("m_tpCorrection"), std::string::npos);
    // Channel 0 of the digital group keeps unity, since 0x200000 is 1.0 in Q21.
    EXPECT_EQ(m_ppm->truePeakCorrections()[0], 0x200000);
}

TEST_F(PpmDspTest, FifthScaleIsRefused)
{
    // One single-channel group is set up five times. Only the first four distinct scale names, A
    // to D, are then accepted for meters.
    TestGroup group(1, false);
    captureStdout([&] {
        for (int i = 0; i < 5; ++i)
            m_ppm->setupAudioGroup(&group);
    });
    const char *names[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 4; ++i) {
        TestMeter meter(&group, names[i]);
        EXPECT_TRUE(setUpMeter(meter));
    }
    TestMeter fifth(&group, names[4]);
    // The fifth name is refused, and the list of scale names stays at four.
    EXPECT_FALSE(setUpMeter(fifth));
    EXPECT_EQ(m_ppm->scaleNames().size(), 4);
}

TEST_F(PpmDspTest, MovingCoilGetsSumAndDifferenceChannels)
{
    // A pair reserved: internal channels from 16 on.
    TestGroup reserving;
    captureStdout([&] { controller().setupAudioGroup(&reserving); });
    // A group set up through the controller first moves the next free internal channel to 16,
    // which the moving-coil meter below then takes.
    ASSERT_EQ(controller().nextInternalChannel(), 16);
    TestGroup group;
    setUpGroup(group);
    TestMeter meter(&group);
    meter.movingCoil = true;
    ASSERT_TRUE(setUpMeter(meter));
    // The sum/difference block records one entry, from group input 0 into internal channel 16. The
    // meter keeps that channel, and a fourth output appears at index 17, the following internal
    // channel. Its integration field is read from word 16, bits 3 to 5.
    const int *mix = m_ppm->sumDiffBlock();
    EXPECT_EQ(mix[0], 1);
    EXPECT_EQ(mix[1], 0);  // first input of the group
    EXPECT_EQ(mix[2], 16); // first internal channel
    EXPECT_EQ(mix[3], 0x111);
    EXPECT_EQ(meter.mixChannel, 16);
    ASSERT_EQ(m_ppm->outputData().size(), 4);
    EXPECT_EQ(m_ppm->outputData()[3]->index(), 17);
    EXPECT_EQ(integrationIndex(17), 0);
}

TEST_F(PpmDspTest, GainsOfTheMeterInputs)
{
    TestGroup group;
    setUpGroup(group);
    QList<OutputData *> outputs = group.outputs;
    outputs.append(new DspOutputData(m_ppm.get(), 3, 4, 20, 0, nullptr)); // internal
    // With the key held, 10 dB on the group's inputs gives 10^(10/20) × 65536 ≈ 207243 in the
    // first two words. The third word stays at 0x10000, which is unity. Releasing the key puts the
    // first input back to unity.
    m_ppm->setGain(true, 10.0f, outputs);
    EXPECT_EQ(lastWrite(12)[0], 207243u);
    EXPECT_EQ(lastWrite(12)[1], 207243u);
    EXPECT_EQ(lastWrite(12)[2], 0x10000u);
    m_ppm->setGain(false, 10.0f, outputs);
    EXPECT_EQ(lastWrite(12)[0], 0x10000u);
}

TEST_F(PpmDspTest, AnalogueToSpdifTestPresetTogglesEverySecondPress)
{
    // With the analogue-to-S/PDIF preset, a press toggles the S/PDIF output on every second press
    // instead of writing gains. Four presses therefore print one ON and one OFF, and command 12 is
    // never written.
    m_configuration.analogSpdif = true;
    TestGroup group;
    setUpGroup(group);
    std::string out;
    for (int press = 0; press < 4; ++press)
        out += captureStdout([&] { m_ppm->setGain(true, 0.0f, group.outputs); });
    EXPECT_EQ(out, "SPDIF out ON\nSPDIF out OFF\n");
    EXPECT_TRUE(lastWrite(12).empty());
}

TEST_F(PpmDspTest, CalibrationTestPresetStoresTheMeasuredLevels)
{
    m_configuration.calibration = true;
    TestGroup group;
    setUpGroup(group);
    // A measured level of -12.5 dB is planted in word 1 of command 4's block. The preset prints it
    // in tenths, -125, and stores it with ADC index 1 in the settings, writing no gains.
    m_ppm->dataBuffer()[m_ppm->command(4).offset + 1] = dbToDspWord(-12.5f);
    const std::string out = captureStdout([&] { m_ppm->setGain(false, 0.0f, group.outputs); });
    EXPECT_NE(out.find("numericValue: -125."), std::string::npos);
    EXPECT_EQ(m_settings.m_lastAdcIndex, 1);
    EXPECT_NEAR(m_settings.m_lastAdcValue, -125.0f, 0.1f);
    EXPECT_TRUE(lastWrite(12).empty());
}

TEST_F(PpmDspTest, AuxInTestPresetSwitchesTheAuxiliaryOutputs)
{
    // Two presses switch the auxiliary outputs on once, adding FPGA routes 16 to 0 and 17 to 0,
    // with writeRouting as the last FPGA call.
    m_configuration.auxIn = true;
    TestGroup group;
    setUpGroup(group);
    std::string out;
    for (int press = 0; press < 2; ++press)
        out += captureStdout([&] { m_ppm->setGain(true, 10.0f, group.outputs); });
    EXPECT_EQ(out, "AuxIn out ON\n");
    const std::vector<std::pair<int, int>> routes = {{16, 0}, {17, 0}};
    EXPECT_EQ(m_fpga.routes, routes);
    EXPECT_EQ(m_fpga.log.back(), "writeRouting");
    // Without the key held on, the inputs keep unity gain.
    m_ppm->setGain(false, 10.0f, group.outputs);
    EXPECT_EQ(lastWrite(12)[0], 0x10000u);
    // Two further presses leave route 17 to 33 as the last entry.
    for (int press = 0; press < 2; ++press)
        captureStdout([&] { m_ppm->setGain(true, 10.0f, group.outputs); });
    EXPECT_EQ(m_fpga.routes.back(), std::make_pair(17, 33));
}

TEST_F(PpmDspTest, DownmixOnlyOnTheSdiMainboard)
{
    TestGroup group;
    // On the default mainboard, the downmix stays empty and command 15 is never written.
    m_ppm->setupDownmix(&group, -10.0f, -13.5f);
    m_ppm->writeDownmix();
    EXPECT_EQ(m_ppm->downmix()[0], 0);
    EXPECT_TRUE(lastWrite(15).empty());

    // Mainboard type 7 enables the downmix. A two-channel group then sends its first channel to
    // the left and its second to the right at 0x100000, which is unity in Q20.
    mainboardType = 7;
    m_ppm->setupDownmix(&group, 0.0f, -999.0f);
    m_ppm->writeDownmix();
    const std::vector<uint32_t> words = lastWrite(15);
    ASSERT_EQ(words.size(), 20u);
    EXPECT_EQ(words[0], 1u);
    EXPECT_EQ(words[1], 0x100000u);
    EXPECT_EQ(words[2], 0u);
    EXPECT_EQ(words[3], 16u);
    EXPECT_EQ(words[4], 0x100000u); // first channel to the left
    EXPECT_EQ(words[7], 0x100000u); // second channel to the right

    // Gains run two words per input from word 4, left then right. R at -6 dB therefore lands in
    // word 7 as 10^(-0.3) × 2^20, and C at minus infinity gives 0 in words 8 and 9.
    TestGroup surround(3, false);
    surround.downmix = true;
    surround.labels = QStringList{"L", "R", "C"};
    surround.weightings = {0.0f, -6.0f, -INFINITY};
    m_ppm->setupDownmix(&surround, 0.0f, 0.0f);
    EXPECT_EQ(m_ppm->downmix()[4], 0x100000);
    EXPECT_EQ(m_ppm->downmix()[7], int(float(std::pow(10.0, -0.3)) * 1048576.0f));
    EXPECT_EQ(m_ppm->downmix()[8], 0);
    EXPECT_EQ(m_ppm->downmix()[9], 0);
}

TEST_F(PpmDspTest, WriteConfigSendsTheBlocksInOrder)
{
    // With LTC on and one scale name, writeConfig sends its blocks in this fixed command order.
    // Command 6 carries 163 words and command 8 carries 77.
    m_configuration.ltc = true;
    m_ppm->appendScaleName("Dig60");
    captureStdout([this] { m_ppm->writeConfig(); });
    std::vector<int> commands;
    for (const SimSpiDsp::Record &record : records(SpiDspWriteRequest))
        commands.push_back(record.command);
    EXPECT_EQ(commands, (std::vector<int>{0, 2, 6, 7, 8, 10, 11, 14, 24}));
    EXPECT_EQ(lastWrite(6).size(), 163u);
    EXPECT_EQ(lastWrite(8).size(), 77u);
    EXPECT_EQ(lastWrite(14), (std::vector<uint32_t>{1, 8}));
    EXPECT_EQ(lastWrite(7), (std::vector<uint32_t>{2, 0}));
    EXPECT_EQ(lastWrite(6)[8], 0x249249u);
    EXPECT_EQ(lastWrite(6)[14], 0xFFFFFFu);
}

TEST_F(PpmDspTest, RoutingOfTheTimecodeAndMonitoringSignals)
{
    // Timecode and monitoring each add two FPGA routes, recorded in the order listed.
    m_configuration.timecode = true;
    m_configuration.monitoring = true;
    m_ppm->setupRouting();
    const std::vector<std::pair<int, int>> routes = {{68, 0}, {84, 1}, {0, 75}, {1, 91}};
    EXPECT_EQ(m_fpga.routes, routes);
}

TEST_F(PpmDspTest, DemoGenerator)
{
    // The demo mode is a global flag that replaces DSP data with generated values. It outlives the
    // test, so it is cleared at the end.
    dspDemoDataMode = true;
    // Indices on both sides of zero are checked: -5 must read like 1, 7 and 13, while -1 reads 0
    // like 0, 2 and 6.
    for (int index : {1, 7, 13, -5})
        EXPECT_EQ(m_ppm->getData(7, index), 1) << index;
    for (int index : {0, 2, 6, -1})
        EXPECT_EQ(m_ppm->getData(7, index), 0) << index;
    EXPECT_EQ(m_ppm->getData(3, 0), 0xFFFFFF); // level 1.0 at start

    // The numeric row holds its highest value for 60 reads.
    const int held = m_ppm->getData(4, 0);
    for (int i = 0; i < 20; ++i)
        m_ppm->update();
    for (int read = 1; read < 60; ++read)
        EXPECT_EQ(m_ppm->getData(4, 0), held) << read;

    // Over 5000 updates, every generator level must stay within 0 to 1.
    for (int step = 0; step < 5000; ++step) {
        m_ppm->update();
        for (int k = 0; k < PpmDspSimulation::GeneratorCount; ++k) {
            const float level = PpmDspSimulation::instance().level(k);
            ASSERT_GE(level, 0.0f);
            ASSERT_LE(level, 1.0f);
        }
    }
    EXPECT_EQ(m_ppm->getData(11, 3), 0);
    dspDemoDataMode = false;
}

} // namespace
