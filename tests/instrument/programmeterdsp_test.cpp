#include "dsp/dspfixture.h"

#include "dsp/ppmdsp.h"
#include "fedoutputdata.h"
#include "instrument/programmeterinstrument.h"
#include "instrumentworld.h"

#include <gtest/gtest.h>

namespace {

// A programme meter set up by the controller's programme-meter processor on
// the simulated board, whose chip hands out scripted frames.
class ProgramMeterDspTest : public DspFixture
{
protected:
    void SetUp() override
    {
        DspFixture::SetUp();
        openScriptedBoard();
    }
    // One frame of both cores: the programme rows of both channels at dB.
    void scriptLevel(float db)
    {
        const Dsp &ppm = *controller().getDsp(0);
        const Dsp &spl = *controller().currentSplDsp();
        std::vector<uint32_t> words(ppm.wordsPerFrame(), 0);
        for (int channel = 0; channel < 2; ++channel) {
            words[ppm.command(3).offset + channel] = uint32_t(dbToDspWord(db));
            words[ppm.command(4).offset + channel] = uint32_t(dbToDspWord(db));
        }
        words.resize(words.size() + spl.wordsPerFrame(), 0);
        spi().setScript(words);
    }
    void fetchFrame()
    {
        ASSERT_TRUE(fetchNextFrame());
    }

    InstrumentWorld world;
};

TEST_F(ProgramMeterDspTest, SetUpByTheProcessorTheMeterReadsTheInjectedLevel)
{
    TestGroup dspGroup;
    GroupRecord *record = world.addGroup();
    record->dsp = &dspGroup;
    ProgramMeterInstrument meter(InstrumentWorld::audioGroup(record));
    captureStdout([&] {
        controller().startConfig();
        ASSERT_TRUE(controller().setupAudioGroup(&dspGroup));
        meter.startDspConfig();
        meter.setupDsp();
    });
    ASSERT_EQ(meter.m_ppmOutputData.size(), 2);
    ASSERT_NE(meter.m_ppmDsp, nullptr);
    EXPECT_EQ(meter.getPpmDspNumber(), 0);
    EXPECT_EQ(meter.getPpmDspIndex(1), meter.getPpmDspIndex(0) + 1);
    // Stereo with the spot correlator: the processor's first correlator.
    EXPECT_EQ(meter.m_correlatorIndex, 0);

    captureStdout([this] { EXPECT_TRUE(controller().bootDSPs()); });
    scriptLevel(-18.0f);
    fetchFrame();
    EXPECT_NEAR(dspWordToDbExact(meter.getPpmBal(0)), -18.0f, 0.1f);
    EXPECT_NEAR(dspWordToDbExact(meter.getPpmBalNum(1)), -18.0f, 0.1f);
    EXPECT_STREQ(meter.getPpmBalNumDisplayValue(0), "-18.0");
    EXPECT_EQ(meter.getPpmBal(2), 0);

    // A new configuration forgets the processor and its outputs.
    captureStdout([&] { controller().startConfig(); });
    meter.startDspConfig();
    EXPECT_EQ(meter.getPpmBal(0), 0);
    EXPECT_EQ(meter.m_ppmDsp, nullptr);
}

} // namespace
