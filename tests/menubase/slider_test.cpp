/*
 * Tests the menu sliders on MenuFixture's root widget. These are NumberSlider, ItemSlider and the
 * instrument and identifier colour sliders. The tests cover track geometry, snapping and clamping,
 * the off position, and key repeat while a button is held. They also cover the NumberEdit and
 * InstrumentColorEdit fields, which open a slider in a detail group and write each change back
 * through their setValue. Values and Indexes stand in for the change events, so each test sees
 * every value a slider fires, repeats included.
 */
#include "menufixture.h"

#include "menubase/activefieldhost.h"
#include "menubase/coloredit.h"
#include "menubase/colorselectionslider.h"
#include "menubase/group.h"
#include "menubase/itemslider.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/numberslider.h"

#include "config/configmanager.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <limits>

namespace {

// The value a slider that allows off takes one position left of its minimum.
constexpr float off = -std::numeric_limits<float>::infinity();

// Appends the value each time the slider fires, so equal values fired twice appear twice.
class Values : public NumberChangeEvent
{
public:
    void process() override { m_values.push_back(m_value); }
    std::vector<float> m_values;
};

class Indexes : public ColorChangeEvent
{
public:
    void process() override { m_indexes.push_back(m_colorIndex); }
    std::vector<int> m_indexes;
};

class SliderTest : public MenuFixture
{
protected:
    // A number slider in a 400-pixel detail area, reporting to m_values.
    NumberSlider *numberSlider(float value, float min, float max, float step, bool offAllowed,
                               const QString &unit = QString(), bool rangeLabels = true)
    {
        // The marker count is one per integer in the range, so 0..100 gives 101. The default value
        // is 0, which the default button returns to.
        NumberSlider *slider = NumberSlider::create(m_root, "Level", value, min, max, 0.0f, step,
                                                    int(max - min) + 1, unit, rangeLabels, offAllowed);
        // Placed at y 100, 400 pixels wide, with the slider's own layout height, so the button
        // positions match the tree dump below.
        slider->setBounds(0, 100, 400, slider->getLayoutHeight());
        slider->doLayout();
        m_values = new Values;
        slider->m_numberChangeEvent = m_values;
        return slider;
    }

    // The slider's button with the caption.
    static MenuButton *button(Slider *slider, const QString &caption)
    {
        // The last child of a slider is the group holding its button row. Every child there is
        // taken to be a MenuButton.
        for (Widget *child : slider->m_children.back()->m_children) {
            auto *b = static_cast<MenuButton *>(child);
            if (b->m_text == caption)
                return b;
        }
        return nullptr;
    }

    Values *m_values = nullptr;
};

// A number field bound to a plain float.
class FloatEdit : public NumberEdit
{
public:
    FloatEdit(Group *parent, Widget *detail, const NumberSliderInfo &info, float &value)
        : NumberEdit(parent, detail, info), m_value(value)
    {
    }
    void setValue(float value) override { m_value = value; }
    // Prints the bound float with QString::number, so 4 shows as "4" and 5 as "5".
    QString getText() override { return QString::number(double(m_value)); }
    float getValue() override { return m_value; }

    float &m_value;
};

// A colour field bound to a plain int.
class IndexEdit : public InstrumentColorEdit
{
public:
    IndexEdit(Group *parent, Widget *detail, int &index) : InstrumentColorEdit(parent, detail, "Bar"), m_index(index) {}
    void setValue(int index) override { m_index = index; }
    int getValue() override { return m_index; }
    int getDefaultValue() override { return 3; }

    int &m_index;
};

} // namespace

// The content is 396 wide inside the 400-pixel slider, with 2 pixels kept at each side. Set to
// 400, it has a 50-pixel offset at each end and a 300-pixel line. So x0 + 150 lands at 150 / 300 =
// 500 per mill, and positions past either end clamp to 0 and 1000.
TEST_F(SliderTest, TrackGeometryAndTapPositions)
{
    NumberSlider *slider = numberSlider(0, 0, 100, 1, false);
    ValueSliderContent *content = slider->m_content;
    EXPECT_EQ(content->m_width, 396);
    content->m_width = 400;
    EXPECT_EQ(content->getOfs(), 50);
    EXPECT_EQ(content->getLineWidth(), 300);
    const int x0 = content->getLineX0();
    EXPECT_EQ(x0, content->getScreenX0() + 50);
    EXPECT_EQ(content->getProMillValueByPosition(x0 + 150), 500);
    EXPECT_EQ(content->getProMillValueByPosition(x0 - 20), 0);
    EXPECT_EQ(content->getProMillValueByPosition(x0 + 500), 1000);
    content->m_width = 0;
    EXPECT_EQ(content->getProMillValueByPosition(x0 + 10), 0) << "a track of no length divides nothing";
}

