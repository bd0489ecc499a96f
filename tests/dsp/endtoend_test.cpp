#include "dspfixture.h"

#include "dsp/integratedoutputdata.h"
#include "dsp/ppmdsp.h"
#include "dsp/shortoutputdata.h"
#include "dsp/sploutputdata.h"
#include "dsp/standarddspprograms.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A programme-meter group and a loudness group configured and booted by
// the controller on the simulated board, whose chip hands out scripted
// frames: the programme levels and the loudness words of the injected
// signal reach the output data.
class DspEndToEndTest : public DspFixture
{
protected:
    void SetUp() override
    {
        DspFixture::SetUp();
        openScriptedBoard();
    }
    // One frame of each core, in the order the chip fills the buffers.
    void scriptFrame(const Dsp &ppm, const Dsp &spl, float ppmDb, double lufs, int samples)
    {
        std::vector<uint32_t> ppmFrame(ppm.wordsPerFrame(), 0);
        for (int channel = 0; channel < 2; ++channel) {
            ppmFrame[ppm.command(3).offset + channel] = uint32_t(dbToDspWord(ppmDb));
            ppmFrame[ppm.command(4).offset + channel] = uint32_t(dbToDspWord(ppmDb));
        }
        std::vector<uint32_t> splFrame(spl.wordsPerFrame(), 0);
        const int samplesRow = spl.command(11).offset;
        splFrame[samplesRow] = uint32_t(samples);
        const int64_t energy = int64_t(std::ldexp(std::pow(10.0, lufs / 10.0), 39)) * samples;
        for (int channel = 0; channel < 2; ++channel) {
            splFrame[samplesRow + 2 * channel + 1] = uint32_t(energy >> 24);
            splFrame[samplesRow + 2 * channel + 2] = uint32_t(energy & 0xFFFFFF);
            splFrame[spl.command(10).offset + channel] = uint32_t(dbToDspWord(float(lufs)));
        }
        // The momentary sum of a loudness group on the first internal
        // channel, where the program's rows have one.
        const int sumChannel = 16;
        for (int row : {4, 10})
            if (spl.command(row).words > sumChannel)
                splFrame[spl.command(row).offset + sumChannel] = uint32_t(dbToDspWord(float(lufs)));
        std::vector<uint32_t> words = ppmFrame;
        words.insert(words.end(), splFrame.begin(), splFrame.end());
        spi().setScript(words);
    }
    void fetchFrame()
    {
        ASSERT_TRUE(fetchNextFrame());
        ASSERT_EQ(controller().frameCount(), 1);
    }
};

TEST_F(DspEndToEndTest, LevelsAndLoudnessOfTheInjectedSignal)
{
    TestGroup meterGroup;
    TestMeter meter(&meterGroup);
    TestGroup loudnessGroup;
    TestLoudnessType loudness(&loudnessGroup);
    loudness.weightingOffset = -3.01f;
    loudness.relative = -INFINITY;
    captureStdout([&] {
        controller().startConfig();
        ASSERT_TRUE(controller().setupAudioGroup(&meterGroup));
        ASSERT_TRUE(controller().setupProgramMeter(&meter));
        ASSERT_TRUE(controller().setupAudioGroup(&loudnessGroup));
    });
    Dsp *spl = controller().currentSplDsp();
    ASSERT_NE(spl, nullptr);
    loudnessGroup.spl = spl;
    // The loudness outputs of the group as the loudness processor makes them.
    auto *left = new SplOutputData(spl, 3, 4, 0, 0, &loudness, nullptr);
    auto *right = new SplOutputData(spl, 3, 4, 1, 1, &loudness, nullptr);
    auto *shortTerm = new ShortOutputData({left, right}, findDspMeterScale("Loud"), &loudness);
    auto *integrated = new IntegratedOutputData(left, findDspMeterScale("Loud"), &loudness);

    ASSERT_TRUE(captureStdout([this] { EXPECT_TRUE(controller().bootDSPs()); }).size() > 0);
    scriptFrame(*controller().getDsp(0), *spl, -18.0f, -23.0, 200);
    for (int frame = 0; frame < 200; ++frame) {
        fetchFrame();
        shortTerm->update();
        integrated->update();
        integrated->updateInThread();
    }
    ASSERT_EQ(meter.outputs.size(), 2);
    for (OutputData *output : meter.outputs) {
        EXPECT_NEAR(dspWordToDbExact(output->getDataNum()), -18.0f, 0.1f);
        EXPECT_NEAR(dspWordToDbExact(output->getData()), -18.0f, 0.1f);
    }
    EXPECT_NEAR(shortTerm->levelDb(), -23.0f, 0.1f);
    EXPECT_NEAR(dspWordToDbExact(shortTerm->getDataNum()), -23.0f, 0.1f);
    EXPECT_NEAR(integrated->getIntegrated(), -23.0f, 0.1f);
}

// The same signal through the device's loudness program: the group's
// loudness set, made by a loudness instrument's set-up and updated by the
// program after each fetch, carries the injected loudness.
TEST_F(DspEndToEndTest, LoudnessProgramUpdatesTheGroupsLoudnessSet)
{
    StandardDspPrograms programs;
    DspPrograms::install(&programs);
    writeImage(appPath("dsp/BASISB.PBL"), 8);
    TestGroup group;
    TestLoudnessType loudness(&group);
    loudness.weightingOffset = -3.01f;
    loudness.relative = -INFINITY;
    group.loudnessType = &loudness;
    TestInstrument sum(&group);
    captureStdout([&] {
        controller().startConfig();
        ASSERT_TRUE(controller().setupAudioGroup(&group));
        ASSERT_TRUE(controller().setupLoudnessSum(&sum));
        EXPECT_TRUE(controller().bootDSPs());
    });
    ASSERT_EQ(group.loudnessOutputs.size(), 7);
    scriptFrame(*controller().getDsp(0), *controller().getDsp(1), -18.0f, -23.0, 200);
    for (int frame = 0; frame < 200; ++frame) {
        fetchFrame();
        group.loudnessOutputs[2]->updateInThread();
    }
    auto *shortTerm = static_cast<ShortOutputData *>(group.loudnessOutputs[1]);
    auto *integrated = static_cast<IntegratedOutputData *>(group.loudnessOutputs[2]);
    EXPECT_NEAR(shortTerm->levelDb(), -23.0f, 0.1f);
    EXPECT_NEAR(dspWordToDbExact(shortTerm->getDataNum()), -23.0f, 0.1f);
    EXPECT_NEAR(integrated->getIntegrated(), -23.0f, 0.1f);
    // The momentary and short-term maxima.
    EXPECT_NEAR(dspWordToDbExact(group.loudnessOutputs[5]->getDataNum()), -23.0f, 0.1f);
    EXPECT_NEAR(dspWordToDbExact(group.loudnessOutputs[6]->getDataNum()), -23.0f, 0.1f);
}

} // namespace
