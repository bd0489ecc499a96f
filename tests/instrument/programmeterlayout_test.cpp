/*
 * Tests of how the programme meter lays out its bar blocks, read back through RecordedBlocks::of,
 * which returns the BarBlockLayout recorded for a meter's block geometry. The cases cover the dual
 * block, two blocks stacked along or across the bars, the share of the numeric read-outs between
 * side-by-side blocks, the spot correlator and the classic pair, and the fallbacks for empty or
 * unknown arrangements. Bars are switched on per configuration with the fixture's enableBars,
 * which first disables every bar of that configuration.
 */
#include "config/meterscale.h"
#include "instrument/loudnessbarconfig.h"
#include "instrument/meterscalelookup.h"
#include "programmeterfixture.h"
#include "recordedblocks.h"

namespace {

class ProgramMeterLayoutTest : public ProgramMeterFixture
{
protected:
    // Each test gets its own recorder, so made counts only the blocks that this test's layouts
    // create.
    RecordedBlocks blocks;
};

// In the dual style, loudness bars count as PPM bars: two enabled loudness bars give a PPM count
// of 2 and a loudness count of 0. The block then has no first scale, and its second scale is the
// loudness type's scale.
TEST_F(ProgramMeterLayoutTest, DualBlockWithOnlyLoudnessBarsHasNoPpmScale)
{
    ProgramMeterInstrument meter(group(2, true));
    enableBars(meter.getPpmBarConfig(), {});
    enableBars(meter.getLoudnessBarConfig(), {0, 1});
    EXPECT_EQ(meter.getPpmBarCount(), 2);
    EXPECT_EQ(meter.getLoudnessBarCount(), 0);
    meter.initBarInstrumentDimension(0, 0, 200, 150);
    const BarBlockLayout &block = RecordedBlocks::of(meter.m_barInstrumentDimension);
    EXPECT_EQ(block.barCount, 2);
    EXPECT_EQ(block.firstScale, nullptr);
    EXPECT_EQ(block.secondScale, findMeterScale(types.back()->ScaleName.getValue()));
    EXPECT_EQ(block.channelLabels, QStringList({"L", "R"}));
    // With a single block nothing evens out font or bar width between blocks, and the recorded
    // limits stay at 255 and 1000.
    EXPECT_EQ(block.labelFontLimit, 255);
    EXPECT_EQ(block.maxBarWidth, 1000);
}

TEST_F(ProgramMeterLayoutTest, SplitAlongTheBarsShowsTheSameSpanInBothBlocks)
{
    ProgramMeterInstrument meter(group(6, true));
    meter.BarStyle.setValue(BarStyleTwoBlocksVertical);
    enableBars(meter.getPpmBarConfig(), {0, 1, 2});
    enableBars(meter.getLoudnessBarConfig(), {4, 5});
    // Vertical bars, blocks stacked: along the bars.
    EXPECT_TRUE(meter.isSplitAlongBars());
    // Along the bars each block spans all six channels, so both counts are six, although only
    // three PPM bars and two loudness bars are enabled.
    EXPECT_EQ(meter.getPpmBarCount(), 6);
    EXPECT_EQ(meter.getLoudnessBarCount(), 6);
    meter.initBarInstrumentDimension(10, 20, 300, 427);
    const BarBlockLayout &ppm = RecordedBlocks::of(meter.m_barInstrumentDimension);
    const BarBlockLayout &loud = RecordedBlocks::of(meter.m_loudnessBarInstrumentDimension);
    // Worked: 427 minus 27 pixels leaves 400, which halves to 200 per block. The loudness block
    // starts at 20 + 27 + 200 = 247.
    EXPECT_EQ(ppm.height, (427 - 27) / 2);
    EXPECT_EQ(loud.height, ppm.height);
    EXPECT_EQ(loud.y, 20 + 27 + ppm.height);
    EXPECT_FALSE(loud.spotCorrelator);
    // Second pass: both blocks share the smaller font and bar width.
    EXPECT_EQ(blocks.made.size(), 4u);
    EXPECT_EQ(ppm.maxBarWidth, loud.maxBarWidth);
    EXPECT_EQ(ppm.labelFontLimit, loud.labelFontLimit);

    // Horizontal bars: the blocks lie across the bars, sized 3 : 2.
    meter.BarOrientation.setValue(BarOrientationHorizontal);
    // Across the bars each block holds only its own enabled bars, three and two. The 400 usable
    // pixels are split in that ratio, giving 240 and 160.
    EXPECT_EQ(meter.getPpmBarCount(), 3);
    EXPECT_EQ(meter.getLoudnessBarCount(), 2);
    meter.initBarInstrumentDimension(0, 0, 300, 427);
    EXPECT_EQ(RecordedBlocks::of(meter.m_barInstrumentDimension).height, 3 * 400 / 5);
    EXPECT_EQ(RecordedBlocks::of(meter.m_loudnessBarInstrumentDimension).height, 2 * 400 / 5);
}

// Horizontal blocks side by side divide a combined read-out: the PPM block shows the PPM numbers
// and the loudness block shows the loudness numbers. A single type goes only to its own block.
TEST_F(ProgramMeterLayoutTest, SideBySideHorizontalBlocksSplitTheNumericReadouts)
{
    ProgramMeterInstrument meter(group(2, true));
    meter.BarStyle.setValue(BarStyleTwoBlocksHorizontal);
    meter.BarOrientation.setValue(BarOrientationHorizontal);
    enableBars(meter.getLoudnessBarConfig(), {0, 1});
    const struct
    {
        NumericType numeric;
        int ppm;
        int loud;
    } cases[] = {{NumericTypePpmSpl, NumericTypePpm, NumericTypeSpl},
                 {NumericTypeSpl, NumericTypeOff, NumericTypeSpl},
                 {NumericTypePpm, NumericTypePpm, NumericTypeOff},
                 {NumericTypeOff, NumericTypeOff, NumericTypeOff}};
    for (const auto &c : cases) {
        meter.NumericType.setValue(c.numeric);
        meter.initBarInstrumentDimension(0, 0, 427, 200);
        EXPECT_EQ(RecordedBlocks::of(meter.m_barInstrumentDimension).numericType, c.ppm);
        EXPECT_EQ(RecordedBlocks::of(meter.m_loudnessBarInstrumentDimension).numericType, c.loud);
        // The PPM block's width of 200 is (427 - 27) / 2, the same split that stacked blocks get
        // in height.
        EXPECT_EQ(RecordedBlocks::of(meter.m_barInstrumentDimension).width, 200);
    }
    // Vertical bars side by side keep the instrument's numeric type.
    meter.BarOrientation.setValue(BarOrientationVertical);
    meter.NumericType.setValue(NumericTypeSpl);
    meter.initBarInstrumentDimension(0, 0, 427, 200);
    EXPECT_EQ(RecordedBlocks::of(meter.m_barInstrumentDimension).numericType, NumericTypeSpl);
}

// The spot correlator shows on a stereo PPM-bar meter only while both channel bars are enabled and
// the design is not classic. The classic design pairs the two bars in one block with no second
// scale, and a mono group never gets that pair.
TEST_F(ProgramMeterLayoutTest, SpotCorrelatorAndClassicPair)
{
    ProgramMeterInstrument meter(group(2, true));
    meter.BarStyle.setValue(BarStylePpmBar);
    EXPECT_TRUE(meter.isSpotCorrelatorShown());
    enableBars(meter.getPpmBarConfig(), {1});
    EXPECT_EQ(meter.getPpmBarCount(), 1);
    EXPECT_FALSE(meter.isSpotCorrelatorShown());
    enableBars(meter.getPpmBarConfig(), {0, 1});
    meter.BarDesign.setValue(BarDesignClassic);
    EXPECT_FALSE(meter.isSpotCorrelatorShown());
    meter.initBarInstrumentDimension(0, 0, 200, 200);
    EXPECT_TRUE(RecordedBlocks::of(meter.m_barInstrumentDimension).classicPair);
    EXPECT_EQ(RecordedBlocks::of(meter.m_barInstrumentDimension).secondScale, nullptr);
    ProgramMeterInstrument mono(group(1, true));
    mono.BarDesign.setValue(BarDesignClassic);
    mono.initBarInstrumentDimension(0, 0, 200, 200);
    EXPECT_FALSE(RecordedBlocks::of(mono.m_barInstrumentDimension).classicPair);
}

TEST_F(ProgramMeterLayoutTest, SplitWithoutBarsKeepsTheEarlierBlocks)
{
    ProgramMeterInstrument meter(group(2, true));
    meter.initBarInstrumentDimension(0, 0, 200, 200);
    const std::shared_ptr<BarBlockGeometry> earlier = meter.m_barInstrumentDimension;
    meter.BarStyle.setValue(BarStyleTwoBlocksHorizontal);
    enableBars(meter.getPpmBarConfig(), {});
    enableBars(meter.getLoudnessBarConfig(), {});
    meter.initBarInstrumentDimension(0, 0, 100, 100);
    // With both bar lists empty, the split style keeps the geometry object of the previous layout
    // (compared by pointer) and makes no new one.
    EXPECT_EQ(meter.m_barInstrumentDimension, earlier);
    // Only loudness bars: one block of the loudness scale, no spot.
    enableBars(meter.getLoudnessBarConfig(), {1});
    meter.initBarInstrumentDimension(0, 0, 100, 100);
    const BarBlockLayout &block = RecordedBlocks::of(meter.m_barInstrumentDimension);
    EXPECT_EQ(block.barCount, 1);
    EXPECT_EQ(block.firstScale, findMeterScale(types.back()->ScaleName.getValue()));
    EXPECT_FALSE(block.spotCorrelator);
}

TEST_F(ProgramMeterLayoutTest, UnknownArrangementIsLaidOutAsAnEmptyDualBlock)
{
    ProgramMeterInstrument meter(group(2, true));
    // BarStyle(9) is outside the named styles. Laying it out prints a warning and falls back to a
    // dual block, which is empty here because getPpmBarCount returns 0 for this style.
    meter.BarStyle.setValue(BarStyle(9));
    EXPECT_EQ(meter.getPpmBarCount(), 0);
    testing::internal::CaptureStdout();
    meter.initBarInstrumentDimension(0, 0, 200, 200);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "warning: unknown bar style mode: 9, using BarStyleDual\n");
    EXPECT_EQ(RecordedBlocks::of(meter.m_barInstrumentDimension).barCount, 0);
}

TEST_F(ProgramMeterLayoutTest, LoudnessBarsShorterThanThePpmListCountAsDisabled)
{
    ProgramMeterInstrument meter(group(2, true));
    // Clearing the loudness BarAttribute list makes it shorter than the PPM list. The missing
    // entries count as disabled bars in both counts and in the span.
    meter.getLoudnessBarConfig()->BarAttribute.clear();
    enableBars(meter.getPpmBarConfig(), {});
    EXPECT_EQ(meter.getPpmBarCount(), 0);
    EXPECT_EQ(meter.getEnabledBarSpan(), 0);
    // The size search with the recorded geometry: bars need 60 pixels.
    enableBars(meter.getPpmBarConfig(), {0, 1});
    EXPECT_LT(meter.getMinPixelHeight(), 300);
}

} // namespace
