/*
 * Checks the colour fields of a menu page: a single colour field opens one ColorSelectionSlider in
 * the detail area, and a colours button lists several colour settings, each of which can open the
 * slider. A tap on a colour writes the setting at once and recolours its button without calling
 * show() again; the page's log records every rebuild, so an empty log proves none took place.
 * Other tests rebuild the page with showThis() and check which field stays selected, whether a
 * slider comes back, and that a second press on a selected button closes its field.
 */
#include "framefixture.h"

#include "config/configmanager.h"
#include "datamodel/identifiercolorattribute.h"
#include "datamodel/instrumentcolorattribute.h"
#include "menubase/colorselectionslider.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/subtitle.h"

namespace {

using Log = std::vector<std::string>;

// Returns the first MenuButton under root whose text matches exactly, in the order findWidgets
// gives; returns null when there is none.
MenuButton *findButton(Widget *root, const QString &text)
{
    for (MenuButton *button : findWidgets<MenuButton>(root)) {
        if (button->m_text == text)
            return button;
    }
    return nullptr;
}

// A page with a colour of each palette and a colours button for three
// instrument colours.
class ColorsPage : public LogPage
{
public:
    // Sets up the starting palette indexes: bar 7 with default 3, identifier 2, and the three
    // listed colours 10, 11 and 12, each with default 1. The tests look for these numbers on the
    // buttons and sliders.
    explicit ColorsPage(Log &log) : LogPage(log, "colors")
    {
        m_bar.init(nullptr, "BarColor", "Bar Colour", 7);
        m_bar.defaultValue = 3;
        m_identifier.init(nullptr, "Identifier", "Identifier", 2);
        for (int i = 0; i < 3; ++i) {
            m_colors[i].init(nullptr, QString("Color%1").arg(i), QString("Colour %1").arg(i), 10 + i);
            m_colors[i].defaultValue = 1;
        }
    }
    void show() override
    {
        // Each rebuild logs "show colors"; the tests count these entries to tell a rebuild from an
        // in-place change.
        m_log.push_back("show colors");
        createMainAndDetailContent(true);
        startLocalToolbarAdd();
        m_barButton = addInstrumentColorField(&m_bar);
        m_identifierButton = addIdentifierColorField(&m_identifier);
        newRow();
        // One button covers three attributes; its rows appear in the detail area only when the
        // button is pressed.
        m_colorsButton = addColorsButtonRow({&m_colors[0], &m_colors[1], &m_colors[2]}, "Colours");
        addEmptyCompactFieldRow();
        finishContent();
    }

    InstrumentColorAttribute m_bar;
    IdentifierColorAttribute m_identifier;
    InstrumentColorAttribute m_colors[3];
    // These pointers are set again on every show(), so after a rebuild they point at the new
    // buttons.
    MenuButton *m_barButton = nullptr;
    MenuButton *m_identifierButton = nullptr;
    MenuButton *m_colorsButton = nullptr;
};

class ColorFieldsTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        // The page is handed to the menu frame, and the fixture keeps only a pointer to it.
        m_page = new ColorsPage(m_log);
        menuFrame->showMenuScreenAndAddToHistory(m_page);
        // A single frame lets the frame build the page, so the field buttons exist when each test
        // starts.
        runFrames(1);
    }

    std::vector<ColorSelectionSlider *> sliders() const
    {
        // Every slider currently in the detail area; an empty result means no colour field is
        // open.
        return findWidgets<ColorSelectionSlider>(m_page->m_detailContent);
    }
    // The text of the page's detail subtitle, which names the field that is open.
    std::string detailSubtitle() const { return m_page->m_detailSubtitle->m_text.toStdString(); }

    ColorsPage *m_page = nullptr;
};

} // namespace

