/*
 * Builds two menu pages, one with a field of every kind and one with colour fields and a
 * channel-combination cell, and a control bar pair, then has the frame loop paint them and
 * compares page 0 of the simulated frame buffer with reference pictures. Each test starts from an
 * application with its menu frame, set up by the fixture. A page's constructor only initialises
 * its attributes; show() later lays them out as fields. painterFunction runs the painting between
 * each change and the comparison.
 */
#include "framelooppicturesfixture.h"

#include "support/referenceimage.h"
#include "support/widgettree.h"

#include "config/channelmode/channelgroup.h"
#include "config/channelmode/channelmodestereo.h"
#include "datamodel/boolattribute.h"
#include "datamodel/enumattribute.h"
#include "datamodel/identifiercolorattribute.h"
#include "datamodel/instrumentcolorattribute.h"
#include "datamodel/numericattribute.h"
#include "datamodel/stringattribute.h"
#include "menubase/action.h"
#include "menubase/controlbar.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menuscreen.h"

namespace {

// Values of the enumerated field; the field starts at Medium.
enum Speed { Slow, Medium, Fast };

// A page with a field of every kind, the text list open in the detail area.
class AllFieldsPage : public MenuScreen
{
public:
    // Only the attributes' names, values and ranges are set here; no widget exists until show()
    // lays the fields out.
    AllFieldsPage()
    {
        m_bool.init(nullptr, "Peak Hold", "Peak Hold", true);
        m_list.init(nullptr, "Scale", "Scale", "DIN");
        m_int.init(nullptr, "Gain", "Gain", 3, 0, 10, 0, "dB");
        m_float.init(nullptr, "Level", "Level", -18.0f, -30.0f, 0.0f, -18.0f, "dBFS");
        m_text.init(nullptr, "Name", "Name", "Studio A");
        m_short.init(nullptr, "Mode", "Mode", "L/R");
        m_compact.init(nullptr, "Hold", "Hold", false);
        // A static local, built once and shared by every AllFieldsPage, so the item list outlives
        // any one page.
        static const EnumItemList<Speed> items = {
            std::make_shared<EnumItem<Speed>>(Slow, "Slow", "slow", ""),
            std::make_shared<EnumItem<Speed>>(Medium, "Medium", "medium", ""),
            std::make_shared<EnumItem<Speed>>(Fast, "Fast", "fast", ""),
        };
        m_speed.init(nullptr, "Speed", "Speed", items, Medium);
        m_activeField = &m_list;
    }
    // Any change to these calls or their order changes what is painted, and the picture must then
    // match menuframe_fields again.
    void show() override
    {
        createMainAndDetailContent(true);
        startLocalToolbarAdd();
        addField(&m_bool, "on", "off");
        addField(&m_list, QStringList{"DIN", "Nordic", "British", "EBU", "VU"}, false, 2);
        addField(&m_int);
        addField(&m_text, 0);
        addInfoButton("Serial", "0815");
        addShortField(&m_short, QStringList{"L/R", "M/S"});
        newRow();
        addCompactFieldRow(&m_compact, "on", "off");
        addCompactFieldRow(&m_float, 1.0f, true);
        addCompactFieldRow(&m_speed);
        finishContent();
    }
    QString getTitle() override { return "All Fields"; }
    QString getHelpName() override { return "AllFields"; }

