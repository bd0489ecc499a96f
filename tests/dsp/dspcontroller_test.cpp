/*
 * Tests DspController, which assigns processor programs to the two cores of the simulated board
 * for audio groups and instruments. It boots those programs over the SPI link, routes channels
 * through the FPGA double and fetches frames from the running task lists. Calls go in a fixed
 * order: startConfig, the setup calls, bootDSPs, then fetchTaskListData. The doubles record which
 * programs were created and set up and what the FPGA was told. SetUp writes the boot images and
 * starts a fresh configuration, so each test begins with both cores free.
 */
#include "dspfixture.h"

#include "dsp/dspinputchannel.h"
#include "dsp/outputdata.h"
#include "dsp/ppmdsp.h"
#include "hardware/mainboard.h"
#include "hardware/spilink.h"
#include "platform/simboard/simboard.h"
#include "platform/simboard/simframerate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class DspControllerTest : public DspFixture
{
protected:
    void SetUp() override
    {
        DspFixture::SetUp();
        openBoard(0);
        // Images go into both image folders, so the board kinds used below each find theirs.
        writeImage(appPath("dsp/BASISA.PBL"), 16);
        writeImage(appPath("dsp/TEST.PBL"), 8);
        writeImage(appPath("dsp-sdi/BASISA.PBL"), 16);
        writeImage(appPath("dsp-sdi/TEST.PBL"), 8);
        // Starting the configuration here frees whatever an earlier test left on the cores.
        captureStdout([this] { controller().startConfig(); });
    }
    void TearDown() override
    {
        // Puts back the global settings some tests change, so they cannot leak into the next test.
        globalConfig.AppIsPx8.value = false;
        globalConfig.OutputRouting.setValue(OutputRoutingLoopThrough);
        DspFixture::TearDown();
    }
    // A group with a programme meter set up as the measuring-screen build does.
    void setUpMeterGroup(TestGroup &group, TestMeter &meter)
    {
        captureStdout([&] {
            ASSERT_TRUE(controller().setupAudioGroup(&group));
            ASSERT_TRUE(controller().setupProgramMeter(&meter));
        });
    }
    // As many frame periods of the board's processors.
    void advanceFrames(int frames)
    {
        // The frame rate is read in millihertz from the board's "spi.framerate" setting. One extra
        // clock unit past the start of frame n makes sure n frames have begun when the next fetch
        // runs.
        const int64_t rate = SimFrameRate::millihertz(SimBoard::instance()->config(), "spi.framerate");
        m_now += SimFrameRate::frameStart(frames, rate) + 1;
    }
};

// A group with a programme meter takes both cores: PpmDsp on core 0 and the SPL program on core 1.
// Only the SPL program comes from the program factory.
TEST_F(DspControllerTest, FirstAudioGroupTakesBothCores)
{
    TestGroup group;
    TestMeter meter(&group);
    setUpMeterGroup(group, meter);

    EXPECT_EQ(controller().getDsp(0), controller().currentPpmDsp());
    EXPECT_STREQ(controller().getDsp(0)->getClassName(), "PpmDsp");
    EXPECT_EQ(controller().getDsp(0)->core(), 0);
    EXPECT_EQ(controller().getDsp(1), controller().currentSplDsp());
    EXPECT_EQ(controller().getDsp(1)->core(), 1);
    EXPECT_EQ(m_programs.created, std::vector<DspPrograms::Program>{DspPrograms::SplProgram});
    // The group's channels took internal channels up to 15, so the next free one is 16.
    EXPECT_EQ(controller().nextInternalChannel(), 16);
    EXPECT_FALSE(controller().isNextCorePossible());
    EXPECT_FALSE(controller().isRtaInstrumentPossible());
    EXPECT_FALSE(controller().isOneDspPossible());
    EXPECT_EQ(group.starts, 1);
    EXPECT_EQ(group.spl, controller().currentSplDsp());
    EXPECT_EQ(group.ppm, controller().currentPpmDsp());
    EXPECT_EQ(controller().inputChannels().size(), 2u);
    EXPECT_EQ(meter.ppm, controller().currentPpmDsp());
    EXPECT_EQ(m_programs.setups, std::vector<DspPrograms::Setup>{DspPrograms::SplSetupProgramMeter});

    // A new configuration drops both processors and their channels, and frees the cores again.
    captureStdout([this] { controller().startConfig(); });
    EXPECT_EQ(controller().getDsp(0), nullptr);
    EXPECT_EQ(controller().getDsp(1), nullptr);
    EXPECT_TRUE(controller().inputChannels().empty());
    EXPECT_TRUE(controller().outputData().empty());
    EXPECT_TRUE(controller().isOneDspPossible());
}

