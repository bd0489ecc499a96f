// An eight-channel programme meter in every bar style follows a level step
// frame by frame: its outputs move as the processors move a bar (at once
// upwards, downwards by at most the scale's fall-back step a frame), and
// every bar on every page shows the word of that frame.
#include "programmeterfixture.h"
#include "tests/instrumentview/fixedratehost.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "instrumentview/ppmbarview.h"
#include "instrumentview/programmeterchannelbarview.h"
#include "instrumentview/programmeterview.h"
#include "instrumentview/splbarview.h"
#include "view/linuxfbdev.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

const int channels = 8;

// A processor's bar of one channel: rises to its target at once and falls
// by at most the scale's fall-back step a frame (no limit without one).
struct BallisticBar
{
    int step;
    int word = 0;

    void advance(int target)
    {
        word = target >= word || step <= 0 ? target : std::max(target, word - step);
    }
};

class ProgramMeterBallisticsTest : public ProgramMeterFixture
{
protected:

    void usePage(int frame)
    {
        drawPageIndex = frame % 3;
        drawBuffer = screenPages[drawPageIndex];
    }

    FixedFrameRate m_rate{58};
};

std::vector<uint16_t> colorsOf(const BarView &bar)
{
    const BarColorSource &colors = *bar.m_barAttribute;
    const auto palette = [](int index) { return ConfigManager::getSM502InstrumentColor(index); };
    if (bar.m_overlay)
        return {palette(colors.normalColorIndex())};
    return {palette(colors.normalColorIndex()), palette(colors.operationColorIndex()),
            palette(colors.overColorIndex())};
}

// The pixels a vertical bar lights for a word: at least one, at most all.
int litPixels(const BarView &bar, int word)
{
    const int length = bar.m_height;
    return std::clamp(int(float(word) / 8388607.0f * float(length)), 1, length);
}

} // namespace

TEST_F(ProgramMeterBallisticsTest, EightBarsFollowALevelStepWithTheirScalesBallisticsInEveryBarStyle)
{
    struct Case
    {
        BarStyle style;
        int barsPerStrip; // with both kinds of bar
        int strips;
    };
    const Case cases[] = {
        {BarStylePpmBar, 2, 8},
        {BarStyleLoudBar2xSpot, 3, 8},
        {BarStyleLoudBar2xBar, 3, 8},
        {BarStyleDual, 2, 8},
        {BarStyleTwoBlocksHorizontal, 1, 16},
        {BarStyleTwoBlocksVertical, 1, 16},
    };
    // The step: PPM from -30 to -6 dBFS and back, loudness from -10 to +3 LU
    // and back (the loudness scale has no fall-back: it falls at once).
    const float ppmLow = -30.0f;
    const float ppmHigh = -6.0f;
    const float loudnessLow = -10.0f;
    const float loudnessHigh = 3.0f;
    const int stepUp = 10;
    const int stepDown = 30;
    const int frames = 170;
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.style));
        // Video memory afresh, as every build of the measuring screen.
        setRotation(2);
        ProgramMeterGroup group(channels, true, "EBU");
        group.enableBars(true, true);
        ProgramMeterInstrument &meter = *group.meter;
        meter.BarStyle.setValue(c.style);
        meter.getPpmBarConfig()->PeakholdFallbackTime.setValue(PeakholdFallbackTimeOff);
        meter.getLoudnessBarConfig()->PeakholdFallbackTime.setValue(PeakholdFallbackTimeOff);
        const MeterScale *ppmScale = group.ppmScale();
        const MeterScale *loudnessScale = group.loudnessScale();
        ASSERT_GT(ppmScale->getFallbackStep(), 0);
        testing::internal::CaptureStdout();
        ProgramMeterView view(8, 10, 464, 252, &meter);
        testing::internal::GetCapturedStdout();
        ASSERT_FALSE(view.isTooSmall());

        ASSERT_EQ(int(view.channelBars().size()), c.strips);

        std::vector<BallisticBar> ppm(channels, BallisticBar{ppmScale->getFallbackStep()});
        std::vector<BallisticBar> loudness(channels, BallisticBar{loudnessScale->getFallbackStep()});
        for (int frame = 0; frame < 3; ++frame) {
            usePage(frame);
            view.paintUpdate();
        }
        int fallFrames = 0;
        for (int frame = 0; frame < frames; ++frame) {
            const bool high = frame >= stepUp && frame < stepDown;
            const int ppmTarget = ProgramMeterGroup::barWord(ppmScale, high ? ppmHigh : ppmLow);
            const int loudnessTarget = ProgramMeterGroup::barWord(loudnessScale, high ? loudnessHigh : loudnessLow);
            for (int i = 0; i < channels; ++i) {
                ppm[size_t(i)].advance(ppmTarget);
                loudness[size_t(i)].advance(loudnessTarget);
                group.ppm[size_t(i)]->m_bar = ppm[size_t(i)].word;
                group.loudness[size_t(i)]->m_bar = loudness[size_t(i)].word;
            }
            if (frame >= stepDown && ppm[0].word != ppmTarget)
                ++fallFrames;
            usePage(frame);
            view.paintDynamic();
            view.paintFast();
            for (const ProgramMeterChannelBarView *strip : view.channelBars()) {
                ASSERT_TRUE(strip->m_bars.size() == size_t(c.barsPerStrip));
                for (const BarView *bar : strip->m_bars) {
                    ASSERT_TRUE(bar->m_litImage) << "no pictures";
                    ASSERT_GE(bar->m_width, 4);
                    const bool isPpm = dynamic_cast<const PpmBarView *>(bar) != nullptr;
                    const int word = (isPpm ? ppm : loudness)[size_t(strip->m_channelIndex)].word;
                    ASSERT_EQ(litExtent(*bar, colorsOf(*bar)), litPixels(*bar, word))
                        << "frame " << frame << ", channel " << strip->m_channelIndex
                        << (isPpm ? ", PPM bar" : ", loudness bar");
                }
            }
        }
        // The fall takes as long as the scale's fall-back rate says: 20 dB in
        // 1.7 s at the standard board's 57.74 frames a second.
        const float expected = (ppmHigh - ppmLow) / 20.0f * 1.7f * 57.74f;
        EXPECT_NEAR(float(fallFrames), expected, 2.0f);
        EXPECT_EQ(ppm[0].word, ProgramMeterGroup::barWord(ppmScale, ppmLow));
    }
}
