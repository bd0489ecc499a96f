/*
 * Builds a stereo AudioGroup with a ProgramMeterInstrument configured from it, and checks which
 * bars and readings its views get. PpmBarView and SplBarView take their bar attributes from the
 * meter's bar configs in init. A channel index beyond the group's channels gets no lit image and
 * paints nothing. ProgramMeterChannelBarView takes its label from the group's user labels and its
 * readings from NumericType.
 */
#include "viewfixture.h"

#include "application/initalldefines.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroupanswers.h"
#include "config/loudnesstype/ebuloudnesstype.h"
#include "instrument/barattribute.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/loudnessbarconfig.h"
#include "instrument/programmeterinstrument.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/ppmbarview.h"
#include "instrumentview/programmeterchannelbarview.h"
#include "instrumentview/splbarview.h"

#include <gtest/gtest.h>

namespace {

// A stereo group with the programme meter of its default bars.
class ProgramMeterBarsTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // Defines and group queries are installed before the meter is built from the group.
        initAllDefines();
        InstrumentGroupQueries::install(&instrumentGroupAnswers);
        m_group = std::make_unique<AudioGroup>();
        m_group->DomainIndices = {0, 1};
        m_group->UserChannelLabels = QStringList{"Left", "Right"};
        m_meter = std::make_unique<ProgramMeterInstrument>(m_group.get());
        m_meter->configByGroup(m_group.get());
    }

    void TearDown() override
    {
        // Teardown runs in reverse order: the meter, built from the group's pointer, goes before
        // the group, and the queries are removed last.
        m_meter.reset();
        m_group.reset();
        InstrumentGroupQueries::install(nullptr);
        ViewFixture::TearDown();
    }

    std::unique_ptr<AudioGroup> m_group;
    std::unique_ptr<ProgramMeterInstrument> m_meter;
};

} // namespace

TEST_F(ProgramMeterBarsTest, PpmBarsOfTheConfiguredChannelsOnly)
{
    ASSERT_GE(m_meter->getPpmBarConfig()->getBarAttributes().size(), 2u);
    // Channel 0 of a 20 by 200 bar: its attribute is the first of the PPM config, and its peak
    // hold mode is the config's fallback time.
    PpmBarView left(20, 20, 20, 200, 120, 170, 0, m_meter.get());
    left.init();
    EXPECT_NE(left.m_litImage, nullptr);
    EXPECT_EQ(left.m_barAttribute, m_meter->getPpmBarConfig()->getBarAttributes()[0]);
    EXPECT_EQ(left.m_peakholdMode, m_meter->getPpmBarConfig()->PeakholdFallbackTime.getValue());
    // Channel 40 has no attribute, so init leaves m_litImage null and getDspData gives 0.
    PpmBarView outside(20, 20, 20, 200, 120, 170, 40, m_meter.get());
    outside.init();
    EXPECT_EQ(outside.m_litImage, nullptr);
    outside.paintFast(); // draws nothing, reads nothing outside
    EXPECT_EQ(outside.getDspData(), 0);
}

TEST_F(ProgramMeterBarsTest, LoudnessBarsNeedALoudnessTypeAndLieOnThePpmBars)
{
    // Without a loudness type, the loudness bar gets no picture.
    SplBarView none(20, 20, 20, 200, 120, 170, 0, m_meter.get());
    none.init();
    EXPECT_EQ(none.m_litImage, nullptr);
    // configByGroup is run again after the group gets its loudness type, and the loudness config
    // then has attributes.
    m_group->setLoudnessType(new EbuLoudnessType(m_group.get()));
    m_meter->configByGroup(m_group.get());
    ASSERT_FALSE(m_meter->getLoudnessBarConfig()->getBarAttributes().empty());
    // In the PPM bar style, the loudness bar is an overlay on the PPM bar and is not drawn in a
    // single colour.
    m_meter->BarStyle.setValue(BarStylePpmBar);
    SplBarView ebu(20, 20, 20, 200, 120, 170, 0, m_meter.get());
    ebu.init();
    EXPECT_NE(ebu.m_litImage, nullptr);
    EXPECT_FALSE(ebu.m_singleColor);
    EXPECT_TRUE(ebu.m_overlay);
}

TEST_F(ProgramMeterBarsTest, ChannelStripReadingsFollowTheNumericType)
{
    auto block = std::make_shared<BarInstrumentDimension>(20, 20, 100, 200, 0, 0, false, 2, nullptr,
                                                          0, nullptr, 0, QStringList{"L", "R"}, 1,
                                                          false, 255, 1000);
    // Channel 1 of the strip takes its label, "Right", from the group.
    ProgramMeterChannelBarView strip(20, 20, 49, 200, 1, block, m_meter.get(), true);
    EXPECT_EQ(strip.getChannelLabel(), "Right");
    EXPECT_TRUE(strip.m_ppmBarEnabled);
    EXPECT_TRUE(strip.isOverHold());
    EXPECT_FALSE(strip.isOver());
    // With readings off, both labels are empty.
    m_meter->NumericType.setValue(NumericTypeOff);
    EXPECT_EQ(strip.getFirstNumLabel(), "");
    EXPECT_EQ(strip.getSecondNumLabel(), "");
    // Without values the read-outs stay empty rather than a blank.
    m_meter->NumericType.setValue(NumericTypePpmSpl);
    EXPECT_EQ(strip.getFirstNumLabel(), "");
    // Channel 7 lies outside the two channels, so it has no PPM bar and no label.
    ProgramMeterChannelBarView outside(20, 20, 49, 200, 7, block, m_meter.get(), true);
    EXPECT_FALSE(outside.m_ppmBarEnabled);
    EXPECT_EQ(outside.getChannelLabel(), "");
}