// A group with no instruments reserves nothing and creates no program.
TEST_F(DspControllerTest, GroupWithoutInstrumentsReservesNothing)
{
    TestGroup group;
    group.instruments = 0;
    EXPECT_FALSE(controller().setupAudioGroup(&group));
    EXPECT_EQ(controller().getDsp(0), nullptr);
    EXPECT_TRUE(m_programs.created.empty());
}

// A group of a vectorscope alone needs no programme-meter and loudness
// pair: it reserves none, so the scope finds a core of its own, and it still
// forgets the channels of the last configuration, which startConfig freed.
TEST_F(DspControllerTest, AGroupOfAScopeAloneLeavesTheScopeACore)
{
    TestGroup group;
    captureStdout([&] { ASSERT_TRUE(controller().setupAudioGroup(&group)); });
    ASSERT_FALSE(group.inputs.isEmpty());
    group.instruments = 0;
    TestInstrument scope(&group);
    bool reserved = true;
    bool scoped = false;
    // This frees the channels the first setup gave the group, so they must not stay in
    // group.inputs.
    captureStdout([this] { controller().startConfig(); });
    const std::string said = captureStdout([&] {
        reserved = controller().setupAudioGroup(&group);
        scoped = controller().setupVsc(&scope);
    });
    EXPECT_FALSE(reserved);
    EXPECT_TRUE(group.inputs.isEmpty());
    EXPECT_TRUE(scoped);
    EXPECT_EQ(said.find("warning"), std::string::npos) << said;
    EXPECT_EQ(controller().getDsp(0), controller().currentVscDsp());
    EXPECT_EQ(controller().getDsp(1), nullptr);
    // Its points come through the sample ring, which the FPGA then feeds.
    captureStdout([this] { controller().bootDSPs(); });
    // The FPGA log after the boot shows "receive 1".
    EXPECT_NE(std::find(m_fpga.log.begin(), m_fpga.log.end(), "receive 1"), m_fpga.log.end());
}

TEST_F(DspControllerTest, SetUpsWithoutTheirProcessorAreRefusedWithAWarning)
{
    TestGroup group;
    TestMeter meter(&group);
    TestInstrument lra(&group);
    bool result = true;
    // The warning has no newline. The setup fails because no programme-meter or SPL processor
    // exists yet.
    EXPECT_EQ(captureStdout([&] { result = controller().setupProgramMeter(&meter); }),
              "----warning: setupProgramMeter: no ppmdsp or spldsp");
    EXPECT_FALSE(result);
    EXPECT_NE(captureStdout([&] { result = controller().setupLra(&lra); }), "");
    EXPECT_FALSE(result);
    EXPECT_TRUE(m_programs.setups.empty());

    // Without the other programs no pair can be made for a group.
    DspPrograms::install(nullptr);
    // With no program factory installed, the SPL half of the pair cannot be made, so the group is
    // refused and core 0 stays empty.
    EXPECT_EQ(captureStdout([&] { result = controller().setupAudioGroup(&group); }),
              "warning: no free DSP for PPM and SPL program\n");
    EXPECT_FALSE(result);
    EXPECT_EQ(controller().getDsp(0), nullptr);
}

TEST_F(DspControllerTest, GroupThatNoLongerFitsIsRefused)
{
    // Eight channels fit, but ten more do not, so the second group is refused and only the first
    // group's 8 channels exist.
    TestGroup first(8, false);
    TestGroup second(10, false);
    captureStdout([&] { ASSERT_TRUE(controller().setupAudioGroup(&first)); });
    bool result = true;
    EXPECT_EQ(captureStdout([&] { result = controller().setupAudioGroup(&second); }),
              "warning: no free DSP for PPM and SPL program\n");
    EXPECT_FALSE(result);
    EXPECT_TRUE(second.inputs.isEmpty());
    EXPECT_EQ(controller().inputChannels().size(), 8u);
}

