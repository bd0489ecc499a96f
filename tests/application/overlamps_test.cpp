// The over lamps of the programme meter and the peak lamps of the moving-coil
// meter on a unit whose inputs play sines around full scale: the loudness
// processor flags the overs and the lamps light.
#include "connectedunitfixture.h"

#include "config/channelmode/channelmoderegistry.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "dsp/dspcontroller.h"
#include "instrument/movingcoilinstrument.h"
#include "instrument/programmeterinstrument.h"

#include <gtest/gtest.h>

namespace {

// Every input plays a -18 dBFS sine unless a test turns one up.
class OverLampsTest : public ConnectedUnitFixture
{
protected:
    OverLampsTest() : ConnectedUnitFixture("-18") {}

    // A stereo group of the domain with a programme meter and a moving-coil
    // meter, booted on the processors, after a second of frames.
    AudioGroup *bootGroup(const char *domain)
    {
        auto *group = new AudioGroup;
        group->setDomain(boardControllerInstance.getDomainByName(domain));
        group->setChannelMode(channelModeRegistry().getChannelModeByName("stereo"));
        group->setLoudnessType(createLoudnessType("EBU", group));
        group->addInstrument(group->createInstrument("ProgramMeterInstrument"));
        group->addInstrument(group->createInstrument("MovingCoilInstrument"));
        configManager.addInstrumentGroup(group);
        captureStdout([] {
            dspControllerInstance().createInstrumentsForResourceTest();
            EXPECT_TRUE(dspControllerInstance().bootDSPs());
        });
        for (int frame = 0; frame < 60; ++frame) {
            m_now += 1000000 / 60 + 1;
            fetchDspData();
        }
        return group;
    }
    template <typename T> static T *instrument(AudioGroup *group)
    {
        for (Instrument *candidate : group->getInstruments()) {
            if (auto *found = dynamic_cast<T *>(candidate))
                return found;
        }
        return nullptr;
    }
};

// The digital inputs 0 and 1: a clipping sine (+3 dBFS) on the left, one
// of -0.5 dBFS on the right, whose true peak is over -1 dBTP while no
// sample reaches full scale.
TEST_F(OverLampsTest, OnADigitalGroupTheLampsShowSampleAndTruePeakOvers)
{
    board().config().set("audio.level.0", "3");
    board().config().set("audio.level.1", "-0.5");
    AudioGroup *group = bootGroup("digital");
    auto *meter = instrument<ProgramMeterInstrument>(group);
    auto *needles = instrument<MovingCoilInstrument>(group);
    ASSERT_NE(meter, nullptr);
    ASSERT_NE(needles, nullptr);
    // The programme meter's scale is no true-peak scale: sample overs.
    EXPECT_TRUE(meter->isOver(0));
    EXPECT_FALSE(meter->isOver(1));
    const struct
    {
        MovingCoilPeakIndicator indicator;
        bool left, right;
    } lamps[] = {
        {MovingCoilPeakIndicatorPeak, true, false},
        {MovingCoilPeakIndicatorTruePeak, true, true},
        {MovingCoilPeakIndicatorOff, false, false},
    };
    for (const auto &lamp : lamps) {
        needles->MovingCoilPeakIndicator.setValue(lamp.indicator);
        EXPECT_EQ(needles->isPeakIndicatorOn(0), lamp.left) << lamp.indicator;
        EXPECT_EQ(needles->isPeakIndicatorOn(1), lamp.right) << lamp.indicator;
    }
}

// The analogue inputs 6 and 7: the left converter clips. The programme
// meter lights on the true peak only when asked to.
TEST_F(OverLampsTest, OnAnAnalogueGroupTheOverLampFollowsTheTruePeakWhenAsked)
{
    board().config().set("audio.level.6", "3");
    AudioGroup *group = bootGroup("analog");
    auto *meter = instrument<ProgramMeterInstrument>(group);
    ASSERT_NE(meter, nullptr);
    EXPECT_FALSE(meter->isOver(0));
    meter->AnalogTruepeakOver.setValue(true);
    EXPECT_TRUE(meter->isOver(0));
    EXPECT_FALSE(meter->isOver(1));
}

} // namespace
