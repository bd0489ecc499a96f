/*
 * Tests a compact field that picks a channel combination for a numeric attribute. InputPage builds
 * the cell from a ChannelMode's RTA combinations for a group whose channels carry user labels, and
 * the fixture shows the page in a menu frame. Tapping the cell opens a choice list in the detail
 * content. A choice writes its index to the attribute and relabels the cell without calling show
 * again, and the page logs every show so a rebuild is visible. Further tests cover fixed labels,
 * an index outside the list, and a rebuild that reopens the active list.
 */
#include "menubase/framefixture.h"

#include "config/channelmode/channelgroup.h"
#include "config/channelmode/channelmode31.h"
#include "config/channelmode/channelmodestereo.h"
#include "datamodel/numericattribute.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/subtitle.h"

#include <QStringList>

namespace {

using Log = std::vector<std::string>;

// The channels of an audio group as its combinations read them: the names
// the user gave them.
class NamedChannels : public ChannelGroup
{
public:
    explicit NamedChannels(const QStringList &labels) : m_labels(labels) {}
    int getChannelCount() const override { return m_labels.size(); }
    // QStringList::value returns an empty string for an index outside the list.
    QString getUserChannelLabel(int channel) const override { return m_labels.value(channel); }

private:
    QStringList m_labels;
};

// A page with the spectrum analyser's input of a stereo group in a compact
// cell.
class InputPage : public LogPage
{
public:
    // m_group must stay declared before m_combinations. Members are built in declaration order and
    // the list is computed from the group.
    InputPage(Log &log, const ChannelMode &mode)
        : LogPage(log, "input"), m_combinations(mode.getRtaChannelCombinations(&m_group))
    {
        m_input.init(nullptr, "Input", "Input", 0, 0, 10, 0, "");
    }
    void show() override
    {
        // The log entry lets a test tell a rebuild from an in-place update.
        m_log.push_back("show input");
        createMainAndDetailContent(true);
        startLocalToolbarAdd();
        newRow();
        m_inputButton = addCompactFieldRow(&m_group, &m_input, m_combinations);
        addEmptyCompactFieldRow();
        finishContent();
    }

    NamedChannels m_group{{"Mic A", "Mic B", "Centre", "Sub"}};
    std::vector<ChannelCombination> m_combinations;
    NumericAttribute<int> m_input;
    MenuButton *m_inputButton = nullptr;
};

class ChannelCombinationFieldTest : public FrameFixture
{
protected:
    // The value is set before the page is shown, so the cell's first label already reflects it.
    void open(const ChannelMode &mode, int value)
    {
        m_page = new InputPage(m_log, mode);
        m_page->m_input.value = value;
        menuFrame->showMenuScreenAndAddToHistory(m_page);
        runFrames(1);
    }
    std::string detail() const { return dumpWidgetTree(m_page->m_detailContent); }

    ChannelModeStereo m_stereo;
    ChannelMode31 m_mode31;
    InputPage *m_page = nullptr;
};

} // namespace

TEST_F(ChannelCombinationFieldTest, TheCellShowsTheCombinationLabelledForTheGroupAndAChoiceWritesItsIndex)
{
    open(m_stereo, 0);
    MenuButton *field = m_page->m_inputButton;
    // With the stereo mode, index 0 is the pair, shown with the group's names joined by "+".
    EXPECT_EQ(field->m_text.toStdString(), "Input\nMic A+Mic B");
    EXPECT_TRUE(field->m_reselectClosesField);

    m_log.clear();
    tapWidget(field);
    EXPECT_EQ(m_page->m_activeField, &m_page->m_input);
    EXPECT_EQ(m_page->m_detailSubtitle->m_text.toStdString(), "Selection: Input");
    const std::string open = detail();
    for (const char *choice : {"selected \"Mic A+Mic B\"", "\"Mic A\"", "\"Mic B\""})
        EXPECT_NE(open.find(choice), std::string::npos) << choice << "\n" << open;

    MenuButton *right = nullptr;
    // The choice buttons are found in the rows of the detail content's first child.
    for (Widget *row : m_page->m_detailContent->children().at(0)->children()) {
        for (Widget *cell : row->children()) {
            if (auto *button = dynamic_cast<MenuButton *>(cell); button && button->m_text == "Mic B")
                right = button;
        }
    }
    ASSERT_NE(right, nullptr);
    tapWidget(right);
    // "Mic B" is index 2. Index 1 is "Mic A", as the rebuild test selects it.
    EXPECT_EQ(m_page->m_input.value, 2);
    EXPECT_EQ(field->m_text.toStdString(), "Input\nMic B");
    EXPECT_EQ(m_log, Log{}) << "a choice never rebuilds the page";
    EXPECT_NE(detail().find("selected \"Mic B\""), std::string::npos) << "the list stays open";
}

TEST_F(ChannelCombinationFieldTest, FixedLabelsShowAsTheyAreAndAnIndexOutsideTheListSelectsNothing)
{
    // Index 8 is outside this mode's list, so the cell shows an empty value and the list marks
    // nothing as selected.
    open(m_mode31, 8);
    EXPECT_EQ(m_page->m_inputButton->m_text.toStdString(), "Input\n");
    tapWidget(m_page->m_inputButton);
    const std::string open = detail();
    EXPECT_NE(open.find("\"All\""), std::string::npos) << open;
    EXPECT_EQ(open.find("selected"), std::string::npos) << open;
    EXPECT_EQ(m_page->m_input.value, 8) << "unchanged until a choice is made";
}

TEST_F(ChannelCombinationFieldTest, ARebuildReopensTheListOfTheActiveField)
{
    open(m_stereo, 1);
    tapWidget(m_page->m_inputButton);
    // Rebuilding keeps the active field, so its button stays selected and its list reopens.
    m_page->showThis();
    runFrames(1);
    EXPECT_TRUE(m_page->m_inputButton->m_selected);
    EXPECT_NE(detail().find("selected \"Mic A\""), std::string::npos) << detail();
    // Tapping the active field again closes it, leaving no active field and no buttons in the
    // detail.
    tapWidget(m_page->m_inputButton);
    EXPECT_EQ(m_page->m_activeField, nullptr);
    EXPECT_EQ(detail().find("MenuButton"), std::string::npos) << detail();
}