// A new configuration frees the input channels of the last one: a group
// that finds no processor this time must not keep pointers to them.
TEST_F(DspControllerTest, AGroupThatNoLongerFitsForgetsTheChannelsOfTheLastConfiguration)
{
    TestGroup big(10, false);
    TestGroup small(8, false);
    // After the restart the 10-channel group takes the room, and the small group is refused. Its
    // pointers from the earlier configuration must be cleared.
    captureStdout([&] { ASSERT_TRUE(controller().setupAudioGroup(&small)); });
    ASSERT_FALSE(small.inputs.isEmpty());
    captureStdout([&] {
        controller().startConfig();
        ASSERT_TRUE(controller().setupAudioGroup(&big));
        EXPECT_FALSE(controller().setupAudioGroup(&small));
    });
    EXPECT_TRUE(small.inputs.isEmpty());
}

// Both cores already hold the pair, so the RTA is refused and the existing processors stay in
// place.
TEST_F(DspControllerTest, NoFreeCoreRefusesTheSetUpAndKeepsTheProcessors)
{
    TestGroup group;
    TestMeter meter(&group);
    setUpMeterGroup(group, meter);
    Dsp *ppm = controller().getDsp(0);
    Dsp *spl = controller().getDsp(1);
    TestInstrument rta(&group);
    bool result = true;
    EXPECT_EQ(captureStdout([&] { result = controller().setupRta(&rta); }),
              "----warning: DspController: no free DSP core\n");
    EXPECT_FALSE(result);
    EXPECT_EQ(controller().getDsp(0), ppm);
    EXPECT_EQ(controller().getDsp(1), spl);
    EXPECT_EQ(controller().currentRtaDsp(), nullptr);
}

TEST_F(DspControllerTest, CoresForTheAnalysers)
{
    // A group without a programme meter leaves both cores free for analysers: the multicorrelator
    // takes core 0 and the RTA takes core 1.
    TestGroup surround(6, false);
    TestInstrument multicorrelator(&surround);
    EXPECT_TRUE(controller().isMulticorrelatorInstrumentPossible(&surround));
    EXPECT_TRUE(controller().setupMulticorrelator(&multicorrelator));
    EXPECT_EQ(controller().getDsp(0), controller().currentMcDsp());
    TestInstrument rta(&surround);
    EXPECT_TRUE(controller().setupRta(&rta));
    EXPECT_EQ(controller().getDsp(1), controller().currentRtaDsp());
    EXPECT_EQ(m_programs.created,
              (std::vector<DspPrograms::Program>{DspPrograms::McProgram, DspPrograms::RtaProgram}));
    // Once the program factory reports no room, neither the multicorrelator nor the SSA is
    // possible.
    m_programs.mcRoom = false;
    EXPECT_FALSE(controller().isMulticorrelatorInstrumentPossible(&surround));
    EXPECT_FALSE(controller().isSsaInstrumentPossible(&surround));
}

// When a programme-meter processor exists, the stereo correlator runs on it as correlator 0, and
// no multicorrelator processor is made.
TEST_F(DspControllerTest, StereoCorrelatorRunsOnTheProgrammeMeterProcessor)
{
    TestGroup group;
    TestMeter meter(&group);
    setUpMeterGroup(group, meter);
    TestInstrument multicorrelator(&group);
    EXPECT_TRUE(controller().setupMulticorrelator(&multicorrelator));
    EXPECT_EQ(multicorrelator.correlator, 0);
    EXPECT_EQ(multicorrelator.ppm, controller().currentPpmDsp());
    EXPECT_EQ(controller().currentMcDsp(), nullptr);
}

