#include "connectedunitfixture.h"

#include "support/wavefilewriter.h"

#include "config/channelmode/channelmoderegistry.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "instrument/multicorrelatorinstrument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A 16-bit stereo wave file at 48 kHz: a -12 dBFS 1 kHz sine on the left,
// the same sine times rightSign on the right.
void writeStereoSine(const std::string &path, int rightSign)
{
    const int frames = 48000;
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; ++i) {
        const auto left = int16_t(std::lround(32767.0 * std::pow(10.0, -12.0 / 20.0)
                                              * std::sin(2.0 * M_PI * 1000.0 * i / 48000.0)));
        samples.push_back(left);
        samples.push_back(int16_t(rightSign * left));
    }
    writeWaveFile16(path, 2, samples);
}

// What the board's inputs play, and the correlation the stereo correlator
// must then read.
struct CorrelationCase
{
    const char *name;
    const char *signal;  // audio.signal for every input
    int rightSign;       // for "wav": the right channel's sign
    double lowest;
    double highest;
};

const CorrelationCase correlationCases[] = {
    {"IdenticalChannels", "sine", 0, 0.98, 1.0},
    {"InvertedChannels", "wav", -1, -1.0, -0.98},
    {"IndependentNoise", "pink", 0, -0.15, 0.15},
};

// A preset's stereo group with a multicorrelator, loaded and set up by the
// controller on the standard mainboard, whose programme-meter processor
// correlates the group's two inputs.
class StereoCorrelatorUnitTest : public ConnectedUnitFixture,
                                 public ::testing::WithParamInterface<CorrelationCase>
{
protected:
    StereoCorrelatorUnitTest() : ConnectedUnitFixture("-12") {}
};

TEST_P(StereoCorrelatorUnitTest, ReadsTheCorrelationOfTheBoardsSignals)
{
    const CorrelationCase &c = GetParam();
    board().config().set("audio.signal", c.signal);
    if (c.rightSign != 0) {
        const std::string wav = root() + "/stereo.wav";
        writeStereoSine(wav, c.rightSign);
        board().config().set("audio.wav", wav);
    }
    auto *group = new AudioGroup;
    group->setDomain(boardControllerInstance.getDomainByName("analog"));
    group->setChannelMode(channelModeRegistry().getChannelModeByName("stereo"));
    group->setLoudnessType(createLoudnessType("EBU", group));
    group->addInstrument(group->createInstrument("MulticorrelatorInstrument"));
    configManager.addInstrumentGroup(group);
    ASSERT_TRUE(load(configManager.presetText()));
    ASSERT_EQ(configManager.instrumentGroups().size(), 1);
    auto *loaded = dynamic_cast<AudioGroup *>(configManager.instrumentGroups().first());
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->getInstruments().size(), 1u);
    auto *correlator = dynamic_cast<MulticorrelatorInstrument *>(loaded->getInstruments().front());
    ASSERT_NE(correlator, nullptr);
    ASSERT_TRUE(correlator->isStereo());

    const std::string output = captureStdout([] {
        dspControllerInstance().createInstrumentsForResourceTest();
        EXPECT_TRUE(dspControllerInstance().bootDSPs());
    });
    ASSERT_TRUE(correlator->isBoundToPpmDsp()) << output;
    // Four seconds: the 0.5 Hz average has settled.
    for (int frame = 0; frame < 240; ++frame) {
        m_now += 1000000 / 60 + 1;
        fetchDspData();
    }
    const int word = correlator->getSsaCorrDat(0);
    const double correlation = double(int32_t(uint32_t(word) << 8) >> 8) / 8388607.0;
    EXPECT_GE(correlation, c.lowest) << word;
    EXPECT_LE(correlation, c.highest) << word;
}

INSTANTIATE_TEST_SUITE_P(Signals, StereoCorrelatorUnitTest, ::testing::ValuesIn(correlationCases),
                         [](const ::testing::TestParamInfo<CorrelationCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