// Fewer than two markers draw no ticks. 100001 markers on 300 pixels are cut to 151, and on no
// width to the 2 end ticks. The paint below only has to finish.
TEST_F(SliderTest, MarkerCountsBelowTwoDrawNoTicksAndLargeOnesAreCapped)
{
    EXPECT_EQ(ValueSliderContent::drawnMarkerCount(0, 300), 0);
    EXPECT_EQ(ValueSliderContent::drawnMarkerCount(1, 300), 0);
    EXPECT_EQ(ValueSliderContent::drawnMarkerCount(2, 300), 2);
    EXPECT_EQ(ValueSliderContent::drawnMarkerCount(11, 300), 11);
    EXPECT_EQ(ValueSliderContent::drawnMarkerCount(100001, 300), 151);
    EXPECT_EQ(ValueSliderContent::drawnMarkerCount(100001, 0), 2);
    // A range of a hundred thousand values paints in bounded time.
    NumberSlider *slider = numberSlider(0, 0, 100000, 1, false);
    QImage image(480, 272, QImage::Format_RGB32);
    QPainter painter(&image);
    slider->paintRecursive(&painter);
}

// 996 per mill lands at 99.6, which snaps to the step of 1 and gives 100. onLeft at the minimum
// still fires 0, and setValue(250) fires the clamped 100; that gives five entries for five calls.
TEST_F(SliderTest, NumberSliderSnapsToStepsAndClampsToTheRange)
{
    NumberSlider *slider = numberSlider(20, 0, 100, 1, false);
    slider->setNearProMillValue(500);
    EXPECT_EQ(slider->m_value, 50.0f);
    EXPECT_EQ(slider->m_content->m_proMillValue, 500);
    slider->setNearProMillValue(996);
    EXPECT_EQ(slider->m_value, 100.0f);
    slider->setValue(0);
    slider->onLeft();
    EXPECT_EQ(slider->m_value, 0.0f);
    slider->setValue(250);
    EXPECT_EQ(slider->m_value, 100.0f);
    EXPECT_EQ(m_values->m_values, (std::vector<float>{50, 100, 0, 0, 100})) << "fired on every call";
}

// The off position adds a marker at the left: 11 values plus off give 12. Marker 0 reads "off, "
// followed by the minimum's label. Only the two ends carry text. From off, onRight goes to the
// minimum, and fast left from 7 goes all the way to off.
TEST_F(SliderTest, AValueThatMayBeSwitchedOffHasAPositionLeftOfTheMinimum)
{
    NumberSlider *slider = numberSlider(5, 0, 10, 1, true, "dB");
    slider->setNearProMillValue(0);
    EXPECT_EQ(slider->m_value, off);
    EXPECT_EQ(slider->m_content->m_proMillValue, 0);
    slider->onRight();
    EXPECT_EQ(slider->m_value, 0.0f);
    slider->onLeft();
    EXPECT_EQ(slider->m_value, off);
    slider->setValue(7);
    slider->onFastLeft();
    EXPECT_EQ(slider->m_value, off);
    EXPECT_EQ(slider->m_content->getMarkerCount(), 12);
    EXPECT_EQ(slider->m_content->getMarkerText(0), "off, 0 dB");
    EXPECT_EQ(slider->m_content->getMarkerText(11), "10 dB");
    EXPECT_EQ(slider->m_content->getMarkerText(5), "");

    // With steps of 0.5, a single step left from 0.5 reaches the minimum, and the next reaches
    // off.
    NumberSlider *halves = numberSlider(0.5f, 0, 2, 0.5f, true);
    halves->onLeft();
    EXPECT_EQ(halves->m_value, 0.0f);
    halves->onLeft();
    EXPECT_EQ(halves->m_value, off);

    // Without range labels, the ends are blank apart from the "off, " prefix.
    NumberSlider *bare = numberSlider(1, 0, 10, 1, true, "dB", false);
    EXPECT_EQ(bare->m_content->getMarkerText(0), "off, ");
    EXPECT_EQ(bare->m_content->getMarkerText(11), "");
}

