/*
 * Checks MenuPalette in three ways. First, its size metrics for each screen height and
 * orientation, and its fixed colours and pens. Second, the global install hook that menuPalette()
 * and menuFont() read. Third, that paintRoundedPanel produces exactly the pixels of filling and
 * then stroking roundedOutline. That comparison runs for a set of clip regions that cover the
 * panel's middle, its edges and its corners, and some that miss it.
 */
#include "menubase/menupalette.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <gtest/gtest.h>

namespace {

// One expected row of metrics for a screen height and orientation, compared field by field with a
// freshly built palette.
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

// The label share is 40 percent in every case. SCOPED_TRACE names the failing screen in the
// output.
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

// The colours and pens do not depend on the screen size, so a single 272-high landscape palette
// stands for all of them.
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
    // With no palette installed, the values are those of the 272-high landscape row: row height 17
    // and text size 7.
    EXPECT_EQ(menuPalette().m_rowHeight, 17);
    MenuPalette large(480, false);
    // The installed palette is a local, so it is uninstalled before the test ends.
    // install(nullptr) brings the default back, as the font size of 7 shows.
    MenuPalette::install(&large);
    EXPECT_EQ(menuPalette().m_rowHeight, 30);
    EXPECT_EQ(menuFont().pixelSize(), 12);
    MenuPalette::install(nullptr);
    EXPECT_EQ(menuFont().pixelSize(), 7);
}

namespace {

// A clip of one or two rectangles over the panel (20, 10, 200, 100).
struct PanelClipCase
{
    const char *what;
    QRect first;
    // Often an empty QRect, which adds nothing when united into the clip, so most cases clip to
    // one rectangle.
    QRect second;
};

// The panel covers x 20..219 and y 10..109. "Middle rows, full width" starts at x 22, just inside
// the 1-pixel outline at x 20. "At the outline inside" starts at x 21. "Over a corner" takes in
// the rounded corner at (20, 10).
const PanelClipCase panelClipCases[] = {
    {"middle", QRect(60, 40, 50, 20), QRect()},
    {"middle rows, full width", QRect(22, 40, 196, 20), QRect()},
    {"middle columns, full height", QRect(60, 12, 30, 96), QRect()},
    {"two middle rectangles", QRect(40, 30, 10, 10), QRect(150, 80, 20, 10)},
    {"over the left edge", QRect(15, 40, 30, 20), QRect()},
    {"over the right edge", QRect(200, 40, 30, 20), QRect()},
    {"at the outline inside", QRect(21, 40, 30, 20), QRect()},
    {"over a corner", QRect(18, 8, 12, 12), QRect()},
    {"middle and a corner", QRect(60, 40, 50, 20), QRect(210, 100, 20, 20)},
    {"beside the panel", QRect(230, 40, 20, 20), QRect()},
    {"the whole page", QRect(0, 0, 240, 130), QRect()},
};

// The page with the panel painted by `paint` within the clip.
template <class Paint>
QImage panelPage(const QRegion &clip, Paint paint)
{
    // A 16-bit image filled with a blue unlike both panel colours, so any pixel either renderer
    // misplaces changes the comparison.
    QImage image(240, 130, QImage::Format_RGB16);
    image.fill(QColor(10, 80, 200));
    QPainter painter(&image);
    // Both renderings use the same antialiasing and clip, so a difference can only come from how
    // the panel itself is drawn.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRegion(clip);
    paint(painter);
    return image;
}

// The panel as paths always draw it, filled, then outlined, and as it is
// painted.
QImage panelByPaths(const QRegion &clip, const QColor &fill, const QPen &outline)
{
    return panelPage(clip, [&](QPainter &painter) {
        // The radius of 6 matches the corner radius of the 272-high landscape palette.
        const QPainterPath path = roundedOutline(20, 10, 200, 100, 6);
        painter.fillPath(path, fill);
        painter.strokePath(path, outline);
    });
}

QImage panelPainted(const QRegion &clip, const QColor &fill, const QPen &outline)
{
    return panelPage(clip, [&](QPainter &painter) { paintRoundedPanel(&painter, 20, 10, 200, 100, 6, fill, outline); });
}

} // namespace

// Wherever the clip lies, the panel has the pixels of its paths: a clip in
// the plain middle is filled without the paths, any other is drawn by them.
TEST(MenuPaletteTest, RoundedPanelHasThePixelsOfItsPathsWhereverTheClipLies)
{
    // The panel is checked twice: once with its grey fill and outline pen, and once with a pen the
    // same colour as the fill, as sliders use it.
    const MenuPalette palette(272, false);
    for (const PanelClipCase &c : panelClipCases) {
        SCOPED_TRACE(c.what);
        // The clip is the union of the case's rectangles; an empty second rectangle leaves just
        // the first.
        const QRegion clip = QRegion(c.first).united(c.second);
        EXPECT_EQ(panelPainted(clip, palette.m_panelColor, palette.m_panelPen),
                  panelByPaths(clip, palette.m_panelColor, palette.m_panelPen));
        EXPECT_EQ(panelPainted(clip, palette.m_sliderColor, QPen(palette.m_sliderColor)),
                  panelByPaths(clip, palette.m_sliderColor, QPen(palette.m_sliderColor)));
    }
}
