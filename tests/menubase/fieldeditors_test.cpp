/*
 * Checks the field editors of a menu page: a boolean field, a string list, an enum list, an info
 * button, a short inline field, a single-choice compact row and a CompactOnOffEdit. A list opens
 * in the detail area when its field button is tapped; tapping a choice writes the setting at once
 * and rebuilds the page with the same list open, and pressing the field button again closes it.
 * The page logs each show(), so the tests can tell when a rebuild happened, and a text dump of the
 * detail widget tree shows which choices are there and which one is selected.
 */
#include "framefixture.h"

#include "datamodel/boolattribute.h"
#include "datamodel/enumattribute.h"
#include "datamodel/stringattribute.h"
#include "menubase/compactonoffedit.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>


namespace {

using Log = std::vector<std::string>;

// The three values of the enum field; Green is its starting value.
enum Colour { Red, Green, Blue };

// A page with one field of each list kind.
class FieldsPage : public LogPage
{
public:
    // Starting values: Enabled on, Mode "b", Short "x", Single "b", Flag off.
    FieldsPage(Log &log) : LogPage(log, "fields")
    {
        m_bool.init(nullptr, "Enabled", "Enabled", true);
        m_text.init(nullptr, "Mode", "Mode", "b");
        m_short.init(nullptr, "Short", "Short", "x");
        m_single.init(nullptr, "Single", "Single", "b");
        m_compact.init(nullptr, "Flag", "Flag", false);
        // The item list is static and built once, at the first construction, then shared by every
        // FieldsPage.
        static const EnumItemList<Colour> items = [] {
            EnumItemList<Colour> list;
            list.push_back(std::make_shared<EnumItem<Colour>>(Red, "Red", "red", ""));
            list.push_back(std::make_shared<EnumItem<Colour>>(Green, "Green", "green", ""));
            list.push_back(std::make_shared<EnumItem<Colour>>(Blue, "Blue", "blue", ""));
            return list;
        }();
        m_colour.init(nullptr, "Colour", "Colour", items, Green);
    }
    void show() override
    {
        // Each rebuild logs "show fields", which is how the tests count rebuilds.
        m_log.push_back("show fields");
        createMainAndDetailContent(true);
        startLocalToolbarAdd();
        m_boolButton = addField(&m_bool, "on", "off");
        m_listButton = addField(&m_text, QStringList{"a", "b", "c", "d", "e"}, true, 2);
        m_enumButton = addField(&m_colour, true);
        // An info button only shows a value; the first test checks that it is disabled.
        m_infoButton = addInfoButton("Serial", "1234");
        addShortField(&m_short, QStringList{"x", "y"});
        newRow();
        // Single offers only "only", and a list of one choice gives a disabled field.
        m_singleButton = addCompactFieldRow(&m_single, QStringList{"only"}, false);
        // The editor is created in the current compact row next to the single-choice field, and
        // init returns the button it added.
        m_compactEdit = new CompactOnOffEdit(this, m_currentRow, &m_compact);
        m_compactButton = m_compactEdit->init();
        // The empty cell makes three cells in the compact row, so they share its width.
        addEmptyCompactFieldRow();
        finishContent();
    }

    BoolAttribute m_bool;
    StringAttribute m_text;
    StringAttribute m_short;
    StringAttribute m_single;
    BoolAttribute m_compact;
    EnumAttribute<Colour> m_colour;
    MenuButton *m_boolButton = nullptr;
    MenuButton *m_listButton = nullptr;
    MenuButton *m_enumButton = nullptr;
    MenuButton *m_infoButton = nullptr;
    MenuButton *m_singleButton = nullptr;
    MenuButton *m_compactButton = nullptr;
    CompactOnOffEdit *m_compactEdit = nullptr;
};

class FieldEditorsTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        m_page = new FieldsPage(m_log);
        menuFrame->showMenuScreenAndAddToHistory(m_page);
        // A single frame builds the page before each test starts.
        runFrames(1);
    }

    // The texts of the choice buttons in the detail area, selected ones marked.
    std::string detail() const { return dumpWidgetTree(m_page->m_detailContent); }
    std::string detailSubtitle() const { return m_page->m_detailSubtitle->m_text.toStdString(); }
    // The button below `root` that shows `text`, or null.
    static MenuButton *buttonNamed(Widget *root, const QString &text)
    {
        // A depth-first search: root itself is checked first, then each child's subtree in order,
        // and the first match is returned.
        if (auto *button = dynamic_cast<MenuButton *>(root); button && button->m_text == text)
            return button;
        for (Widget *child : root->children()) {
            if (MenuButton *found = buttonNamed(child, text))
                return found;
        }
        return nullptr;
    }

    FieldsPage *m_page = nullptr;
};

} // namespace

