/*
 * Tests the programme meter's bar views and channel strips on a two-channel audio group labelled
 * "Left" and "Right". The fixture installs the group answers, builds the group and a
 * ProgramMeterInstrument configured from it, and in TearDown frees them in reverse order before
 * uninstalling the answers. Each test builds PpmBarView, SplBarView or ProgramMeterChannelBarView
 * objects directly against that meter, re-running configByGroup whenever it changes the group's
 * loudness type. The last test feeds WordOutput words through the meter's output lists, paints
 * both strips in all four screen rotations and compares each picture with the first and with a
 * reference image.
 */
#include "tests/instrumentview/viewfixture.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "dsp/outputdata.h"
#include "support/referenceimage.h"

#include "application/initalldefines.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroupanswers.h"
#include "config/loudnesstype/ebuloudnesstype.h"
#include "config/loudnesstype/splloudnesstype.h"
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

// Output data whose words the test sets, as the processors would deliver them.
// Like every output-data object it belongs to the processor controller,
// which deletes it.
class WordOutput : public OutputData
{
public:
    // Both reads return the same word, so a strip's bar and its number read-out show one value
    // here.
    int getData() override { return m_word; }
    int getDataNum() override { return m_word; }
    int m_word = 0;
};

// A stereo group with the programme meter of its default bars.
class ProgramMeterBarsTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        initAllDefines();
        InstrumentGroupQueries::install(&instrumentGroupAnswers);
        m_group = std::make_unique<AudioGroup>();
        // Two domain indices give the group two channels, so bar attributes exist for channels 0
        // and 1 only; channels 7 and 40 below lie outside.
        m_group->DomainIndices = {0, 1};
        m_group->UserChannelLabels = QStringList{"Left", "Right"};
        m_meter = std::make_unique<ProgramMeterInstrument>(m_group.get());
        m_meter->configByGroup(m_group.get());
    }

    void TearDown() override
    {
        // The meter was built from a raw pointer to the group, so it is released first, and the
        // answers are uninstalled only after both are gone.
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
    // Guards the index 0 read below.
    ASSERT_GE(m_meter->getPpmBarConfig()->getBarAttributes().size(), 2u);
    PpmBarView left(20, 20, 20, 200, 120, 170, 0, m_meter.get());
    left.init();
    EXPECT_NE(left.m_litImage, nullptr);
    EXPECT_EQ(left.m_barAttribute, m_meter->getPpmBarConfig()->getBarAttributes()[0]);
    EXPECT_EQ(left.m_peakholdMode, m_meter->getPpmBarConfig()->PeakholdFallbackTime.getValue());
    // Channel 40 has no bar attribute, so init leaves the bar without a lit image.
    PpmBarView outside(20, 20, 20, 200, 120, 170, 40, m_meter.get());
    outside.init();
    EXPECT_EQ(outside.m_litImage, nullptr);
    outside.paintFast(); // draws nothing, reads nothing outside
    // Nothing was read for the missing channel, so the DSP value stays 0.
    EXPECT_EQ(outside.getDspData(), 0);
}

TEST_F(ProgramMeterBarsTest, LoudnessBarsNeedALoudnessTypeAndLieOnThePpmBars)
{
    // No loudness type is set yet, so the loudness bar has nothing to light.
    SplBarView none(20, 20, 20, 200, 120, 170, 0, m_meter.get());
    none.init();
    EXPECT_EQ(none.m_litImage, nullptr);
    m_group->setLoudnessType(new EbuLoudnessType(m_group.get()));
    // configByGroup is run again so the loudness bar config picks up the new type's bars; without
    // it the config keeps the bars of the old type.
    m_meter->configByGroup(m_group.get());
    ASSERT_FALSE(m_meter->getLoudnessBarConfig()->getBarAttributes().empty());
    // In the PPM-bar style the loudness bar lies over the PPM bar, which is what m_overlay
    // reports.
    m_meter->BarStyle.setValue(BarStylePpmBar);
    SplBarView ebu(20, 20, 20, 200, 120, 170, 0, m_meter.get());
    ebu.init();
    EXPECT_NE(ebu.m_litImage, nullptr);
    EXPECT_FALSE(ebu.m_singleColor);
    EXPECT_TRUE(ebu.m_overlay);
    // The SPL type's bars are drawn in one colour.
    m_group->setLoudnessType(new SplLoudnessType(m_group.get()));
    m_meter->configByGroup(m_group.get());
    SplBarView spl(20, 20, 20, 200, 120, 170, 0, m_meter.get());
    spl.init();
    EXPECT_TRUE(spl.m_singleColor);
}

