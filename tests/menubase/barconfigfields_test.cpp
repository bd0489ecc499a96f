/*
 * Tests the active-bars field and the compact colour-field row that a menu page builds for a bar
 * block. TestBlock is an in-memory BarBlock whose bars each hold an enabled flag and five colour
 * attributes, and BarPage adds both fields to its detail content every time it is shown. The
 * fixture opens the page through the menu frame and runs one frame. It then reads a field's menu
 * object from the first pressed event of that field's button, so a test can tap widgets and
 * inspect both the menu's state and the block's attributes. Summary texts are read from the
 * buttons after the page rebuilds.
 */
#include "framefixture.h"

#include "datamodel/boolattribute.h"
#include "datamodel/dataattribute.h"
#include "datamodel/instrumentcolorattribute.h"
#include "menubase/activefieldmenu.h"
#include "menubase/barblock.h"
#include "menubase/barcolorsource.h"
#include "menubase/colorfieldmenu.h"
#include "menubase/colorselectionslider.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/radiobuttonlist.h"

#include <array>
#include <memory>

namespace {

using Log = std::vector<std::string>;

// A bar block of the test: labelled bars with their shown flags and colours.
class TestBlock : public BarBlock
{
public:
    // Each colour getter returns the value stored at its own ColorKind slot, so colors must be
    // indexed by the BarBlock kind constants.
    struct Bar : public BarColorSource
    {
        int normalColorIndex() const override { return colors[NormalColor].value; }
        int operationColorIndex() const override { return colors[OperationColor].value; }
        int overColorIndex() const override { return colors[OverColor].value; }
        int backgroundColorIndex() const override { return colors[BackgroundColor].value; }
        int peakholdColorIndex() const override { return colors[PeakholdColor].value; }

        BoolAttribute enabled;
        std::array<InstrumentColorAttribute, 5> colors;
    };

    explicit TestBlock(const std::vector<std::string> &labels)
    {
        for (const std::string &label : labels) {
            m_bars.push_back(std::make_unique<Bar>());
            // Every bar starts enabled, and its five colour attributes are initialised with the
            // kind numbers 0 to 4.
            m_bars.back()->enabled.init(nullptr, "BargraphEnabled", "", true);
            for (int kind = 0; kind < 5; ++kind)
                m_bars.back()->colors[size_t(kind)].init(nullptr, "Color", "", kind);
            m_labels.push_back(QString::fromStdString(label));
        }
    }
    int getBarCount() const override { return int(m_bars.size()); }
    // Only the label lookup checks its index and returns an empty string when the index is out of
    // range; the other accessors index without checking.
    QString getChannelLabel(int i) const override { return i >= 0 && i < m_labels.size() ? m_labels[i] : QString(); }
    BoolAttribute *getBarEnabled(int i) override { return &m_bars[size_t(i)]->enabled; }
    InstrumentColorAttribute *getBarColor(int i, ColorKind kind) override
    {
        return &m_bars[size_t(i)]->colors[size_t(kind)];
    }
    BarColorSource *getBarColors(int i) override { return m_bars[size_t(i)].get(); }
    QString getOperationRangeLabel() const override { return "Operation Range"; }
    // Saving and loading are no-ops because these tests never persist the block.
    void save(ConfigXmlNode *) {}
    void load(ConfigXmlNode *) {}

    std::vector<std::unique_ptr<Bar>> m_bars;
    QStringList m_labels;
};

class BarPage : public LogPage
{
public:
    // availability may be null; it is handed unchanged to addActiveField and limits which bars the
    // active field offers.
    BarPage(Log &log, TestBlock *block, TestBlock *availability)
        : LogPage(log, "bars"), m_attribute(false), m_availability(availability)
    {
        m_attribute.setObject(block);
    }
    void show() override
    {
        m_log.push_back("show bars");
        // The order matters: the detail content and the local toolbar must exist before the fields
        // are added, newRow puts the colour row under the active field, and finishContent closes
        // the page.
        createMainAndDetailContent(true);
        startLocalToolbarAdd();
        m_active = addActiveField(&m_attribute, "Active Bars", m_availability);
        newRow();
        m_colors = addCompactColorFieldRow(&m_attribute);
        finishContent();
    }