// 100000000 has more than six significant digits, so it prints in exponent form as "1e+08".
TEST_F(SliderTest, ValueTextHasSixSignificantDigitsAndTheUnit)
{
    NumberSlider *slider = numberSlider(12.5f, 0, 1e9f, 1, false, "dB");
    EXPECT_EQ(slider->m_content->m_valueText, "12.5 dB");
    slider->setValue(1e8f);
    EXPECT_EQ(slider->m_content->m_valueText, "1e+08 dB");
}

// A range of no length stays at 0 per mill and keeps its value. A range shorter than one step can
// still reach its maximum. A step of 0 places values freely, but the arrow keys then do not move.
// NaN falls back to 0, and an inverted range reads 0 per mill.
TEST_F(SliderTest, DegenerateRangesAndStepsNeverDivideByZero)
{
    // A range of no length, a range below one step, a step of 0, NaN.
    NumberSlider *flat = numberSlider(3, 3, 3, 1, false);
    EXPECT_EQ(flat->m_content->m_proMillValue, 0);
    flat->setNearProMillValue(700);
    EXPECT_EQ(flat->m_value, 3.0f);
    NumberSlider *narrow = numberSlider(0, 0, 0.5f, 1, false);
    narrow->setNearProMillValue(1000);
    EXPECT_EQ(narrow->m_value, 0.5f);
    NumberSlider *noStep = numberSlider(0, 0, 10, 0, false);
    noStep->setNearProMillValue(300);
    EXPECT_FLOAT_EQ(noStep->m_value, 3.0f);
    noStep->onRight();
    EXPECT_FLOAT_EQ(noStep->m_value, 3.0f);
    noStep->setValue(std::nanf(""));
    EXPECT_EQ(noStep->m_value, 0.0f);
    NumberSlider *inverted = numberSlider(0, 10, 0, 1, false);
    EXPECT_EQ(inverted->m_content->m_proMillValue, 0);
}

TEST_F(SliderTest, ItemSliderChoosesTheNearestItem)
{
    // Index 5 of three items clamps to the last item, 2, which sits at 1000 per mill.
    ItemSlider *slider = ItemSlider::create(m_root, "Mode", {"A", "B", "C"}, 5, 1);
    EXPECT_EQ(slider->m_index, 2) << "clamped";
    EXPECT_EQ(slider->m_content->m_proMillValue, 1000);
    slider->setItemIndex(1);
    EXPECT_EQ(slider->m_content->m_proMillValue, 500);
    // Two gaps span 1000 per mill. 740 lies 1.48 gaps in and rounds to item 1, while 750 lies 1.5
    // gaps in and rounds to item 2.
    slider->setNearProMillValue(740);
    EXPECT_EQ(slider->m_index, 1);
    slider->setNearProMillValue(750);
    EXPECT_EQ(slider->m_index, 2);
    slider->onFastLeft();
    EXPECT_EQ(slider->m_index, 0);
    slider->onLeft();
    EXPECT_EQ(slider->m_index, 0);
    EXPECT_EQ(slider->m_content->getMarkerText(2), "C");
    // A single item sits at 0 per mill and stays there for any position. An empty list keeps index
    // 0 even after fast right.
    ItemSlider *single = ItemSlider::create(m_root, "One", {"only"}, 0, 0);
    EXPECT_EQ(single->m_content->m_proMillValue, 0);
    single->setNearProMillValue(900);
    EXPECT_EQ(single->m_index, 0);
    ItemSlider *empty = ItemSlider::create(m_root, "None", {}, 3, 0);
    empty->onFastRight();
    EXPECT_EQ(empty->m_index, 0);
}

