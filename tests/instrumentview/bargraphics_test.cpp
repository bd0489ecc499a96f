/*
 * Checks bargraphics::create, which renders a bar picture of 16-bit pixels from a BarGraphicsInfo
 * and hands back the same cached picture for an equal record. The tests cover the cache, the
 * normal, operation and over zones in each screen rotation, scale ticks on solid but not segmented
 * bars, zones snapped to the segment grid, the classic colours, and failures on a bad size or when
 * offscreen memory runs out. Pixels are read through at(), which maps logical bar coordinates to
 * device memory, so the same checks hold in every rotation.
 */
#include "viewfixture.h"

#include "instrumentview/bargraphics.h"
#include "view/fb.h"
#include "view/linuxfbdev.h"
#include "view/rotation.h"

#include <gtest/gtest.h>

namespace {

class BarGraphicsTest : public ViewFixture
{
protected:
    // A vertical solid bar 10 x 100 with zones at 60 and 80 pixels.
    static BarGraphicsInfo solidInfo(int fill)
    {
        BarGraphicsInfo info;
        info.m_width = 10;
        info.m_height = 100;
        // In portrait rotations the device buffer is 100 wide and 10 rows high, so pitch and rows
        // are swapped.
        info.m_pitch = isPortraitRotation(screenRotation) ? 100 : 10;
        info.m_rows = isPortraitRotation(screenRotation) ? 10 : 100;
        info.m_backgroundColor = 0x1111;
        info.m_normalColor = 0x07E0;
        info.m_operationColor = 0xFFE0;
        info.m_overColor = 0xF800;
        info.m_fillLength = fill;
        // Zones: normal from 0 to min(fill, 60), operation from 60 to fill clamped into 60 to 80,
        // over from 80 to max(fill, 80). With fill 70, normal ends at 60, operation at 70 and the
        // over zone is empty.
        info.m_normalEnd = std::min(fill, 60);
        info.m_operationStart = 60;
        info.m_operationEnd = std::max(60, std::min(fill, 80));
        info.m_overStart = 80;
        info.m_overEnd = std::max(fill, 80);
        info.m_segmentPitch = 1;
        return info;
    }

    // Logical pixel (x, y) of a picture made for `info`.
    static uint16_t at(const BarGraphicsInfo &info, const uint16_t *picture, int x, int y)
    {
        // The Rotation is built on the device pitch and rows, and the device point indexes the
        // buffer row by row.
        const Rotation rotation(screenRotation, info.m_pitch, info.m_rows);
        const Point d = rotation.toDevice(Point{x, y});
        return picture[d.y * info.m_pitch + d.x];
    }
};

} // namespace

TEST_F(BarGraphicsTest, EqualRecordsShareOnePicture)
{
    BarGraphicsInfo info = solidInfo(100);
    uint16_t *first = bargraphics::create(info);
    ASSERT_NE(first, nullptr);
    // An equal record returns the same pointer; changing only m_marker makes a second picture, and
    // clearing the cache drops both.
    EXPECT_EQ(bargraphics::create(info), first);
    info.m_marker = 5;
    uint16_t *second = bargraphics::create(info);
    EXPECT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(bargraphics::cachedCount(), 2);
    clearBarGraphicsCache();
    EXPECT_EQ(bargraphics::cachedCount(), 0);
}

