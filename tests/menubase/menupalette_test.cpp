#include "menubase/menupalette.h"

#include <gtest/gtest.h>

namespace {

struct MetricsCase
{
    int height;
    bool portrait;
    int rowHeight, cornerRadius, textSize, buttonTextSize, titleHeight;
};

// 480 x 272, 272 x 480, 800 x 480 and 480 x 800.
const MetricsCase metricsCases[] = {
    {272, false, 17, 6, 7, 7, 10},
    {480, true, 15, 12, 6, 7, 17},
    {480, false, 30, 12, 12, 12, 17},
    {800, true, 25, 20, 11, 12, 29},
};

} // namespace

TEST(MenuPaletteTest, MetricsFollowTheScreenHeightAndOrientation)
{
    for (const MetricsCase &c : metricsCases) {
        const MenuPalette palette(c.height, c.portrait);
        SCOPED_TRACE(testing::Message() << "H " << c.height << (c.portrait ? " portrait" : " landscape"));
        EXPECT_EQ(palette.m_rowHeight, c.rowHeight);
        EXPECT_EQ(palette.m_cornerRadius, c.cornerRadius);
        EXPECT_EQ(palette.m_textSize, c.textSize);
        EXPECT_EQ(palette.m_buttonTextSize, c.buttonTextSize);
        EXPECT_EQ(palette.m_titleHeight, c.titleHeight);
        EXPECT_EQ(palette.m_labelPercent, 40);
    }
}

TEST(MenuPaletteTest, FixedColoursAndPens)
{
    const MenuPalette palette(272, false);
    EXPECT_EQ(palette.m_panelColor, QColor(222, 222, 222));
    EXPECT_EQ(palette.m_highlightColor, QColor(212, 151, 5));
    EXPECT_EQ(palette.m_buttonPressedLightColor, QColor(48, 41, 23));
    EXPECT_EQ(palette.m_sliderColor, QColor(46, 46, 46));
    EXPECT_EQ(palette.m_panelPen.color(), QColor(113, 113, 113));
    EXPECT_EQ(palette.m_panelPen.widthF(), 1.0);
    EXPECT_EQ(palette.m_panelPen.capStyle(), Qt::SquareCap);
    EXPECT_EQ(palette.m_panelPen.joinStyle(), Qt::BevelJoin);
    EXPECT_EQ(palette.m_textPen.color(), QColor(0, 0, 0));
    EXPECT_EQ(palette.m_whitePen, QPen(QColor(255, 255, 255)));
}

TEST(MenuPaletteTest, WidgetsReadTheInstalledPaletteElseTheDefaultScreens)
{
    EXPECT_EQ(menuPalette().m_rowHeight, 17);
    MenuPalette large(480, false);
    MenuPalette::install(&large);
    EXPECT_EQ(menuPalette().m_rowHeight, 30);
    EXPECT_EQ(menuFont().pixelSize(), 12);
    MenuPalette::install(nullptr);
    EXPECT_EQ(menuFont().pixelSize(), 7);
}