TEST_F(SliderTest, ButtonsActThroughTheEventQueueAndRepeatWhileHeld)
{
    NumberSlider *slider = numberSlider(10, 0, 100, 1, false);
    // The button row is laid out as four 47-pixel arrow buttons around a wide default button, 4
    // pixels apart.
    EXPECT_EQ(dumpWidgetTree(slider),
              "NumberSlider 0,100 400x63\n"
              "  NumberSliderContent 2,2 396x34\n"
              "  Group 2,40 396x21\n"
              "    MenuButton 2,2 47x17 \"<<\"\n"
              "    MenuButton 53,2 47x17 \"<\"\n"
              "    MenuButton 104,2 188x17 \"choose default value\"\n"
              "    MenuButton 296,2 47x17 \">\"\n"
              "    MenuButton 347,2 47x17 \">>\"\n");
    tapWidget(button(slider, ">"));
    EXPECT_EQ(slider->m_value, 11.0f);
    tapWidget(button(slider, ">>"));
    EXPECT_EQ(slider->m_value, 100.0f);
    tapWidget(button(slider, "choose default value"));
    EXPECT_EQ(slider->m_value, 0.0f);
    // Holding ">" from 0 steps once on the touch and once on each of ticks 30 and 41 within 45
    // frames, so the value is 3.
    touchWidget(button(slider, ">"));
    runFrames(45);
    EXPECT_EQ(slider->m_value, 3.0f) << "the touch, tick 30 and tick 41";
    release(0, 0);
    // A tap on the track sets the nearest value.
    NumberSliderContent *content = slider->m_content;
    // A quarter of the 0..100 track sets 25.
    tap(content->getLineX0() + content->getLineWidth() / 4, content->getScreenY0() + 5);
    EXPECT_EQ(slider->m_value, 25.0f);
}

TEST_F(SliderTest, AFieldEditOpensItsSliderAndWritesEveryChange)
{
    auto *list = new Group(m_root);
    list->setLayout(new VerticalLayout(0, 0, 0, 0));
    list->setBounds(0, 0, 480, 100);
    auto *detail = new Group(m_root);
    detail->setBounds(0, 100, 480, 172);
    float value = 4;
    NumberSliderInfo info;
    info.label = "Gain";
    info.maxValue = 10;
    info.markerCount = 11;
    auto edit = std::make_shared<FloatEdit>(list, detail, info, value);
    // The field shows the bound value, and the detail group stays empty until the field is tapped.
    MenuButton *field = edit->init(false, true);
    list->doLayout();
    EXPECT_EQ(field->m_text, "4");
    EXPECT_TRUE(detail->m_children.empty());
    tapWidget(field);
    ASSERT_EQ(detail->m_children.size(), 2u) << "a spacer above the slider";
    auto *slider = static_cast<NumberSlider *>(detail->m_children[1]);
    EXPECT_EQ(slider->m_value, 4.0f);
    // The slider's bottom edge sits 6 pixels above the 272-pixel screen.
    EXPECT_EQ(slider->getScreenY0() + slider->m_height, 272 - 6) << "the slider sits at the bottom";
    tapWidget(button(slider, ">"));
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(field->m_text, "5");
    // The field and with it the edit go while the slider stays: a press on
    // the slider touches neither.
    edit.reset();
    delete field->m_parent;
    tapWidget(button(slider, ">"));
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(slider->m_value, 6.0f);
}

TEST_F(SliderTest, AFieldEditOpenedSelectedShowsItsSliderAtOnce)
{
    auto *list = new Group(m_root);
    auto *detail = new Group(m_root);
    float value = 2;
    auto edit = std::make_shared<FloatEdit>(list, detail, NumberSliderInfo(), value);
    // Opened selected, the field builds its spacer and slider right away, without a tap.
    MenuButton *field = edit->init(true, false);
    EXPECT_TRUE(field->m_selected);
    EXPECT_EQ(detail->m_children.size(), 2u);
}

