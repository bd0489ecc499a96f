/*
 * Tests ScaleView's width and label helpers and its drawing. The drawing tests build views on the
 * fixture's screen, paint them and scan the page for pixels of a scheme colour. rowsWith and
 * columnsWith reduce a rectangle to the indices of rows or columns that contain the colour, which
 * lets tests check where labels, unit text and highlights fall. Construction prints a line, so
 * each test captures stdout around it, and one test checks the printed text. Tests set
 * UnitsEnabled in the global configuration before painting, because it changes what the scale
 * draws.
 */
#include "viewfixture.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "instrumentview/scaleview.h"
#include "view/fastfont.h"

#include <gtest/gtest.h>

namespace {

class ScaleViewTest : public ViewFixture
{
protected:
    // Rows of the rectangle that hold a pixel of the colour.
    std::vector<int> rowsWith(int x, int y, int w, int h, uint16_t color) const
    {
        return linesWith(x, y, w, h, color, false);
    }
    // Columns of the rectangle that hold a pixel of the colour.
    std::vector<int> columnsWith(int x, int y, int w, int h, uint16_t color) const
    {
        return linesWith(x, y, w, h, color, true);
    }

private:
    std::vector<int> linesWith(int x, int y, int w, int h, uint16_t color, bool columns) const
    {
        // Each line is scanned in order and left at its first match, so the result is ascending,
        // holds each index once and is relative to the rectangle's origin.
        std::vector<int> lines;
        const int count = columns ? w : h;
        const int across = columns ? h : w;
        for (int k = 0; k < count; ++k) {
            for (int i = 0; i < across; ++i) {
                // For columns, k runs along x and i along y; for rows the two are swapped.
                if (pixel(x + (columns ? k : i), y + (columns ? i : k)) == color) {
                    lines.push_back(k);
                    break;
                }
            }
        }
        return lines;
    }
};

} // namespace

TEST_F(ScaleViewTest, LevelAdjustShiftsLabelNumbers)
{
    // A numeric label is shifted by the offset, and a non-numeric label becomes the offset itself.
    EXPECT_EQ(levelAdjust(0, "-20"), "-20");
    EXPECT_EQ(levelAdjust(3, "-20"), "-17");
    EXPECT_EQ(levelAdjust(3, "dB"), "3");
    // Adding 5 to the int maximum yields the int maximum, not a wrapped value.
    EXPECT_EQ(levelAdjust(2147483647, "5"), "2147483647");
}

TEST_F(ScaleViewTest, TickRoomGrowsAtTwoHundredPixels)
{
    const FastFont *font = fastFont10;
    // Only the middle term changes: at 200 in the second argument it grows from 8 to 12, and with
    // the flag set it becomes 24.
    EXPECT_EQ(computeScaleWidth(100, 199, font, testScale(), 1, false, 0), 10 + 8 + 4);
    EXPECT_EQ(computeScaleWidth(100, 200, font, testScale(), 1, false, 0), 10 + 12 + 4);
    EXPECT_EQ(computeScaleWidth(100, 200, font, testScale(), 1, true, 0), 10 + 24 + 4);
    const int widest = maxLabelWidth(font, testScale(), 0);
    // "999" is the narrowest a scale gets.
    EXPECT_EQ(widest, std::max(font->getTextWidth("-50"), font->getTextWidth("999")));
    // In orientation 0 the width is 8 plus the widest label.
    EXPECT_EQ(computeScaleWidth(199, 100, font, testScale(), 0, false, 0), 8 + widest);
    // A last argument of 1000 makes "1000" the widest label.
    EXPECT_EQ(maxLabelWidth(font, testScale(), 1000), font->getTextWidth("1000"));
}

TEST_F(ScaleViewTest, MissingScaleFallsBackToTheRegistrysScale)
{
    testing::internal::CaptureStdout();
    // Built with a null scale, so the view must pick a scale of its own.
    ScaleView scale(10, 10, 40, 200, 300, 300, fastFont10, nullptr, 0, 0, 0, 0, 0, false, true,
                    false);
    testing::internal::GetCapturedStdout();
    ASSERT_NE(scale.m_scale, nullptr);
    EXPECT_EQ(scale.m_scale->getName(), QStringLiteral("Dig60"));
    EXPECT_EQ(computeScaleWidth(300, 300, fastFont10, nullptr, 0, false, 0),
              12 + std::max(fastFont10->getTextWidth("-60"), fastFont10->getTextWidth("999")));
}

