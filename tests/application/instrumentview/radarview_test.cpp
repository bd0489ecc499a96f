#include "loudnessviewfixture.h"

#include "config/configmanager.h"
#include "instrument/radarinstrument.h"
#include "instrumentview/instrumentviews.h"
#include "instrumentview/radarview.h"
#include "support/referenceimage.h"
#include "view/fb.h"
#include "view/rgb565.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace {

const int radarSceneSize = 272;

class RadarViewTest : public LoudnessViewFixture
{
protected:
    void SetUp() override
    {
        LoudnessViewFixture::SetUp();
        feed();
        m_radar = std::make_unique<RadarInstrument>(m_group);
        m_radar->Speed.setValue(RadarSpeed1min);
        RadarEngineSettings settings{ -23.0f, 0, 10.0f, 3.0f, -1.0f };
        m_radar->engine().setup(1, 59.95f, settings);
        m_radar->engine().setCorrection(1.0f);
        // A minute of programme swinging around the target, a stretch of
        // silence in it.
        for (int frame = 0; frame < 3600; ++frame) {
            const float db = frame > 2000 && frame < 2300
                                 ? -200.0f
                                 : -26.0f + 8.0f * std::sin(float(frame) * 0.004f) + 3.0f * std::sin(float(frame) * 0.05f);
            const int word = int(8388607.0f * std::pow(10.0f, db / 20.0f));
            m_radar->engine().queueLevels(word, db);
            if (frame % 500 == 499)
                m_radar->engine().processQueued();
        }
        m_radar->engine().processQueued();
        RadarView::resetRadarViewCount();
    }
    void TearDown() override
    {
        m_radar.reset();
        LoudnessViewFixture::TearDown();
    }

    static void runFrames(RadarView &view, int frames)
    {
        for (int i = 0; i < frames; ++i)
            view.paintDynamic();
    }

    std::unique_ptr<RadarInstrument> m_radar;
};

} // namespace

TEST_F(RadarViewTest, TheViewsFactoryMakesItAndTheInstrumentKnowsIt)
{
    std::unique_ptr<Widget> view(instrumentViews.createView(m_radar.get(), 10, 20, 200, 200));
    auto *radar = dynamic_cast<RadarView *>(view.get());
    ASSERT_TRUE(radar);
    EXPECT_TRUE(radar->isComplete());
    EXPECT_EQ(radar->geometry().diameter, 192);
    // The instrument clears the drawing through the view while it lives.
    m_radar->resetLoudness();
    view.reset();
    m_radar->resetLoudness();
}

TEST_F(RadarViewTest, TwoRadarsDoTheirHeavyFramesThreeFramesApart)
{
    RadarView first(0, 0, 136, 136, m_radar.get());
    RadarView second(136, 0, 136, 136, m_radar.get());
    EXPECT_EQ(first.number(), 0);
    EXPECT_EQ(second.number(), 1);
    first.paintUpdate();
    second.paintUpdate();
    int firstZero = -1;
    int secondZero = -1;
    for (int frame = 1; frame <= 10; ++frame) {
        first.paintDynamic();
        second.paintDynamic();
        if (first.frameState() == 0 && firstZero < 0)
            firstZero = frame;
        if (second.frameState() == 0 && secondZero < 0)
            secondZero = frame;
    }
    EXPECT_EQ(secondZero - firstZero, 3);
}

TEST_F(RadarViewTest, AViewWithoutVideoMemoryDrawsNothing)
{
    vramAllocator.clear();
    clearPage(0);
    testing::internal::CaptureStdout();
    RadarView view(0, 0, 200, 200, m_radar.get());
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("out of VRAM memory: radarview not available"), std::string::npos);
    EXPECT_FALSE(view.isComplete());
    runFrames(view, 20);
    view.resetRadar();
    EXPECT_EQ(pixel(100, 100), 0);
}

TEST_F(RadarViewTest, PictureOfARunningRadarAlikeInEveryRotation)
{
    const QImage first = pictureInEveryRotation(ConfigManager::getSM502SchemeColor(1), radarSceneSize, radarSceneSize, [&] {
        RadarView::resetRadarViewCount();
        RadarView view(16, 24, 240, 240, m_radar.get());
        ASSERT_TRUE(view.isComplete());
        view.paintUpdate();
        // Sixteen chunks complete a pass: eight cycles of seven frames.
        runFrames(view, 7 * 9 + 4);
    });
    EXPECT_TRUE(matchesReference(first, reference("radarview")));
}

// The grid is laid over each new picture of the history, whichever frame of
// the cycle completes it: from the first picture on, every frame shows all
// of the grid's pixels in its disc. A disc whose picture takes an odd
// number of frames completes it on the one frame and then on the other.
TEST_F(RadarViewTest, EveryFrameShowsTheGrid)
{
    const struct
    {
        int side;
        int gridPixels;
    } radars[] = { { 120, 879 }, { 240, 1892 } };
    const uint16_t gridColors[] = { Rgb565::fromArgb(qRgb(40, 56, 88)).value(),
                                    Rgb565::fromArgb(qRgb(79, 104, 145)).value() };
    for (const auto &radar : radars) {
        RadarView::resetRadarViewCount();
        RadarView view(16, 24, radar.side, radar.side, m_radar.get());
        ASSERT_TRUE(view.isComplete());
        view.paintUpdate();
        // Eight cycles of seven frames and the three after the update
        // complete the first picture.
        runFrames(view, 3 + 7 * 8);
        const RadarGeometry &disc = view.geometry();
        std::vector<int> counts;
        for (int frame = 0; frame < 3 * 7 * 8; ++frame) {
            view.paintDynamic();
            int count = 0;
            for (int y = disc.squareY; y < disc.squareY + disc.diameter; ++y) {
                for (int x = disc.squareX; x < disc.squareX + disc.diameter; ++x)
                    count += int(std::count(std::begin(gridColors), std::end(gridColors), pixel(x, y)));
            }
            counts.push_back(count);
        }
        // The frames that show another number of grid pixels, each with its
        // number.
        std::string others;
        for (size_t frame = 0; frame < counts.size(); ++frame) {
            if (counts[frame] != radar.gridPixels)
                others += ' ' + std::to_string(frame) + ':' + std::to_string(counts[frame]);
        }
        EXPECT_EQ(others, "") << "a disc of " << radar.side << ", " << radar.gridPixels << " grid pixels";
    }
}

// A disc of the heavy preset's size keeps its ring labels readable.
TEST_F(RadarViewTest, PictureOfASmallRadar)
{
    clearPage(ConfigManager::getSM502SchemeColor(1));
    RadarView::resetRadarViewCount();
    RadarView view(16, 24, 120, 120, m_radar.get());
    ASSERT_TRUE(view.isComplete());
    view.paintUpdate();
    runFrames(view, 7 * 9 + 4);
    EXPECT_TRUE(matchesReference(logicalImage(0, 0, 160, 160), reference("radarview-small")));
}

TEST_F(RadarViewTest, StatisticsPage)
{
    m_radar->InstrumentMode.setValue(RadarInstrumentModeStatistics);
    clearPage(ConfigManager::getSM502SchemeColor(1));
    RadarView view(16, 24, 240, 240, m_radar.get());
    view.paintUpdate();
    runFrames(view, 2);
    EXPECT_TRUE(matchesReference(logicalImage(0, 0, radarSceneSize, radarSceneSize), reference("radarstatistics")));
}