TEST_F(ColorFieldsTest, AColourFieldOpensItsSliderAndWritesEveryTouchWithoutARebuild)
{
    MenuButton *field = m_page->m_barButton;
    // The button's background shows the colour of its palette index, here 7.
    EXPECT_EQ(field->m_backgroundColor, ConfigManager::getQtInstrumentColor(7));
    EXPECT_TRUE(field->m_reselectClosesField);
    EXPECT_TRUE(sliders().empty());

    m_log.clear();
    // The log is cleared only now, so the rebuild done while showing the page in SetUp is not
    // counted.
    tapWidget(field);
    EXPECT_EQ(m_page->m_activeField, &m_page->m_bar);
    EXPECT_EQ(detailSubtitle(), "Selection: Bar Colour");
    ASSERT_EQ(sliders().size(), 1u);
    ColorSelectionSlider *slider = sliders()[0];
    // The instrument palette offers 32 colours, and the slider marks the attribute's current index
    // 7.
    EXPECT_EQ(slider->m_colorRects.size(), 32u);
    EXPECT_EQ(slider->m_selectedIndex, 7);
    EXPECT_TRUE(field->m_selected);

    // Tapping rectangle 20 writes index 20 at once and recolours the field button to match.
    tapWidget(slider->m_colorRects[20]);
    EXPECT_EQ(m_page->m_bar.value, 20);
    EXPECT_EQ(field->m_backgroundColor, ConfigManager::getQtInstrumentColor(20));
    // The default button restores defaultValue 3, which the constructor set.
    tapWidget(findButton(slider, "Choose Default Color"));
    EXPECT_EQ(m_page->m_bar.value, 3);
    EXPECT_EQ(m_log, Log{}) << "a colour choice rebuilds nothing";
}

TEST_F(ColorFieldsTest, ARebuiltPageSelectsTheOpenColourFieldWithoutASliderAndItsNextPressClosesIt)
{
    tapWidget(m_page->m_barButton);
    m_log.clear();
    // The rebuild keeps the open field as m_activeField, but a single colour field comes back only
    // as a selected button, with no slider.
    m_page->showThis();
    runFrames(1);
    EXPECT_EQ(m_log, Log{"show colors"});
    EXPECT_TRUE(m_page->m_barButton->m_selected);
    EXPECT_TRUE(sliders().empty()) << "the single colour fields only select their button";
    EXPECT_EQ(m_page->m_activeField, &m_page->m_bar);

    // The selected field button closes its field when pressed again.
    m_log.clear();
    // Pressing the selected button again clears the active field and rebuilds the page once.
    tapWidget(m_page->m_barButton);
    EXPECT_EQ(m_page->m_activeField, nullptr);
    EXPECT_EQ(m_log, Log{"show colors"});
    EXPECT_FALSE(m_page->m_barButton->m_selected);
    EXPECT_TRUE(sliders().empty());
}

TEST_F(ColorFieldsTest, IdentifierColoursUseTheirPaletteAndAnIndexBeyondItShowsBlackAndNoFrame)
{
    EXPECT_EQ(m_page->m_identifierButton->m_backgroundColor, ConfigManager::getQtIdentifierColor(2));
    tapWidget(m_page->m_identifierButton);
    ASSERT_EQ(sliders().size(), 1u);
    // The identifier palette is smaller: ten rectangles, indexes 0..9.
    EXPECT_EQ(sliders()[0]->m_colorRects.size(), 10u);
    tapWidget(sliders()[0]->m_colorRects[9]);
    EXPECT_EQ(m_page->m_identifier.value, 9);
    EXPECT_EQ(m_page->m_identifierButton->m_backgroundColor, ConfigManager::getQtIdentifierColor(9));

    // Index 40 lies outside the ten-colour palette. The active field is cleared so that the
    // rebuild does not open the slider before the tap below.
    m_page->m_identifier.value = 40;
    m_page->m_activeField = nullptr;
    // Stdout is captured so the out-of-range warning can be checked after the rebuild and the tap.
    testing::internal::CaptureStdout();
    m_page->showThis();
    runFrames(1);
    // An index outside the palette paints the button black.
    EXPECT_EQ(m_page->m_identifierButton->m_backgroundColor, QColor(Qt::black));
    tapWidget(m_page->m_identifierButton);
    const std::string warnings = testing::internal::GetCapturedStdout();
    EXPECT_NE(warnings.find("getQtIdentifierColor: index out of range: 40"), std::string::npos) << warnings;
    ASSERT_EQ(sliders().size(), 1u);
    // With index 40, no rectangle of the ten can be marked as selected.
    for (ColorRect *rect : sliders()[0]->m_colorRects)
        EXPECT_FALSE(rect->m_selected);
}

