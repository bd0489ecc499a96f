/*
 * Tests the field builders of a menu page through FrameFixture. NumberTextPage adds integer,
 * float, text and numeric fields to its main list and keeps each returned button. Tests tap those
 * buttons to open a NumberSlider or a Keyboard in the detail content. They then check that every
 * change reaches the bound attribute and the button text, and that a field built with the rebuild
 * flag makes the page show again.
 */
#include "framefixture.h"

#include "datamodel/numericattribute.h"
#include "datamodel/stringattribute.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/keyboard.h"
#include "menubase/numberslider.h"
#include "menubase/subtitle.h"
#include "menubase/textfield.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {

using Log = std::vector<std::string>;

// Depth-first, root first; returns the first widget of type T, or null when the subtree holds
// none.
template <class T>
T *findIn(Widget *root)
{
    if (auto *found = dynamic_cast<T *>(root))
        return found;
    for (Widget *child : root->children()) {
        if (T *found = findIn<T>(child))
            return found;
    }
    return nullptr;
}

class NumberTextPage : public LogPage
{
public:
    explicit NumberTextPage(Log &log) : LogPage(log, "numbers")
    {
        // The arguments give current value 3, range 0..10, default 5 and unit "dB"; the
        // slider-info test reads the same numbers back.
        m_int.init(nullptr, "Gain", "Gain", 3, 0, 10, 5, "dB");
        m_rebuild.init(nullptr, "Count", "Count", 2, 1, 4, 2, "");
        // Starts at -20 within -30..0. offAllowed lets the value go below the minimum to minus
        // infinity.
        m_float.init(nullptr, "Level", "Level", -20.0f, -30.0f, 0.0f, -18.0f, "dB");
        m_float.offAllowed = true;
        m_text.init(nullptr, "Name", "Name", "abc");
        m_number.init(nullptr, "Port", "Port", 80, 0, 65535, 80, "");
    }
    // Each show logs itself, so a rebuild caused by a field appears as a second "show numbers"
    // entry.
    void show() override
    {
        m_log.push_back("show numbers");
        createMainAndDetailContent(true);
        startLocalToolbarAdd();
        m_intButton = addField(&m_int);
        m_floatButton = addField(&m_float, 1.0f, true);
        m_textButton = addField(&m_text, 0);
        m_numberButton = addNumericField(&m_number);
        newRow();
        // The two compact rows share one row. The first asks for a rebuild on change; the second
        // shows the float field with its label only.
        m_rebuildButton = addCompactFieldRow(&m_rebuild, true);
        m_labelOnlyButton = addCompactFieldRow(&m_float, 0.5f, false);
        finishContent();
    }

    NumericAttribute<int> m_int;
    NumericAttribute<int> m_rebuild;
    NumericAttribute<float> m_float;
    StringAttribute m_text;
    NumericAttribute<int> m_number;
    MenuButton *m_intButton = nullptr;
    MenuButton *m_floatButton = nullptr;
    MenuButton *m_textButton = nullptr;
    MenuButton *m_numberButton = nullptr;
    MenuButton *m_rebuildButton = nullptr;
    MenuButton *m_labelOnlyButton = nullptr;
};

class NumberTextFieldsTest : public FrameFixture
{
protected:
    // One frame runs after the push because the show is deferred; before it, the page has no
    // widgets.
    void SetUp() override
    {
        FrameFixture::SetUp();
        m_page = new NumberTextPage(m_log);
        menuFrame->showMenuScreenAndAddToHistory(m_page);
        runFrames(1);
    }
    std::string detailSubtitle() const { return m_page->m_detailSubtitle->m_text.toStdString(); }
    // A keyboard must already be open in the detail content; it is searched for anew on each key.
    void type(int key)
    {
        findIn<Keyboard>(m_page->m_detailContent)->m_textField->keyPressed(key);
    }

    NumberTextPage *m_page = nullptr;
};

} // namespace

// Integers 0..10 give one tick per value, 11 in all. The full int range would overflow a count, so
// it is capped at INT_MAX. The float range -30..0 gets 31 ticks, one per integer, even with a step
// of 0.5.
TEST_F(NumberTextFieldsTest, SliderInfoFollowsTheSettingWithOneTickPerIntegerAndCappedForHugeRanges)
{
    const NumberSliderInfo info = MenuScreen::createNumberSliderInfo(&m_page->m_int, 1.0f, true, false);
    EXPECT_EQ(info.label.toStdString(), "Gain");
    EXPECT_EQ(info.minValue, 0.0f);
    EXPECT_EQ(info.maxValue, 10.0f);
    EXPECT_EQ(info.defaultValue, 5.0f);
    EXPECT_EQ(info.markerCount, 11);
    EXPECT_EQ(info.unit.toStdString(), "dB");
    NumericAttribute<int> whole;
    whole.init(nullptr, "Whole", "Whole", 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0,
               "");
    EXPECT_EQ(MenuScreen::createNumberSliderInfo(&whole, 1.0f, true, false).markerCount,
              std::numeric_limits<int>::max());
    EXPECT_EQ(MenuScreen::createNumberSliderInfo(&m_page->m_float, 0.5f, false, true).markerCount, 31);
}