TEST_F(BarGraphicsTest, ZonesAreLitUpToTheFillLengthAndClampedToTheBar)
{
    for (int rotation = 0; rotation < 4; ++rotation) {
        setRotation(rotation);
        SCOPED_TRACE(rotation);
        BarGraphicsInfo info = solidInfo(70);
        // The over zone runs to its own end regardless of the fill, so with 500 it is lit up to
        // the top of the bar.
        info.m_overEnd = 500; // beyond the bar: clamped
        const uint16_t *picture = bargraphics::create(info);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(at(info, picture, 0, 50), 0x1111);     // border column
        EXPECT_EQ(at(info, picture, 5, 99), 0x07E0);     // normal at the base
        // Level 65 lies in the operation zone; level 75 is above the fill of 70 but below the over
        // start of 80, so it stays background.
        EXPECT_EQ(at(info, picture, 5, 100 - 65), 0xFFE0); // operation zone
        EXPECT_EQ(at(info, picture, 5, 100 - 75), 0x1111); // above the fill, below the over zone
        EXPECT_EQ(at(info, picture, 5, 0), 0xF800);      // over to the full-scale end
        // With fill 0, normal ends at 0 and operation and over collapse to 60..60 and 80..80, so
        // nothing is lit.
        info = solidInfo(0);
        const uint16_t *off = bargraphics::create(info);
        EXPECT_EQ(at(info, off, 5, 99), 0x1111); // nothing lit
        EXPECT_EQ(at(info, off, 5, 10), 0x1111);
    }
}

TEST_F(BarGraphicsTest, SolidPicturesCarryDottedTicksSegmentedOnesDoNot)
{
    BarGraphicsInfo info = solidInfo(0);
    info.m_scale = testScale();
    const uint16_t *solid = bargraphics::create(info);
    // -20 dB at 600 per mille: row 40, dotted from column 1.
    EXPECT_EQ(at(info, solid, 1, 40), 0x8410);
    EXPECT_EQ(at(info, solid, 2, 40), 0x1111);
    EXPECT_EQ(at(info, solid, 3, 40), 0x8410);
    info.m_segmented = true;
    info.m_segmentPitch = 5;
    const uint16_t *segment = bargraphics::create(info);
    // Segmented pictures carry no scale ticks on that row.
    EXPECT_NE(at(info, segment, 1, 40), 0x8410);
    EXPECT_NE(at(info, segment, 3, 40), 0x8410);
}

TEST_F(BarGraphicsTest, SegmentedZonesStartOnTheSegmentGrid)
{
    BarGraphicsInfo info = solidInfo(100);
    info.m_segmented = true;
    info.m_segmentPitch = 5;
    info.m_orientation = 1;
    info.m_width = 100;
    info.m_height = 10;
    info.m_pitch = 100;
    info.m_rows = 10;
    // With a segment pitch of 5, both ends set to 62 snap down to 60, so the normal zone stops and
    // the operation zone starts at column 60.
    info.m_normalEnd = 62; // rounded down to 60
    info.m_operationStart = 62;
    const uint16_t *picture = bargraphics::create(info);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(at(info, picture, 0, 5), 0x07E0);
    // Column 4 is the gap after the first segment's four lit columns and stays colour 0, not
    // background.
    EXPECT_EQ(at(info, picture, 4, 5), 0);      // the gap between segments
    EXPECT_EQ(at(info, picture, 58, 5), 0x07E0);
    EXPECT_EQ(at(info, picture, 60, 5), 0xFFE0); // operation from 60
    EXPECT_EQ(at(info, picture, 30, 0), 0x1111); // border row
}

TEST_F(BarGraphicsTest, ClassicColoursByKind)
{
    const uint16_t expected[] = {0x40E0, 0x7100, 0xDB00, 0xFC00};
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_EQ(bargraphics::classicColor(kind), expected[kind]);
    // Kinds outside 0 to 3, above or below, get the colour of kind 0.
    EXPECT_EQ(bargraphics::classicColor(4), 0x40E0);
    EXPECT_EQ(bargraphics::classicColor(-1), 0x40E0);
}

TEST_F(BarGraphicsTest, BadSizeAndExhaustedMemoryGiveNoPictureAndRecordNothing)
{
    BarGraphicsInfo info = solidInfo(0);
    info.m_width = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(bargraphics::create(info), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "wrong bar dimension: width: 0, height: 100\n");
    // The 10 x 100 picture does not fit in the limited area; neither failure adds an entry to the
    // cache.
    limitOffscreenArea(500);
    info = solidInfo(0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(bargraphics::create(info), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Bar alloc: out of VRAM memory"),
              std::string::npos);
    EXPECT_EQ(bargraphics::cachedCount(), 0);
}