TEST_F(ColorFieldsTest, TheColoursButtonListsItsSettingsAndOneSliderFollowsTheRowTouchedLast)
{
    // Another field is made active first, to show that opening the colours list clears it.
    m_page->m_activeField = &m_page->m_bar;
    m_log.clear();
    tapWidget(m_page->m_colorsButton);
    // The list opens in the detail area without a rebuild, so the log stays empty.
    EXPECT_EQ(m_log, Log{}) << "the list opens in place";
    EXPECT_EQ(m_page->m_activeField, nullptr);
    EXPECT_EQ(detailSubtitle(), "Selection: Colours");
    EXPECT_TRUE(m_page->m_colorsButton->m_selected);
    EXPECT_FALSE(m_page->m_barButton->m_selected);
    MenuButton *rows[3];
    const std::vector<MenuButton *> buttons = findWidgets<MenuButton>(m_page->m_detailContent);
    ASSERT_EQ(buttons.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The rows come in attribute order, so row i belongs to m_colors[i], which starts at index
        // 10 + i.
        rows[i] = buttons[size_t(i)];
        EXPECT_EQ(rows[i]->m_backgroundColor, ConfigManager::getQtInstrumentColor(10 + i));
        // List rows do not close on a second press; only the colours button closes the list.
        EXPECT_FALSE(rows[i]->m_reselectClosesField);
    }
    EXPECT_TRUE(sliders().empty());

    // Tapping a row makes its attribute the active field and opens one slider on that row's index,
    // 11.
    tapWidget(rows[1]);
    EXPECT_EQ(m_page->m_activeField, &m_page->m_colors[1]);
    EXPECT_EQ(detailSubtitle(), "Selection: Colour 1");
    ASSERT_EQ(sliders().size(), 1u);
    EXPECT_EQ(sliders()[0]->m_selectedIndex, 11);
    // The slider is placed below the whole list, under its last row.
    EXPECT_GT(sliders()[0]->getScreenY0(), rows[2]->getScreenY0()) << "the slider stands below the list";
    tapWidget(sliders()[0]->m_colorRects[4]);
    EXPECT_EQ(m_page->m_colors[1].value, 4);
    EXPECT_EQ(rows[1]->m_backgroundColor, ConfigManager::getQtInstrumentColor(4));

    // A second row replaces the first row's slider; both rows keep their colours.
    tapWidget(rows[2]);
    ASSERT_EQ(sliders().size(), 1u);
    EXPECT_EQ(sliders()[0]->m_selectedIndex, 12);
    // ">>" moves the value to 31, the last index of the 32 colours.
    tapWidget(findButton(sliders()[0], ">>"));
    EXPECT_EQ(m_page->m_colors[2].value, 31);
    EXPECT_EQ(m_page->m_colors[1].value, 4);
    EXPECT_EQ(rows[1]->m_backgroundColor, ConfigManager::getQtInstrumentColor(4));
    EXPECT_EQ(rows[2]->m_backgroundColor, ConfigManager::getQtInstrumentColor(31));
    // Every change in this test is made in place; the log shows no rebuild.
    EXPECT_EQ(m_log, Log{});
}

TEST_F(ColorFieldsTest, ARebuildWithOneOfTheListedSettingsActiveOpensTheListAgain)
{
    tapWidget(m_page->m_colorsButton);
    // Opening the first row makes m_colors[0] the active field, which the rebuild below must deal
    // with.
    tapWidget(findWidgets<MenuButton>(m_page->m_detailContent).at(0));
    ASSERT_EQ(m_page->m_activeField, &m_page->m_colors[0]);
    // Because the active field is one of the listed settings, the rebuild opens the list again,
    // with no row active and no slider.
    m_page->showThis();
    runFrames(1);
    EXPECT_TRUE(m_page->m_colorsButton->m_selected);
    EXPECT_EQ(findWidgets<MenuButton>(m_page->m_detailContent).size(), 3u);
    EXPECT_EQ(m_page->m_activeField, nullptr) << "the list is open, no row of it";
    EXPECT_TRUE(sliders().empty());

    // Pressed again, the selected colours button closes the list.
    m_log.clear();
    // The selected colours button closes the list and rebuilds the page once.
    tapWidget(m_page->m_colorsButton);
    EXPECT_EQ(m_log, Log{"show colors"});
    EXPECT_FALSE(m_page->m_colorsButton->m_selected);
    EXPECT_TRUE(findWidgets<MenuButton>(m_page->m_detailContent).empty());
}