    DataAttribute<TestBlock> m_attribute;
    TestBlock *m_availability;
    MenuButton *m_active = nullptr;
    MenuButton *m_colors = nullptr;
};

class BarConfigFieldsTest : public FrameFixture
{
protected:
    void open(const std::vector<std::string> &labels, TestBlock *availability = nullptr)
    {
        m_block = std::make_unique<TestBlock>(labels);
        // m_block is held by the fixture and must outlive the page, which keeps a pointer to it.
        m_page = new BarPage(m_log, m_block.get(), availability);
        menuFrame->showMenuScreenAndAddToHistory(m_page);
        runFrames(1);
    }
    template <class T>
    T *field(MenuButton *button)
    {
        // Expects the button to carry at least one pressed event; dynamic_cast yields null when
        // the first event is not a T.
        return dynamic_cast<T *>(button->m_pressedEvents.m_events.front().get());
    }
    std::string text(MenuButton *button) const { return button->m_text.toStdString(); }

    std::unique_ptr<TestBlock> m_block;
    BarPage *m_page = nullptr;
};

} // namespace

TEST_F(BarConfigFieldsTest, TheSummaryReadsAllNoneOrTheShownLabels)
{
    open({"L", "R", "C"});
    // With every bar shown the summary is "all"; otherwise it lists the shown labels separated by
    // commas, and "none" when no bar is shown.
    EXPECT_EQ(text(m_page->m_active), "all");
    m_block->m_bars[1]->enabled.value = false;
    // The summary is only refreshed by showing the page again and running a frame.
    m_page->showThis();
    runFrames(1);
    EXPECT_EQ(text(m_page->m_active), "L, C");
    for (auto &bar : m_block->m_bars)
        bar->enabled.value = false;
    m_page->showThis();
    runFrames(1);
    EXPECT_EQ(text(m_page->m_active), "none");
}

TEST_F(BarConfigFieldsTest, TheGridHasARowPerFourBarsPlusOneAndTheAllToggleSwitchesEveryBar)
{
    open({"1", "2", "3", "4"});
    // Tapping the field's button opens the grid of channel buttons.
    tapWidget(m_page->m_active);
    auto *active = field<ActiveFieldMenu>(m_page->m_active);
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->m_channelButtons.size(), 4u);
    EXPECT_TRUE(active->m_allActiveButton->m_selected);
    // Four bars: a second row of placeholders only.
    const std::string grid = "  ButtonGroup 6,6 205x38\n"
                             "    Group 0,0 205x17\n"
                             "      MenuButton 0,0 38x17 selected \"all\nactive\"\n"
                             "      MenuButton 42,0 38x17 selected \"1\"\n"
                             "      MenuButton 84,0 38x17 selected \"2\"\n"
                             "      MenuButton 126,0 38x17 selected \"3\"\n"
                             "      MenuButton 168,0 37x17 selected \"4\"\n"
                             "    Group 0,21 205x17\n"
                             "      ExpandingSpacer 0,0 38x17\n"
                             "      MenuButton 42,0 38x17 hidden \"\"\n"
                             "      MenuButton 84,0 38x17 hidden \"\"\n"
                             "      MenuButton 126,0 38x17 hidden \"\"\n"
                             "      MenuButton 168,0 37x17 hidden \"\"\n"
                             "  ExpandingSpacer 6,48 205x113\n";
    // The width is 205 split into five cells with four 4-pixel gaps: 4 × 38 + 16 = 168, so the
    // last cell gets the remaining 37.
    const std::string tree = dumpWidgetTree(m_page->m_detailContent);
    // Drops the dump's first line, which describes the detail content itself.
    EXPECT_EQ(tree.substr(tree.find('\n') + 1), grid);

    // Turning "all" off disables every bar and rebuilds the page, so the menu object has to be
    // fetched again from the new button.
    tapWidget(active->m_allActiveButton);
    for (auto &bar : m_block->m_bars)
        EXPECT_FALSE(bar->enabled.value);
    EXPECT_EQ(text(m_page->m_active), "none") << "the page rebuilt";
    active = field<ActiveFieldMenu>(m_page->m_active);
    ASSERT_NE(active, nullptr);
    EXPECT_FALSE(active->m_allActiveButton->m_selected) << "the grid open again";

    // Channel button 2 toggles bar index 2 back on, so the summary lists only its label "3".
    tapWidget(active->m_channelButtons[2]);
    EXPECT_TRUE(m_block->m_bars[2]->enabled.value);
    EXPECT_EQ(text(m_page->m_active), "3");
}

