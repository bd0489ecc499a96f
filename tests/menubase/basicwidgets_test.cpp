/*
 * Checks the basic menu widgets' sizes, layout and painting. Heights come from an installed
 * MenuPalette that depends on the screen height. Layouts are compared as text produced by
 * dumpWidgetTree, and painting is checked by probing pixels in the image that paintTree draws.
 * FixedBar returns the fixed colour indexes 1 to 5, so each painted band's colour is known in
 * advance.
 */
#include "menufixture.h"

#include "config/configmanager.h"
#include "menubase/barcolorsource.h"
#include "menubase/group.h"
#include "menubase/label.h"
#include "menubase/layout.h"
#include "menubase/leftlabel.h"
#include "menubase/menubar.h"
#include "menubase/menubutton.h"
#include "menubase/menupalette.h"
#include "menubase/menutoolbar.h"
#include "menubase/menuwindow.h"
#include "menubase/spacer.h"
#include "menubase/subtitle.h"

#include <QImage>
#include <QPainter>

namespace {

using BasicWidgetsTest = MenuFixture;

// Paints a widget tree into a white picture of the screen's size.
QImage paintTree(Widget *root)
{
    // The image matches the 480 × 272 root widget, so widget coordinates are also pixel
    // coordinates.
    QImage image(480, 272, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    root->paintRecursive(&painter);
    return image;
}

class FixedBar : public BarColorSource
{
public:
    // Each band gets its own index: normal 1, operation 2, over 3, background 4 and peak hold 5.
    int normalColorIndex() const override { return 1; }
    int operationColorIndex() const override { return 2; }
    int overColorIndex() const override { return 3; }
    int backgroundColorIndex() const override { return 4; }
    int peakholdColorIndex() const override { return 5; }
};

} // namespace

TEST_F(BasicWidgetsTest, HeightsFollowTheMenuRowHeight)
{
    // On a 272-pixel screen a label is 17 high; on a 480-pixel screen the row heights grow to 30,
    // 20, 10 and 12.
    struct Case
    {
        int screenHeight;
        int label, subtitle, separator, titleSpacer;
    } cases[] = {{272, 17, 11, 5, 5}, {480, 30, 20, 10, 12}};
    for (const Case &c : cases) {
        MenuPalette palette(c.screenHeight, false);
        // The palette is a loop-local object, so it is uninstalled at the end of each pass before
        // it is destroyed.
        MenuPalette::install(&palette);
        Label label(nullptr, "", Qt::AlignLeft);
        Subtitle subtitle(nullptr, "");
        SubtitleWithoutText separator(nullptr);
        MenuWindow window(nullptr);
        EXPECT_EQ(label.getLayoutHeight(), c.label);
        EXPECT_EQ(subtitle.getLayoutHeight(), c.subtitle);
        EXPECT_EQ(separator.getLayoutHeight(), c.separator);
        // The first child of a MenuWindow is the title spacer, whose height also follows the
        // palette.
        EXPECT_EQ(window.m_children.front()->getLayoutHeight(), c.titleSpacer);
        MenuPalette::install(nullptr);
    }
}

TEST_F(BasicWidgetsTest, AMenuWindowWithLabelledRowsLaysOutAsExpected)
{
    auto *window = new MenuWindow(m_root);
    window->m_title = "Settings";
    // A 212-pixel window plus the 60-pixel toolbar below it fill the 272-pixel screen.
    window->setBounds(0, 0, 480, 212);
    auto *column = new Group(window->m_content);
    column->setLayout(new VerticalLayout(0, 0, 0, 0));
    new Subtitle(column, "Display");
    auto *row = new LeftLabel(column, "Brightness", 40);
    auto *field = new MenuButton(row, "90 %");
    field->m_selected = true;
    new SubtitleWithoutText(column);
    auto *toolbar = new MenuToolbar(m_root);
    toolbar->setBounds(0, 212, 480, 60);
    auto *back = new MenuButton(toolbar, "Back");
    back->m_enabled = false;
    new MenuButton(toolbar, "Save");
    // A hidden toolbar is still laid out, so its buttons get bounds: 6 + 232 + 4 + 232 + 6 = 480.
    toolbar->m_visible = false;
    m_root->doLayout();
    EXPECT_EQ(dumpWidgetTree(m_root),
              "Widget 0,0 480x272\n"
              "  MenuWindow 0,0 480x212 \"Settings\"\n"
              "    VerticalSpacer 6,6 468x5\n"
              "    Group 6,15 468x55\n"
              "      Group 6,6 456x43\n"
              "        Subtitle 0,0 456x11 \"Display\"\n"
              "        LeftLabel 0,15 456x19 \"Brightness\"\n"
              "          ExpandingSpacer 1,1 182x17\n"
              "          MenuButton 187,1 268x17 selected \"90 %\"\n"
              "        SubtitleWithoutText 0,38 456x5\n"
              "  MenuToolbar 0,212 480x60 hidden\n"
              "    MenuButton 6,21 232x17 disabled \"Back\"\n"
              "    MenuButton 242,21 232x17 \"Save\"\n");
}

TEST_F(BasicWidgetsTest, ALeftLabelWhoseItemsAreAllFixedLosesItsLabelColumn)
{
    auto *row = new LeftLabel(m_root, "Fixed", 40);
    new HorizontalSpacer(50, row);
    row->setBounds(50, 0, 300, 20);
    row->doLayout();
    // Because every item has a fixed width, the label spacer collapses to width 0 and the fixed
    // spacer starts at x = 5.
    EXPECT_EQ(row->m_labelSpacer->m_width, 0);
    EXPECT_EQ(row->m_children[1]->m_x0, 5);
    const QImage image = paintTree(m_root);
    // The tab covers the whole height from the left edge on, and its step
    // reaches h / 2 pixels left of the widget.
    const QColor label(192, 192, 192);
    // The widget starts at x = 50 and is 20 high: (52, 17) lies inside it, (47, 14) lies on the
    // step left of its edge, and (42, 19) lies outside the tab.
    EXPECT_EQ(image.pixelColor(52, 17), label);
    EXPECT_EQ(image.pixelColor(47, 14), label);
    EXPECT_EQ(image.pixelColor(42, 19), QColor(Qt::white));
}

TEST_F(BasicWidgetsTest, SeparatorAndSubtitleLines)
{
    auto *separator = new SubtitleWithoutText(m_root);
    separator->setBounds(10, 10, 100, 5);
    auto *subtitle = new Subtitle(m_root, "");
    subtitle->setBounds(10, 40, 100, 11);
    auto *line = new VerticalLine(2, m_root);
    line->setBounds(200, 0, 2, 50);
    const QImage image = paintTree(m_root);
    const QColor label(192, 192, 192);
    // The 5-pixel separator at y = 10 draws its line on rows 12 and 13 only, leaving rows 11 and
    // 14 white.
    EXPECT_EQ(image.pixelColor(50, 11), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(50, 12), label);
    EXPECT_EQ(image.pixelColor(50, 13), label);
    EXPECT_EQ(image.pixelColor(50, 14), QColor(Qt::white));
    // The 11-pixel subtitle at y = 40 draws its line at its bottom, on rows 49 and 50.
    EXPECT_EQ(image.pixelColor(50, 49), label) << "an empty subtitle still shows its line";
    EXPECT_EQ(image.pixelColor(50, 50), label);
    // The 2-pixel-wide vertical line at x = 200 covers column 201.
    EXPECT_EQ(image.pixelColor(201, 25), label);
}

TEST_F(BasicWidgetsTest, ABarPreviewStacksItsColourBandsAndTheLowestTakesTheExtraRows)
{
    FixedBar bar;
    auto *preview = new MenuBar(m_root, &bar, 10);
    // The preview reports a fixed horizontal size, so layouts keep its width rather than
    // stretching it.
    EXPECT_TRUE(preview->isHorizontalFixed());
    preview->setBounds(20, 20, 10, 12);
    const QImage image = paintTree(m_root);
    // c = 2: background 0-1, peak hold 2-3, over 4-5, operation 6-7, normal 8-11.
    const int expected[] = {4, 4, 5, 5, 3, 3, 2, 2, 1, 1, 1, 1};
    // Row 0 is not checked; x = 25 stays clear of the black frame probed at x = 20.
    for (int row = 1; row < 12; ++row)
        EXPECT_EQ(image.pixelColor(25, 20 + row), ConfigManager::getQtInstrumentColor(expected[row])) << row;
    EXPECT_EQ(image.pixelColor(20, 25), QColor(Qt::black)) << "the frame";
}

TEST_F(BasicWidgetsTest, APercentSpacerFollowsItsParentsWidth)
{
    auto *spacer = new ParentHorizontalPercentSpacer(25, m_root);
    // 25 % of the root's 480-pixel width gives 120, and the width is recomputed from the parent on
    // each call, so a 100-pixel root gives 25.
    EXPECT_EQ(spacer->getWidth(), 120);
    EXPECT_EQ(spacer->getLayoutWidth(), 120);
    m_root->m_width = 100;
    EXPECT_EQ(spacer->getWidth(), 25);
}