// The slider starts at index 0 with default 5. "<" at index 0 still fires 0, ">>" reaches the last
// of 32 colours (31), and default fires 5. After these, exactly one rect is framed.
TEST_F(SliderTest, InstrumentColoursClampAtBothEndsAndFireEveryTime)
{
    InstrumentColorSelectionSlider *slider = InstrumentColorSelectionSlider::create(m_root, 0, 5);
    slider->setBounds(0, 100, 480, slider->getLayoutHeight());
    slider->doLayout();
    auto *indexes = new Indexes;
    slider->m_colorChangeEvent = indexes;
    ASSERT_EQ(slider->m_colorRects.size(), 32u);
    EXPECT_EQ(slider->m_children.size(), 3u) << "two rows of 16 and the buttons";
    tapWidget(button(slider, "<"));
    tapWidget(button(slider, ">>"));
    tapWidget(button(slider, "Choose Default Color"));
    tapWidget(slider->m_colorRects[20]);
    EXPECT_EQ(indexes->m_indexes, (std::vector<int>{0, 31, 5, 20}));
    int selected = 0;
    for (ColorRect *rect : slider->m_colorRects)
        selected += rect->m_selected ? 1 : 0;
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(slider->m_colorRects[20]->m_selected);
    // selectColorRectDefault changes the default, so onDefault now selects 9.
    slider->selectColorRectDefault(9);
    slider->onDefault();
    EXPECT_EQ(slider->m_selectedIndex, 9);

    // The identifier palette has 10 colours, so the stored index 40 frames no rect; onRight from
    // it clamps to the last colour, 9.
    IdentifierColorSelectionSlider *identifiers = IdentifierColorSelectionSlider::create(m_root, 40, 0);
    EXPECT_EQ(identifiers->m_colorRects.size(), 10u);
    for (ColorRect *rect : identifiers->m_colorRects)
        EXPECT_FALSE(rect->m_selected) << "a stored index beyond the palette frames nothing";
    identifiers->onRight();
    EXPECT_EQ(identifiers->m_selectedIndex, 9);
}

TEST_F(SliderTest, AColourFieldWritesTheChoiceAndPaintsItsButton)
{
    auto *list = new Group(m_root);
    list->setLayout(new VerticalLayout(0, 0, 0, 0));
    list->setBounds(0, 0, 480, 60);
    auto *detail = new Group(m_root);
    detail->setBounds(0, 60, 480, 212);
    int index = 7;
    auto edit = std::make_shared<IndexEdit>(list, detail, index);
    MenuButton *field = edit->init(false);
    list->doLayout();
    // The button shows the colour as its background and carries no text.
    EXPECT_EQ(field->m_backgroundColor, ConfigManager::getQtInstrumentColor(7));
    EXPECT_EQ(field->m_text, "");
    tapWidget(field);
    // Child 0 of the detail group is the spacer, so the slider is child 1.
    auto *slider = static_cast<ColorSelectionSlider *>(detail->m_children.at(1));
    EXPECT_EQ(slider->m_selectedIndex, 7);
    tapWidget(slider->m_colorRects[12]);
    EXPECT_EQ(index, 12);
    EXPECT_EQ(field->m_backgroundColor, ConfigManager::getQtInstrumentColor(12));
}

// Page counts closeActiveField calls and is installed as the global host. It is uninstalled at the
// end because it is a local.
TEST_F(SliderTest, ASelectedColourFieldOpensNothingAndItsNextPressClosesTheField)
{
    // The field builders set the collapse-on-reselect flag on every field
    // button; the mechanical rule of the button then decides the next press.
    struct Page : ActiveFieldHost
    {
        bool closeActiveField() override
        {
            ++m_closed;
            return true;
        }
        int m_closed = 0;
    } page;
    ActiveFieldHost::install(&page);
    auto *list = new Group(m_root);
    list->setLayout(new VerticalLayout(0, 0, 0, 0));
    list->setBounds(0, 0, 480, 60);
    auto *detail = new Group(m_root);
    int index = 1;
    auto edit = std::make_shared<IndexEdit>(list, detail, index);
    // The field starts selected, yet no slider is built, unlike the number field opened selected
    // above.
    MenuButton *field = edit->init(true);
    field->m_reselectClosesField = true;
    list->doLayout();
    EXPECT_TRUE(field->m_selected);
    EXPECT_TRUE(detail->m_children.empty()) << "selected, but no slider yet";
    tapWidget(field);
    EXPECT_EQ(page.m_closed, 1);
    EXPECT_TRUE(detail->m_children.empty()) << "the press closed the field instead of opening the slider";
    ActiveFieldHost::install(nullptr);
}