TEST_F(ScaleViewTest, CrowdedLabelsKeepTheFirstAndTheLast)
{
    // With units off, only labels are drawn in the label colour.
    globalConfig.UnitsEnabled.setValue(false);
    testing::internal::CaptureStdout();
    ScaleView scale(10, 20, 40, 30, 300, 300, fastFont10, testScale(), 0, 1, 0, 0, 0, false, true,
                    false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Created ScaleView with TPitch::x=40 TPitch::y=30\n");
    scale.paintUpdate();
    const uint16_t label = ConfigManager::getSM502SchemeColor(21);
    // The view is 30 rows tall; labels may sit only in the top or bottom third.
    const std::vector<int> rows = rowsWith(10, 20, 40, 30, label);
    ASSERT_FALSE(rows.empty());
    // 0 at the top and -50 at the bottom; the inner labels would overlap them.
    EXPECT_LT(rows.front(), 10);
    EXPECT_GE(rows.back(), 20);
    for (int row : rows)
        EXPECT_TRUE(row < 10 || row >= 20) << row;
}

TEST_F(ScaleViewTest, UnitTextOnlyWithUnitsAndLongTicks)
{
    const uint16_t label = ConfigManager::getSM502SchemeColor(21);
    testing::internal::CaptureStdout();
    ScaleView scale(30, 40, 40, 200, 300, 300, fastFont10, testScale(), 0, 0, 0, 0, 0, false, true,
                    false);
    ScaleView shortTicks(130, 40, 40, 200, 300, 300, fastFont10, testScale(), 0, 0, 0, 0, 0, false,
                         true, true);
    testing::internal::GetCapturedStdout();
    globalConfig.UnitsEnabled.setValue(false);
    scale.paintUpdate();
    // This band lies just above and to the left of the view at (30, 40), where unit text would
    // appear.
    EXPECT_TRUE(rowsWith(26, 25, 44, 10, label).empty());
    globalConfig.UnitsEnabled.setValue(true);
    scale.paintUpdate();
    shortTicks.paintUpdate();
    EXPECT_FALSE(rowsWith(26, 25, 44, 10, label).empty());
    // The same band over shortTicks, whose last constructor argument is true, stays empty even
    // with units on.
    EXPECT_TRUE(rowsWith(126, 25, 44, 10, label).empty());
}

TEST_F(ScaleViewTest, SecondPictureShowsTheSecondLabels)
{
    testing::internal::CaptureStdout();
    ScaleView scale(10, 10, 40, 200, 300, 300, fastFont10, testScale(), 0, 0, 3, 0, 0, false, true,
                    false);
    testing::internal::GetCapturedStdout();
    ASSERT_NE(scale.m_firstPicture, nullptr);
    ASSERT_NE(scale.m_secondPicture, nullptr);
    EXPECT_NE(scale.m_firstPicture, scale.m_secondPicture);
    globalConfig.UnitsEnabled.setValue(false);
    scale.m_useSecondPicture = true;
    scale.paintUpdate();
    // Once the second picture is used, colour 24 labels appear and no colour 21 labels are left.
    EXPECT_FALSE(rowsWith(10, 10, 40, 200, ConfigManager::getSM502SchemeColor(24)).empty());
    EXPECT_TRUE(rowsWith(10, 10, 40, 200, ConfigManager::getSM502SchemeColor(21)).empty());
}

// The highlight marks the same stretch of the scale in either orientation:
// from its full-scale end (right of a horizontal scale, top of a vertical
// one) or from its low end.
TEST_F(ScaleViewTest, HighlightRunsFromTheNamedEndOfTheScale)
{
    const uint16_t highlight = ConfigManager::getSM502SchemeColor(37);
    const int length = 60;
    const struct
    {
        int orientation;
        bool fromFullScale;
        int first, last; // the highlighted pixels along the scale
    } cases[] = {
        {0, true, 0, length - 1},         // vertical, from the top
        {0, false, 200 - length, 199},    // vertical, from the bottom
        {1, true, 200 - length, 198},     // horizontal, to the last column but one
        {1, false, 0, length - 1},        // horizontal, from the left
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.orientation == 1 ? "horizontal" : "vertical")
                     + (c.fromFullScale ? ", from full scale" : ", from the low end"));
        clearPage(0);
        // A horizontal scale is 200 × 30 and a vertical one is 40 × 200, so the length of 60 runs
        // along the 200-pixel side.
        const int w = c.orientation == 1 ? 200 : 40;
        const int h = c.orientation == 1 ? 30 : 200;
        testing::internal::CaptureStdout();
        // Short ticks leave the outer highlight line whole.
        ScaleView scale(10, 10, w, h, 300, 300, fastFont10, testScale(), c.orientation, 0, 0, 0, length,
                        c.fromFullScale, false, true);
        testing::internal::GetCapturedStdout();
        scale.paintUpdate();
        const std::vector<int> along =
            c.orientation == 1 ? columnsWith(10, 10, w, h, highlight) : rowsWith(10, 10, w, h, highlight);
        ASSERT_FALSE(along.empty());
        EXPECT_EQ(along.front(), c.first);
        EXPECT_EQ(along.back(), c.last);
        // The size check requires one unbroken run of highlighted lines from first to last.
        EXPECT_EQ(int(along.size()), c.last - c.first + 1);
    }
}