    BoolAttribute m_bool;
    StringAttribute m_list;
    NumericAttribute<int> m_int;
    NumericAttribute<float> m_float;
    StringAttribute m_text;
    StringAttribute m_short;
    BoolAttribute m_compact;
    EnumAttribute<Speed> m_speed;
};

// The channels of a stereo group as its user named them.
class StereoChannels : public ChannelGroup
{
public:
    // Any channel index other than 0 is labelled "Mic B".
    int getChannelCount() const override { return 2; }
    QString getUserChannelLabel(int channel) const override { return channel == 0 ? "Mic A" : "Mic B"; }
};

// A page of colour fields and a channel-combination cell, the colours list
// open in the detail area.
class ColorsPage : public MenuScreen
{
public:
    // m_combinations is built in the initialiser list from m_stereo and m_group, which is only
    // valid because both are declared, and so constructed, before it.
    ColorsPage() : m_combinations(m_stereo.getRtaChannelCombinations(&m_group))
    {
        m_bar.init(nullptr, "BarColor", "Bar Colour", 4);
        m_identifier.init(nullptr, "Identifier", "Identifier", 2);
        const char *labels[] = {"Normal", "Over", "Peak Hold"};
        // The three colour fields start at 9, 14 and 19.
        for (int i = 0; i < 3; ++i)
            m_colors[i].init(nullptr, labels[i], labels[i], 9 + 5 * i);
        m_input.init(nullptr, "Input", "Input", 0, 0, 2, 0, "");
        m_activeField = &m_colors[0];
    }
    void show() override
    {
        createMainAndDetailContent(true);
        startLocalToolbarAdd();
        addInstrumentColorField(&m_bar);
        addIdentifierColorField(&m_identifier);
        newRow();
        addColorsButtonRow({&m_colors[0], &m_colors[1], &m_colors[2]}, "Bars");
        addCompactFieldRow(&m_group, &m_input, m_combinations);
        addEmptyCompactFieldRow();
        finishContent();
    }
    QString getTitle() override { return "Colours"; }
    QString getHelpName() override { return "Colours"; }

    ChannelModeStereo m_stereo;
    StereoChannels m_group;
    std::vector<ChannelCombination> m_combinations;
    InstrumentColorAttribute m_bar;
    IdentifierColorAttribute m_identifier;
    InstrumentColorAttribute m_colors[3];
    NumericAttribute<int> m_input;
};

// The menu frame and a control bar painted by the real frame loop into the
// simulated /dev/fb0, compared with reference pictures.
class FramePicturesTest : public FrameLoopPicturesFixture
{
protected:
    // Every test here needs the menu frame, so the application is started with it before each
    // test.
    void SetUp() override
    {
        FrameLoopPicturesFixture::SetUp();
        startApplicationWithMenuFrame();
    }
};

} // namespace

TEST_F(FramePicturesTest, MenuFrameWithAPageOfEveryFieldKind)
{
    // The application enters menu mode before a page is shown in the menu frame.
    m_app->showNewMenu(true);
    menuFrame->showMenuWithMenuLock(new AllFieldsPage, false);
    painterFunction();
    painterFunction();
    EXPECT_TRUE(matchesReference(pageImage(0), reference("menuframe_fields")));
}

TEST_F(FramePicturesTest, MenuFrameWithTheColoursListAndTheSliderOfOneRow)
{
    m_app->showNewMenu(true);
    auto *page = new ColorsPage;
    menuFrame->showMenuWithMenuLock(page, false);
    painterFunction();
    // The second row of the open list touched: its slider below the list.
    const std::vector<MenuButton *> rows = findWidgets<MenuButton>(page->m_detailContent->children().at(0));
    ASSERT_EQ(rows.size(), 3u);
    // Processing the row's first pressed event stands for touching it, without going through input
    // handling.
    rows[1]->m_pressedEvents.m_events.at(0)->process();
    painterFunction();
    EXPECT_TRUE(matchesReference(pageImage(0), reference("menuframe_colors")));
}

TEST_F(FramePicturesTest, ControlBars)
{
    // The root lives on the stack, so instrumentRootWidget is cleared before the test returns and
    // the root is destroyed.
    Widget root(0, 0, 480, 272, nullptr);
    // The bars are 242 and 241 wide, starting at x 0 and 239, so they overlap by three pixels.
    auto *instrumentBar = new Controlbar(0, 212, 242, 60, &root);
    for (const char *label : {"Reset", "{Hold} Peak", "Mute"})
        instrumentBar->m_actions.push_back(std::make_shared<Action>(nullptr, QString(), label));
    // The first action is a toggle that starts switched on.
    instrumentBar->m_actions[0]->m_toggles = true;
    instrumentBar->m_actions[0]->m_toggleState = true;
    instrumentBar->update();
    auto *mainBar = new Controlbar(239, 212, 241, 60, &root);
    mainBar->addMainActions();
    mainBar->update();
    instrumentRootWidget = &root;
    // Menu mode is left so that the frame loop paints the instrument root holding the bars.
    m_app->showNewMenu(false);
    painterFunction();
    const QImage page = pageImage(0);
    instrumentRootWidget = nullptr;
    // Only the strip from y 200 to 271 is compared, which holds both bars at y 212 to 271.
    EXPECT_TRUE(matchesReference(page.copy(0, 200, 480, 72), reference("controlbars")));
}