TEST_F(DspControllerTest, PossibilityTests)
{
    EXPECT_TRUE(controller().isVectorscopeInstrumentPossible());
    TestGroup group;
    TestInstrument scope(&group);
    EXPECT_TRUE(controller().setupVsc(&scope));
    EXPECT_NE(controller().currentVscDsp(), nullptr);
    EXPECT_FALSE(controller().isVectorscopeInstrumentPossible());
    // The Px8 setting allows a second vectorscope, and that one then uses up the allowance.
    globalConfig.AppIsPx8.value = true;
    EXPECT_TRUE(controller().isVectorscopeInstrumentPossible());
    EXPECT_TRUE(controller().setupVsc(&scope));
    EXPECT_FALSE(controller().isVectorscopeInstrumentPossible());

    TestInstrument radar(&group);
    // The first radar setup prints nothing and still leaves a radar possible. After the second
    // one, no radar is possible.
    controller().setupRadar(&radar);
    EXPECT_TRUE(controller().isRadarInstrumentPossible(&group));
    captureStdout([&] { controller().setupRadar(&radar); });
    EXPECT_FALSE(controller().isRadarInstrumentPossible(&group));

    // With the group's programme-meter flag set, both the programme meter and the moving-coil
    // meter are refused.
    group.programMeter = true;
    EXPECT_FALSE(controller().isProgramMeterInstrumentPossible(&group));
    EXPECT_FALSE(controller().isMovingCoilInstrumentPossible(&group));
    group.programMeter = false;
    EXPECT_TRUE(controller().isProgramMeterInstrumentPossible(&group));
}

TEST_F(DspControllerTest, TwoVectorscopesInThePresetShareTheDualProgram)
{
    // When the preset holds two vectorscopes, both share one dual program on core 0, and core 1
    // stays free.
    m_configuration.vectorscopes = 2;
    TestGroup group;
    TestInstrument first(&group);
    TestInstrument second(&group);
    EXPECT_TRUE(controller().setupVsc(&first));
    EXPECT_TRUE(controller().setupVsc(&second));
    EXPECT_EQ(m_programs.created, std::vector<DspPrograms::Program>{DspPrograms::VscDualProgram});
    EXPECT_EQ(controller().getDsp(0), controller().currentVscDualDsp());
    EXPECT_EQ(controller().getDsp(1), nullptr);
}

// Slot 2 is past the two cores. getData reports it twice, first through getDsp and then itself.
TEST_F(DspControllerTest, InvalidSlotsAreReported)
{
    EXPECT_EQ(captureStdout([this] { EXPECT_EQ(controller().getDsp(2), nullptr); }),
              "DspController::getDsp: index out of range: 2\n");
    EXPECT_EQ(captureStdout([this] { EXPECT_EQ(controller().getData(2, 0, 0), 0); }),
              "DspController::getDsp: index out of range: 2\n"
              "DspController::getData: invalid dspIndex: 2\n");
    // Slot 0 is a valid index but holds no processor after startConfig, so it counts as invalid
    // too.
    EXPECT_EQ(captureStdout([this] { EXPECT_EQ(controller().getData(0, 0, 0), 0); }),
              "DspController::getData: invalid dspIndex: 0\n");
}

// The request sequence of a boot on the standard mainboard: routing, reset,
// both images, start, configuration, task lists.
TEST_F(DspControllerTest, BootSequence)
{
    TestGroup group;
    TestMeter meter(&group);
    setUpMeterGroup(group, meter);
    // The setup's requests are cleared so that only the boot's requests are compared below.
    spi().clearRecords();
    m_waited.clear();
    bool started = false;
    const std::string out = captureStdout([&] { started = controller().bootDSPs(); });
    EXPECT_TRUE(started);
    // The boot configures 48000, the sample rate the fixture sets.
    EXPECT_NE(out.find("recalcSamplerateConfig, samplerate: 48000\n"), std::string::npos);
    EXPECT_EQ(m_waited, std::vector<int>{100});

    const std::vector<unsigned long> requests = spi().requestNumbers();
    ASSERT_GE(requests.size(), 5u);
    // One routing request, then one 1102 request for each of the two boot images, then the start
    // request.
    EXPECT_EQ(requests[0], 1101u);
    EXPECT_EQ(requests[1], 1102u);
    EXPECT_EQ(requests[2], 1102u);
    EXPECT_EQ(requests[3], 1103u);
    const auto boots = records(SpiDspBootRequest);
    EXPECT_EQ(boots[0].core, 0);
    EXPECT_EQ(boots[1].core, 1);
    const auto lists = records(SpiStartTaskListRequest);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].core, 0);
    // The programme-meter processor's frame has 233 words.
    EXPECT_EQ(lists[0].wordsPerFrame, 233);
    EXPECT_EQ(lists[1].core, 1);
    // The task list start is the boot's last request, and the SPL program was configured exactly
    // once before it.
    EXPECT_EQ(requests.back(), 1107u);
    EXPECT_EQ(static_cast<RecordingProgram *>(controller().getDsp(1))->configs, 1);

    // On the standard mainboard the channel number is the routing index.
    const std::vector<std::string> expected = {
        "clear", "select 0 65535", "select 1 65535", "select 2 65535", "reference",
        "route 0 32", "route 1 33", "writeSelection", "receive 0", "writeRouting", "update", "syncReference"};
    EXPECT_EQ(m_fpga.log, expected);
}

