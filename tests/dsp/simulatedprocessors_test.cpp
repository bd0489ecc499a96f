#include "dspfixture.h"

#include "dsp/dspinputchannel.h"
#include "dsp/integratedoutputdata.h"
#include "dsp/ppmdsp.h"
#include "dsp/shortoutputdata.h"
#include "dsp/sploutputdata.h"
#include "dsp/standarddspprograms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

const double ProcessorFullScale = 8388607.0;

// A group whose channels come from FPGA inputs `first`, `first` + 1, ...,
// summed for loudness with the -3.01 dB of the programme-loudness types.
class RoutedGroup : public TestGroup
{
public:
    explicit RoutedGroup(int first) : TestGroup(2, true), first(first) {}
    int calculateAudioInputRouting(int channel) const override { return first + channel; }
    bool setupMonoDownmix(int *words) const override
    {
        for (int i = 0; i < channels; ++i)
            words[i] = 524324; // -3.01 dB as a power gain in Q20
        return true;
    }
    int first;
};

// A programme meter that fills its ballistics words as the device's meter
// does on a digital group: the integration correction of its entry in the
// bar and number gains, unity references.
class CorrectedMeter : public TestMeter
{
public:
    using TestMeter::TestMeter;
    void setupBallistik(int, int *slot) override
    {
        const float correction = PpmDsp::getPpmBalData(time).digitalCorrection;
        slot[0] = int(float(std::pow(10.0, correction / 20.0) * 0.125) * 8388607.0f);
        slot[1] = 0x100000;
        slot[2] = 0x7FFFFF;
    }
};

// A programme-loudness type on an absolute scale of a digital group.
class AbsoluteLoudness : public TestLoudnessType
{
public:
    using TestLoudnessType::TestLoudnessType;
    void calculateBallistik(DspInstrument *, int &p1, int &p2, int &p3, int &p4) const override
    {
        p1 = 0x100000;
        p2 = 0x7FFFFF;
        p3 = p4 = 0x7FFFFF;
    }
};

// The device's programme-meter and loudness programs, set up by the
// controller for a meter group and a loudness group and booted on the
// simulated board, whose processors measure the signals the board's inputs
// play: the output data carry their levels and loudness.
class SimulatedProcessorsTest : public DspFixture
{
protected:
    void SetUp() override
    {
        DspFixture::SetUp();
        openBoard(0);
        writeImage(appPath("dsp/BASISA.PBL"), 16);
        writeImage(appPath("dsp/BASISB.PBL"), 16);
        DspPrograms::install(&m_programs);
        DspMeterScales::install(&m_linearScales);
        useTestClock();
        BoardConfig &config = board().config();
        config.set("audio.signal", "sine");
        config.set("audio.frequency", "1000");
        for (int input : {2, 3})
            config.set("audio.level." + std::to_string(input), "-18");
        for (int input : {4, 5})
            config.set("audio.level." + std::to_string(input), "-23");
    }
    void TearDown() override
    {
        DspFixture::TearDown();
    }
    // The standard mainboard's FPGA object hands the routes the controller
    // chose to both processors, which select their inputs themselves: 16
    // words, 16 for none, under the programme meter's command 13 and the
    // loudness processor's command 21.
    void writeRoutes()
    {
        std::vector<int> words(16, 16);
        for (const auto &route : m_fpga.routes) {
            if (route.first >= 0 && route.first < 16)
                words[size_t(route.first)] = route.second;
        }
        controller().getDsp(0)->writeData(13, words.data(), 16);
        controller().getDsp(1)->writeData(21, words.data(), 16);
    }
    // Frames one by one, with the integrated loudness summed as the
    // instruments-update thread does it.
    void fetch(int frames, OutputData *integrated)
    {
        for (int f = 0; f < frames; ++f) {
            m_now += 1000000 / 60 + 1;
            ASSERT_TRUE(controller().fetchTaskListData());
            ASSERT_EQ(controller().frameCount(), 1);
            integrated->updateInThread();
        }
    }

    StandardDspPrograms m_programs;
    LinearDbScales m_linearScales;
};

TEST_F(SimulatedProcessorsTest, LevelsAndLoudnessOfTheBoardsSignals)
{
    RoutedGroup meterGroup(2);
    AbsoluteLoudness meterLoudness(&meterGroup);
    meterLoudness.scale = "Linear";
    meterGroup.loudnessType = &meterLoudness;
    CorrectedMeter meter(&meterGroup, "Linear");
    meter.time = 3; // 10 ms
    RoutedGroup loudnessGroup(4);
    AbsoluteLoudness loudness(&loudnessGroup);
    loudness.weightingOffset = -3.01f;
    loudness.scale = "Linear";
    loudnessGroup.loudnessType = &loudness;
    TestInstrument sum(&loudnessGroup);
    bool setUp = false;
    const std::string output = captureStdout([&] {
        controller().startConfig();
        setUp = controller().setupAudioGroup(&meterGroup) && controller().setupProgramMeter(&meter)
                && controller().setupAudioGroup(&loudnessGroup) && controller().setupLoudnessSum(&sum);
    });
    ASSERT_TRUE(setUp) << output;
    ASSERT_EQ(loudnessGroup.loudnessOutputs.size(), 7);
    captureStdout([this] { EXPECT_TRUE(controller().bootDSPs()); });
    writeRoutes();
    fetch(240, loudnessGroup.loudnessOutputs[2]);

    ASSERT_EQ(meter.outputs.size(), 2);
    const int expectedBar = dspScalePositionWord(&m_linearScales.scale, -18.0f);
    for (OutputData *output : meter.outputs) {
        EXPECT_NEAR(dspWordToDbExact(output->getDataNum()), -18.0f, 0.1f);
        // 0.1 dB of this scale's 60 dB.
        EXPECT_NEAR(output->getData(), expectedBar, ProcessorFullScale * 0.1 / 60.0);
    }
    auto *momentary = loudnessGroup.loudnessOutputs[0];
    auto *shortTerm = static_cast<ShortOutputData *>(loudnessGroup.loudnessOutputs[1]);
    EXPECT_NEAR(dspWordToDbExact(momentary->getDataNum()), -23.0f, 0.1f);
    EXPECT_NEAR(shortTerm->levelDb(), -23.0f, 0.1f);
    EXPECT_NEAR(dspWordToDbExact(shortTerm->getDataNum()), -23.0f, 0.1f);
    auto *integrated = static_cast<IntegratedOutputData *>(loudnessGroup.loudnessOutputs[2]);
    EXPECT_NEAR(integrated->getIntegrated(), -23.0f, 0.1f);
}

} // namespace