TEST_F(FieldEditorsTest, FieldButtonsShowTheCurrentValuesAndSingleChoiceListsAreDisabled)
{
    EXPECT_EQ(m_page->m_boolButton->m_text.toStdString(), "on");
    EXPECT_EQ(m_page->m_listButton->m_text.toStdString(), "b");
    EXPECT_EQ(m_page->m_enumButton->m_text.toStdString(), "green");
    EXPECT_FALSE(m_page->m_infoButton->m_enabled);
    EXPECT_FALSE(m_page->m_singleButton->m_enabled);
    // The value "b" is not among the offered choices, so the button falls back to item 0, "only".
    EXPECT_EQ(m_page->m_singleButton->m_text.toStdString(), "Single\nonly") << "b is not offered: item 0 shows";
    EXPECT_EQ(m_page->m_compactButton->m_text.toStdString(), "Flag\noff");
    for (MenuButton *field : {m_page->m_boolButton, m_page->m_listButton, m_page->m_enumButton})
        EXPECT_TRUE(field->m_reselectClosesField);
    // Three cells of the compact row share its width.
    const auto &cells = m_page->m_currentRow->children();
    ASSERT_EQ(cells.size(), 3u);
    // The outer cells may differ by one pixel, from the width not dividing evenly by three.
    EXPECT_LE(std::abs(cells[0]->m_width - cells[2]->m_width), 1);
}

TEST_F(FieldEditorsTest, AListOpensInTheDetailAreaAndAChoiceWritesAndRebuildsWithTheListOpen)
{
    // Tapping a list field makes its attribute the active field and fills the detail area with its
    // choices, the current one selected.
    tapWidget(m_page->m_listButton);
    EXPECT_EQ(m_page->m_activeField, &m_page->m_text);
    EXPECT_EQ(detailSubtitle(), "Selection: Mode");
    const std::string open = detail();
    EXPECT_NE(open.find("MenuButton"), std::string::npos);
    EXPECT_NE(open.find("selected \"b\""), std::string::npos) << open;
    // Five choices in two columns: the last row has one button and a spacer.
    EXPECT_NE(open.find("\"e\"\n      ExpandingSpacer"), std::string::npos) << open;

    // The choice "d": written at once, the page rebuilt with the list open.
    MenuButton *d = buttonNamed(m_page->m_detailContent, "d");
    ASSERT_NE(d, nullptr);
    m_log.clear();
    tapWidget(d);
    // The choice is written before the rebuild, and the rebuilt page opens the same list with "d"
    // selected.
    EXPECT_EQ(m_page->m_text.getValue().toStdString(), "d");
    EXPECT_EQ(m_log, Log{"show fields"});
    EXPECT_EQ(m_page->m_listButton->m_text.toStdString(), "d");
    EXPECT_TRUE(m_page->m_listButton->m_selected);
    EXPECT_NE(detail().find("selected \"d\""), std::string::npos) << detail();

    // Pressing the open field's button again closes it.
    tapWidget(m_page->m_listButton);
    EXPECT_EQ(m_page->m_activeField, nullptr);
    EXPECT_FALSE(m_page->m_listButton->m_selected);
    EXPECT_EQ(detail().find("MenuButton"), std::string::npos);
}

TEST_F(FieldEditorsTest, BoolAndEnumChoicesWriteTheLiveSetting)
{
    tapWidget(m_page->m_boolButton);
    EXPECT_NE(detail().find("selected \"on\""), std::string::npos);
    MenuButton *off = buttonNamed(m_page->m_detailContent, "off");
    ASSERT_NE(off, nullptr);
    tapWidget(off);
    // The choice writes the attribute's value at once, with no separate save step.
    EXPECT_FALSE(m_page->m_bool.value) << "the tapped choice is written at once";
    EXPECT_EQ(m_page->m_boolButton->m_text.toStdString(), "off");
    EXPECT_NE(detail().find("selected \"off\""), std::string::npos) << "the rebuilt page opens the same field";

    // Opening the enum field replaces the bool field as the active field.
    tapWidget(m_page->m_enumButton);
    EXPECT_EQ(m_page->m_activeField, &m_page->m_colour);
    EXPECT_NE(detail().find("selected \"green\""), std::string::npos);
    // Only one field button of the page can be selected at a time.
    EXPECT_FALSE(m_page->m_boolButton->m_selected) << "one field button of the page is selected";
    MenuButton *blue = buttonNamed(m_page->m_detailContent, "blue");
    ASSERT_NE(blue, nullptr);
    tapWidget(blue);
    EXPECT_EQ(m_page->m_colour.getValue(), Blue);
    EXPECT_EQ(m_page->m_enumButton->m_text.toStdString(), "blue");
    EXPECT_NE(detail().find("selected \"blue\""), std::string::npos);
}

TEST_F(FieldEditorsTest, InlineEditorsWriteAtOnce)
{
    // process() flips the flag from off to on and updates its button text at once.
    m_page->m_compactEdit->process();
    EXPECT_TRUE(m_page->m_compact.value);
    EXPECT_EQ(m_page->m_compactButton->m_text.toStdString(), "Flag\non");
    // The short field's choices stand in the main list, not in the detail area.
    m_page->m_short.setValue("x");
    MenuButton *y = buttonNamed(m_page->m_mainList, "y");
    ASSERT_NE(y, nullptr);
    tapWidget(y);
    EXPECT_EQ(m_page->m_short.getValue().toStdString(), "y");
    // Tapping an inline choice also makes its attribute the active field.
    EXPECT_EQ(m_page->m_activeField, &m_page->m_short);
}
