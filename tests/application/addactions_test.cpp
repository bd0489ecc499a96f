/*
 * Tests Widget::addActions against a fake button kit that records the layouts it is asked for,
 * each button's label extent and the text sizes set. FixedLayout gives children fixed sizes by
 * position. FakeKit makes plain widgets and answers with label extents from a table keyed by
 * button text. The fixture installs the kit before each test and removes it after. The tests check
 * how many buttons are built, the row flag passed to the layout, the single text size shared by
 * all buttons, its floor of 2, and that an empty list leaves no children and no layout.
 */
#include "datamodel/enumitems.h"
#include "menubase/action.h"
#include "support/corefixture.h"
#include "view/actionbuttonkit.h"
#include "view/layoutmanager.h"
#include "view/widget.h"

#include <map>

namespace {

// Lays the buttons out with the sizes the test gives them.
class FixedLayout : public LayoutManager
{
public:
    FixedLayout(bool row, std::vector<QSize> sizes) : LayoutManager(0, 0, 0, 0), m_row(row), m_sizes(sizes) {}
    void doLayout() override
    {
        // Sizes go by child order; children beyond the list keep their bounds.
        for (size_t i = 0; i < m_owner->children().size() && i < m_sizes.size(); ++i)
            m_owner->children()[i]->setBounds(0, 0, m_sizes[i].width(), m_sizes[i].height());
    }
    int getLayoutWidth() override { return 0; }
    int getLayoutHeight() override { return 0; }
    bool isHorizontalFixed() override { return false; }
    bool isVerticalFixed() override { return false; }
    bool m_row;
    std::vector<QSize> m_sizes;
};

class FakeKit : public ActionButtonKit
{
public:
    // Defers to the action itself, so tests choose the outcome through the action's fields.
    bool offersButton(const Action &action) override { return action.offersButton(); }
    LayoutManager *createLayout(bool row) override
    {
        m_rows.push_back(row);
        return new FixedLayout(row, m_buttonSizes);
    }
    Widget *createButton(const std::shared_ptr<Action> &action, Widget *parent) override
    {
        Widget *button = new Widget(0, 0, 0, 0, parent);
        // at() throws for a text missing from the table, so every action offered a button needs a
        // label size entry.
        m_labels[button] = m_labelSizes.at(action->getButtonText().toStdString());
        return button;
    }
    QSize setTextSize(Widget *button, float size) override
    {
        // Records the size set on this button and answers with the label extent stored at
        // creation, which the size choice is measured against.
        m_sizes[button] = size;
        return m_labels[button];
    }
    std::vector<QSize> m_buttonSizes;
    std::map<std::string, QSize> m_labelSizes;
    std::map<Widget *, QSize> m_labels;
    std::map<Widget *, float> m_sizes;
    std::vector<bool> m_rows;
};

class AddActionsTest : public CoreFixture
{
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        if (enumItems<RemotePin>().empty())
            initActionDefines();
        ActionButtonKit::install(&m_kit);
    }
    void TearDown() override
    {
        // Removes the kit so no later test reaches this fixture's member.
        ActionButtonKit::install(nullptr);
        CoreFixture::TearDown();
    }
    // Builds an ownerless action: onPanel sets m_buttonEnabled, and function sets m_keyFunction.
    ActionPtr action(const char *name, bool onPanel, KeyFunction function = KeyFunctionOff)
    {
        auto a = std::make_shared<Action>(nullptr, name, "");
        a->m_buttonEnabled.setValue(onPanel);
        a->m_keyFunction.setValue(function);
        return a;
    }
    FakeKit m_kit;
};

} // namespace

TEST_F(AddActionsTest, OneButtonPerOfferedActionWithOneTextSizeThatFitsAll)
{
    m_kit.m_buttonSizes = {QSize(60, 30), QSize(100, 40)};
    m_kit.m_labelSizes = {{"START", QSize(50, 20)}, {"KEY", QSize(80, 20)}};
    Widget panel(0, 0, 200, 50, nullptr);
    new Widget(0, 0, 1, 1, &panel);
    panel.addActions({action("START", true), action("HIDDEN", false), action("KEY", false, KeyFunctionPreset)}, 1);
    ASSERT_EQ(panel.children().size(), 2u);
    // The second argument of addActions reaches createLayout as its row flag: 1 here, 0 in the
    // next test.
    EXPECT_EQ(m_kit.m_rows, std::vector<bool>{true});
    // START: width 60 - 20 % = 48 over 50 gives 9.6; later extents with the
    // smaller margins fit larger sizes.
    for (Widget *button : panel.children())
        EXPECT_FLOAT_EQ(m_kit.m_sizes[button], 9.6f);
}

TEST_F(AddActionsTest, TheTextSizeNeverFallsBelowTwoAndAnEmptyListBuildsNothing)
{
    m_kit.m_buttonSizes = {QSize(6, 30)};
    m_kit.m_labelSizes = {{"LONG", QSize(500, 20)}};
    Widget panel(0, 0, 200, 50, nullptr);
    panel.addActions({action("LONG", true)}, 0);
    EXPECT_EQ(m_kit.m_rows, std::vector<bool>{false});
    ASSERT_EQ(panel.children().size(), 1u);
    // A 6-wide button is far too narrow for a 500-wide label, so the size stops at the floor of 2.
    EXPECT_FLOAT_EQ(m_kit.m_sizes[panel.children()[0]], 2.0f);

    Widget empty(0, 0, 10, 10, nullptr);
    new Widget(0, 0, 1, 1, &empty);
    empty.addActions({}, 1);
    EXPECT_TRUE(empty.children().empty());
    // The empty list also removes the child added beforehand, and no layout is created.
    EXPECT_EQ(empty.m_layout, nullptr);
}