// The slider writes the attribute and refreshes the button at once on each move. This field has no
// rebuild flag, so two frames pass without a new show.
TEST_F(NumberTextFieldsTest, ANumberFieldOpensItsSliderAndEveryMoveWritesTheSetting)
{
    EXPECT_EQ(m_page->m_intButton->m_text.toStdString(), "3 dB");
    EXPECT_EQ(m_page->m_labelOnlyButton->m_text.toStdString(), "Level");
    tapWidget(m_page->m_intButton);
    EXPECT_EQ(detailSubtitle(), "Selection: Gain");
    NumberSlider *slider = findIn<NumberSlider>(m_page->m_detailContent);
    ASSERT_NE(slider, nullptr);
    m_log.clear();
    slider->onRight();
    EXPECT_EQ(m_page->m_int.value, 4);
    EXPECT_EQ(m_page->m_intButton->m_text.toStdString(), "4 dB");
    runFrames(2);
    EXPECT_TRUE(m_log.empty()) << "no rebuild without the flag";
}

// A move on the rebuild field changes the value right away and queues a show. After one frame, the
// page is rebuilt with this field still selected and its slider open again.
TEST_F(NumberTextFieldsTest, ACompactFieldWithTheRebuildFlagRebuildsWithTheSliderOpenAgain)
{
    tapWidget(m_page->m_rebuildButton);
    m_log.clear();
    findIn<NumberSlider>(m_page->m_detailContent)->onRight();
    runFrames(1);
    EXPECT_EQ(m_page->m_rebuild.value, 3);
    EXPECT_EQ(m_log, Log{"show numbers"});
    EXPECT_EQ(m_page->m_rebuildButton->m_text.toStdString(), "Count\n3 ") << "value and (empty) unit";
    EXPECT_TRUE(m_page->m_rebuildButton->m_selected);
    EXPECT_NE(findIn<NumberSlider>(m_page->m_detailContent), nullptr);
}

// Fast left reaches the minimum of -30; one more step left switches the value off, to minus
// infinity.
TEST_F(NumberTextFieldsTest, BelowTheMinimumAFloatThatAllowsOffIsOff)
{
    tapWidget(m_page->m_floatButton);
    NumberSlider *slider = findIn<NumberSlider>(m_page->m_detailContent);
    slider->onFastLeft();
    slider->onLeft();
    EXPECT_TRUE(std::isinf(m_page->m_float.value) && m_page->m_float.value < 0);
    EXPECT_EQ(m_page->m_labelOnlyButton->m_text.toStdString(), "Level") << "label only before and after";
}

// Text fields use the plain label as subtitle, without the "Selection:" prefix number fields get.
// Each typed key writes through at once.
TEST_F(NumberTextFieldsTest, ATextFieldTypesIntoTheSettingAndTheButton)
{
    tapWidget(m_page->m_textButton);
    EXPECT_EQ(detailSubtitle(), "Name") << "the bare label";
    Keyboard *keyboard = findIn<Keyboard>(m_page->m_detailContent);
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->m_textField->m_text.toStdString(), "abc");
    EXPECT_EQ(keyboard->m_textField->m_maxLength, 15);
    type('d');
    EXPECT_EQ(m_page->m_text.getValue().toStdString(), "abcd");
    EXPECT_EQ(m_page->m_textButton->m_text.toStdString(), "abcd");
    // Reselecting the field closes the keyboard.
    tapWidget(m_page->m_textButton);
    EXPECT_EQ(findIn<Keyboard>(m_page->m_detailContent), nullptr);
}

// Two backspaces clear "80". An empty text reads as 0 while the button shows nothing. Eleven nines
// exceed int, and the value stops at INT_MAX.
TEST_F(NumberTextFieldsTest, AnIntegerFieldReadsTheTypedNumberAndZeroWithoutDigits)
{
    tapWidget(m_page->m_numberButton);
    for (int i = 0; i < 2; ++i)
        type(Qt::Key_Backspace);
    EXPECT_EQ(m_page->m_number.value, 0);
    EXPECT_EQ(m_page->m_numberButton->m_text.toStdString(), "");
    for (char digit : std::string("99999999999"))
        type(digit);
    EXPECT_EQ(m_page->m_number.value, std::numeric_limits<int>::max()) << "saturated to the int range";
}