// When the link refuses the task list start, bootDSPs returns false.
TEST_F(DspControllerTest, BootReportsATaskListTheLinkRefused)
{
    TestGroup group;
    TestMeter meter(&group);
    setUpMeterGroup(group, meter);
    knob("spi.fail.request", "1107");
    bool started = true;
    captureStdout([&] { started = controller().bootDSPs(); });
    EXPECT_FALSE(started);
}

// On mainboard type 7 the individual routes from the FPGA double are written first. The channel
// routes follow at 64 and 80, not at 0 and 1 as on the standard mainboard.
TEST_F(DspControllerTest, IndividualOutputRoutingAndTheSdiInputs)
{
    mainboardType = 7;
    globalConfig.OutputRouting.setValue(OutputRoutingIndividual);
    m_fpga.individual = {{3, 64}, {4, 255}};
    TestGroup group;
    TestMeter meter(&group);
    setUpMeterGroup(group, meter);
    captureStdout([this] { controller().bootDSPs(); });
    const std::vector<std::pair<int, int>> routes = {{3, 64}, {4, 255}, {64, 32}, {80, 33}};
    EXPECT_EQ(m_fpga.routes, routes);
}

TEST_F(DspControllerTest, InputChannelRoutingFollowsDemoAndLoopbackOnTheSdiMainboard)
{
    mainboardType = 7;
    // A channel routes from its own source, 40, only with both Demo and loopback off. Either
    // setting switches it to 193.
    const struct {
        bool demo, loopback;
        int source;
    } cases[] = {
        {false, false, 40}, {true, false, 193}, {false, true, 193}, {true, true, 193},
    };
    for (const auto &c : cases) {
        globalConfig.Demo.value = c.demo;
        globalConfig.AudioLoopbackTest.value = c.loopback;
        m_fpga.routes.clear();
        DspInputChannel *channel = nullptr;
        captureStdout([&] {
            auto *ppm = new PpmDsp(0, 0);
            channel = new DspInputChannel(ppm, 40, 1, 9);
            channel->route();
            delete ppm;
        });
        ASSERT_EQ(m_fpga.routes.size(), 1u);
        EXPECT_EQ(m_fpga.routes[0].first, 16 + 64); // input 1 of core 0
        EXPECT_EQ(m_fpga.routes[0].second, c.source) << c.demo << c.loopback;
    }
    m_fpga.routes.clear();
    // A channel without a processor sends no route to the FPGA.
    auto *unrouted = new DspInputChannel(nullptr, 40, 1, 9);
    unrouted->route();
    EXPECT_TRUE(m_fpga.routes.empty());
    captureStdout([this] { controller().startConfig(); });
}

TEST_F(DspControllerTest, FetchSetsTheFrameCountAndLatestFrame)
{
    useTestClock();
    TestGroup group;
    TestMeter meter(&group);
    setUpMeterGroup(group, meter);
    captureStdout([this] { controller().bootDSPs(); });

    // Twelve frames have begun, so the count is 12 and the latest frame index is 11.
    advanceFrames(12);
    EXPECT_TRUE(controller().fetchTaskListData());
    EXPECT_EQ(controller().frameCount(), 12);
    EXPECT_EQ(controller().latestFrame(), 11);
    // Once the task list is stopped, the fetch still succeeds but finds 0 frames and resets the
    // latest frame to 0.
    spiStopTaskList();
    EXPECT_TRUE(controller().fetchTaskListData()); // no task list: 0 frames
    EXPECT_EQ(controller().frameCount(), 0);
    EXPECT_EQ(controller().latestFrame(), 0);
}

