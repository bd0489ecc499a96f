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
        std::vector<int> rows;
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) {
                if (pixel(x + i, y + j) == color) {
                    rows.push_back(j);
                    break;
                }
            }
        }
        return rows;
    }
};

} // namespace

TEST_F(ScaleViewTest, LevelAdjustShiftsLabelNumbers)
{
    EXPECT_EQ(levelAdjust(0, "-20"), "-20");
    EXPECT_EQ(levelAdjust(3, "-20"), "-17");
    EXPECT_EQ(levelAdjust(3, "dB"), "3");
    EXPECT_EQ(levelAdjust(2147483647, "5"), "2147483647");
}

TEST_F(ScaleViewTest, TickRoomGrowsAtTwoHundredPixels)
{
    const FastFont *font = fastFont10;
    EXPECT_EQ(computeScaleWidth(100, 199, font, testScale(), 1, false, 0), 10 + 8 + 4);
    EXPECT_EQ(computeScaleWidth(100, 200, font, testScale(), 1, false, 0), 10 + 12 + 4);
    EXPECT_EQ(computeScaleWidth(100, 200, font, testScale(), 1, true, 0), 10 + 24 + 4);
    const int widest = maxLabelWidth(font, testScale(), 0);
    // "999" is the narrowest a scale gets.
    EXPECT_EQ(widest, std::max(font->getTextWidth("-50"), font->getTextWidth("999")));
    EXPECT_EQ(computeScaleWidth(199, 100, font, testScale(), 0, false, 0), 8 + widest);
    EXPECT_EQ(maxLabelWidth(font, testScale(), 1000), font->getTextWidth("1000"));
}

TEST_F(ScaleViewTest, MissingScaleFallsBackToTheRegistrysScale)
{
    testing::internal::CaptureStdout();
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
    globalConfig.UnitsEnabled.setValue(false);
    testing::internal::CaptureStdout();
    ScaleView scale(10, 20, 40, 30, 300, 300, fastFont10, testScale(), 0, 1, 0, 0, 0, false, true,
                    false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Created ScaleView with TPitch::x=40 TPitch::y=30\n");
    scale.paintUpdate();
    const uint16_t label = ConfigManager::getSM502SchemeColor(21);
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
    EXPECT_TRUE(rowsWith(26, 25, 44, 10, label).empty());
    globalConfig.UnitsEnabled.setValue(true);
    scale.paintUpdate();
    shortTicks.paintUpdate();
    EXPECT_FALSE(rowsWith(26, 25, 44, 10, label).empty());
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
    EXPECT_FALSE(rowsWith(10, 10, 40, 200, ConfigManager::getSM502SchemeColor(24)).empty());
    EXPECT_TRUE(rowsWith(10, 10, 40, 200, ConfigManager::getSM502SchemeColor(21)).empty());
}