TEST_F(BarConfigFieldsTest, AnAvailabilityBlockShorterThanTheBlockOffersNothingBeyondItsEnd)
{
    TestBlock availability({"a", "b"});
    // Bar 0 is unavailable and the availability block covers only two bars, so of L, R, C and S
    // only R (index 1) can be offered.
    availability.m_bars[0]->enabled.value = false;
    open({"L", "R", "C", "S"}, &availability);
    m_block->m_bars[2]->enabled.value = false;
    tapWidget(m_page->m_active);
    auto *active = field<ActiveFieldMenu>(m_page->m_active);
    ASSERT_EQ(active->m_channelButtons.size(), 1u) << "only R is offered";
    EXPECT_EQ(text(active->m_channelButtons[0]), "R");
    // The summary counts offered bars only, so the disabled C does not turn "all" into a list.
    EXPECT_EQ(text(m_page->m_active), "all") << "C is not offered, so it does not count";
    tapWidget(active->m_allActiveButton);
    for (auto &bar : m_block->m_bars)
        EXPECT_FALSE(bar->enabled.value) << "the toggle reaches every bar, offered or not";
}

TEST_F(BarConfigFieldsTest, ColoursEditOneTrackOrAllTracks)
{
    open({"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    tapWidget(m_page->m_colors);
    auto *colors = field<ColorFieldMenu>(m_page->m_colors);
    ASSERT_NE(colors, nullptr);
    EXPECT_TRUE(colors->m_allTracks) << "all bars share their colours";
    // Nine bars are created, but the test expects cells for only eight tracks.
    EXPECT_EQ(colors->m_trackButtons->getButtonCount(), 8) << "only eight tracks get cells";
    // The slider starts on the background colour kind.
    EXPECT_EQ(colors->m_slider->m_selectedIndex, int(BarBlock::BackgroundColor));

    // All tracks: a colour reaches every bar, the ninth included.
    colors->m_slider->selectColorRect(7);
    // selectColorRect(7) stores colour 7 into the currently selected kind, which is the
    // background.
    for (auto &bar : m_block->m_bars)
        EXPECT_EQ(bar->colors[BarBlock::BackgroundColor].value, 7);

    // A track press edits that bar alone.
    tapWidget(colors->m_trackButtons->getButton(2));
    // Pressing a track cell leaves all-tracks mode, and the second button of the all-tracks group
    // is then the selected one.
    EXPECT_FALSE(colors->m_allTracks);
    EXPECT_TRUE(colors->m_allTracksButtons->getButton(1)->m_selected);
    colors->m_slider->selectColorRect(9);
    EXPECT_EQ(m_block->m_bars[2]->colors[BarBlock::BackgroundColor].value, 9);
    EXPECT_EQ(m_block->m_bars[0]->colors[BarBlock::BackgroundColor].value, 7);

    // "on" copies bar 0's five colours to every bar.
    m_block->m_bars[0]->colors[BarBlock::PeakholdColor].value = 12;
    // Bar 2's background 9 is overwritten by bar 0's 7 here, along with the peak-hold value 12.
    colors->onAllTracksOn();
    for (auto &bar : m_block->m_bars) {
        EXPECT_EQ(bar->colors[BarBlock::BackgroundColor].value, 7);
        EXPECT_EQ(bar->colors[BarBlock::PeakholdColor].value, 12);
    }
    // A new kind in all-tracks mode writes bar 0's colour of that kind into every bar.
    m_block->m_bars[0]->colors[BarBlock::OverColor].value = 20;
    // Changing the kind alone writes 20 into every bar, with no slider press.
    colors->selectKind(BarBlock::OverColor);
    for (auto &bar : m_block->m_bars)
        EXPECT_EQ(bar->colors[BarBlock::OverColor].value, 20);
}

TEST_F(BarConfigFieldsTest, ABlockWithoutBarsHasNoIdentityAndShowsNothing)
{
    open({});
    // With no bars there is nothing to list, so the summary reads "none".
    EXPECT_EQ(text(m_page->m_active), "none");
    tapWidget(m_page->m_colors);
    tapWidget(m_page->m_active);
    // Neither tap opens a field, so the page has no active field menu.
    EXPECT_EQ(m_page->m_activeField, nullptr);
}