TEST_F(DspControllerTest, FetchErrorLeavesTheLastValuesReadable)
{
    useTestClock();
    TestGroup group;
    TestMeter meter(&group);
    setUpMeterGroup(group, meter);
    captureStdout([this] { controller().bootDSPs(); });
    advanceFrames(3);
    ASSERT_TRUE(controller().fetchTaskListData());
    auto *spl = static_cast<RecordingProgram *>(controller().getDsp(1));
    // Stores 48 for row 11, index 0, so the test can check that the value stays readable after a
    // failed fetch.
    spl->set(11, 0, 48, 2);

    // Request 1110 is the task list data fetch, and its failure is reported as a timeout.
    knob("spi.fail.request", "1110");
    advanceFrames(2);
    bool fetched = true;
    EXPECT_EQ(captureStdout([&] { fetched = controller().fetchTaskListData(); }),
              "SPI_DSP_GET_TASKLIST_DATA: timeout error\n");
    EXPECT_FALSE(fetched);
    // The failed fetch keeps the count and latest frame from the last good fetch, not the two
    // newer frames.
    EXPECT_EQ(controller().frameCount(), 3);
    EXPECT_EQ(controller().latestFrame(), 2);
    EXPECT_EQ(spl->getData(11, 0), 48);
}

TEST_F(DspControllerTest, SamplerateChangeReconfiguresAtTheNextFetch)
{
    useTestClock();
    TestGroup group;
    TestMeter meter(&group);
    setUpMeterGroup(group, meter);
    captureStdout([this] { controller().bootDSPs(); });
    auto *spl = static_cast<RecordingProgram *>(controller().getDsp(1));
    m_fpga.log.clear();
    // The change is read from the FPGA double. The ADC gains and AES status are redone at once,
    // but the processors only record that a change is pending.
    m_fpga.samplerate = 96000;
    EXPECT_EQ(captureStdout([this] { controller().onSamplerateChange(); }),
              "DspController::onSamplerateChange: 96000\n");
    EXPECT_EQ(m_fpga.log, (std::vector<std::string>{"adcGains", "aesStatus"}));
    EXPECT_EQ(dspSamplerate(), 96000);
    EXPECT_TRUE(controller().isSamplerateChangePending());
    EXPECT_EQ(spl->samplerateChanges, 0);

    spi().clearRecords();
    advanceFrames(1);
    // The next fetch writes the new configuration into the running task lists and clears the
    // pending flag. The data fetch, 1110, is still the last request.
    const std::string out = captureStdout([this] { controller().fetchTaskListData(); });
    EXPECT_NE(out.find("PpmDsp::writeConfig"), std::string::npos);
    EXPECT_EQ(spl->samplerateChanges, 1);
    EXPECT_FALSE(controller().isSamplerateChangePending());
    // The new configuration went out as writes to a running task list.
    EXPECT_FALSE(records(SpiDspWriteRunningRequest).empty());
    EXPECT_EQ(spi().requestNumbers().back(), 1110u);
}

TEST_F(DspControllerTest, ResourceTestRebuildsTheAllocationWithoutBooting)
{
    TestGroup group;
    TestMeter meter(&group);
    TestInstrument other(nullptr);
    // The second instrument belongs to no group and is still set up.
    m_configuration.groups = {{&group, {&meter}}, {nullptr, {&other}}};
    spi().clearRecords();
    captureStdout([this] { controller().createInstrumentsForResourceTest(); });
    // The resource test sends request 1109 and then the routing request, and sends no boot or task
    // list requests. Each instrument is set up once.
    EXPECT_EQ(spi().requestNumbers(), (std::vector<unsigned long>{1109, 1101}));
    EXPECT_NE(controller().currentPpmDsp(), nullptr);
    EXPECT_EQ(meter.setups, 1);
    EXPECT_EQ(other.setups, 1);
}

} // namespace