TEST_F(ProgramMeterBarsTest, ChannelStripReadingsFollowTheNumericType)
{
    // A two-channel block whose own labels are "L" and "R"; the strip below still reports the
    // group's user label.
    auto block = std::make_shared<BarInstrumentDimension>(20, 20, 100, 200, 0, 0, false, 2, nullptr,
                                                          0, nullptr, 0, QStringList{"L", "R"}, 1,
                                                          false, 255, 1000);
    // Channel 1 takes "Right" from the group's UserChannelLabels, not "R" from the block.
    ProgramMeterChannelBarView strip(20, 20, 49, 200, 1, block, m_meter.get(), true);
    EXPECT_EQ(strip.getChannelLabel(), "Right");
    EXPECT_TRUE(strip.m_ppmBarEnabled);
    EXPECT_TRUE(strip.isOverHold());
    EXPECT_FALSE(strip.isOver());
    m_meter->NumericType.setValue(NumericTypeOff);
    // With read-outs off, both labels are empty.
    EXPECT_EQ(strip.getFirstNumLabel(), "");
    EXPECT_EQ(strip.getSecondNumLabel(), "");
    // Without values the read-outs stay empty rather than a blank.
    m_meter->NumericType.setValue(NumericTypePpmSpl);
    // No output data has been added to this meter, so the first label stays empty even with
    // read-outs on.
    EXPECT_EQ(strip.getFirstNumLabel(), "");
    // Channel 7 lies outside the group: its PPM bar is disabled and its label is empty.
    ProgramMeterChannelBarView outside(20, 20, 49, 200, 7, block, m_meter.get(), true);
    EXPECT_FALSE(outside.m_ppmBarEnabled);
    EXPECT_EQ(outside.getChannelLabel(), "");
}

TEST_F(ProgramMeterBarsTest, StripsShowTheWordsTheProcessorsDeliver)
{
    m_group->setLoudnessType(new EbuLoudnessType(m_group.get()));
    m_meter->configByGroup(m_group.get());
    m_meter->BarStyle.setValue(BarStylePpmBar);
    m_meter->NumericType.setValue(NumericTypePpmSpl);
    // Global setting shared with other tests; the last line of the test sets it back to
    // OverHoldTimeTime1.
    globalConfig.OverHoldTime.setValue(OverHoldTimeTimeManualReset);
    // Created with new and handed to the meter, because the processor controller owns and deletes
    // output data.
    WordOutput *ppm[2] = {new WordOutput, new WordOutput};
    WordOutput *loudness[2] = {new WordOutput, new WordOutput};
    // Integer arithmetic gives 5872024 for the left PPM word and 3355442 for the right; the
    // loudness words below come to 4194303 and 2516582.
    ppm[0]->m_word = 8388607 * 7 / 10;
    ppm[1]->m_word = 8388607 * 4 / 10;
    loudness[0]->m_word = 8388607 / 2;
    loudness[1]->m_word = 8388607 * 3 / 10;
    // One PPM and one loudness output per channel, added in channel order.
    for (int i = 0; i < 2; ++i) {
        m_meter->addPpmBalOutputData(ppm[i]);
        m_meter->addSplOutputData(loudness[i]);
    }
    QImage first;
    // Every rotation draws the same scene from a cleared page, so each logical image must equal
    // the unrotated one.
    for (int rotation = 0; rotation < 4; ++rotation) {
        setRotation(rotation);
        clearPage(ConfigManager::getSM502SchemeColor(1));
        // Drawing prints to stdout; it is captured here and dropped when GetCapturedStdout is
        // called after the channel loop.
        testing::internal::CaptureStdout();
        // A fresh block for each rotation starts its placement over.
        auto block = std::make_shared<BarInstrumentDimension>(
            10, 10, 150, 250, 0, 0, false, 2, nullptr, 0, nullptr, 0, QStringList{"L", "R"}, 1,
            false, 255, 1000);
        // startPlacement must come before the placement getters; nextBarPlacement at the end of
        // each pass moves to the next channel's slot.
        block->startPlacement();
        for (int channel = 0; channel < 2; ++channel) {
            ProgramMeterChannelBarView strip(block->getPlacementChannelBarX0(),
                                             block->getPlacementChannelBarY0(),
                                             block->getPlacementChannelBarW(),
                                             block->getPlacementChannelBarH(), channel, block,
                                             m_meter.get(), true);
            const int x = block->getPlacementBarX0();
            const int y = block->getPlacementBarY0();
            const int w = block->getPlacementBarW();
            const int h = block->getPlacementBarH();
            // Bars are created with new and handed to the strip through addBar.
            auto *level = new PpmBarView(x, y, w, h, h * 6 / 10, h * 9 / 10, channel, m_meter.get());
            auto *spot = new SplBarView(x, y, w, h, h * 6 / 10, h * 9 / 10, channel, m_meter.get());
            level->init();
            spot->init();
            spot->m_spanLength = 8;
            // The spot shares the PPM bar's record of each page and is given a fixed span length
            // of 8.
            spot->sharePageSpans(level);
            strip.addBar(level);
            strip.addBar(spot);
            // The strip is initialised once its two bars are attached, then drawn with the update,
            // fast and dynamic passes.
            strip.init(0, 0, 0, 0);
            strip.paintUpdate();
            strip.paintFast();
            strip.paintDynamic();
            block->nextBarPlacement();
        }
        testing::internal::GetCapturedStdout();
        // The block spans 10 to 160 across and 10 to 260 down, inside the 272 by 272 area that is
        // compared.
        const QImage image = logicalImage(0, 0, 272, 272);
        if (rotation == 0)
            first = image;
        else
            EXPECT_TRUE(image == first) << "rotation " << rotation;
    }
    EXPECT_TRUE(matchesReference(first, reference("programmeter")));
    globalConfig.OverHoldTime.setValue(OverHoldTimeTime1);
}
