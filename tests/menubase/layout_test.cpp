#include "menubase/layout.h"
#include "menubase/spacer.h"
#include "view/widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Box
{
    int x, y, w, h;
    bool operator==(const Box &o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

std::ostream &operator<<(std::ostream &out, const Box &b)
{
    return out << b.x << "," << b.y << " " << b.w << "x" << b.h;
}

std::vector<Box> boxes(const Widget &owner)
{
    std::vector<Box> result;
    for (const Widget *child : owner.m_children)
        result.push_back({child->m_x0, child->m_y0, child->m_width, child->m_height});
    return result;
}

// An owner with a layout and children; each child either free (weight) or
// fixed along the layout's axis at a size.
struct Child
{
    bool fixed;
    int size;
    float weight;
};

std::unique_ptr<Widget> column(int width, int height, const std::vector<Child> &children, int bottom = 0)
{
    auto owner = std::make_unique<Widget>(0, 0, width, height, nullptr);
    owner->setLayout(new VerticalLayout(0, 0, 0, bottom));
    for (const Child &c : children) {
        auto *child = new Widget(0, 0, 0, c.size, owner.get());
        child->m_expandVertical = c.fixed ? 0 : 1;
        child->m_verticalFactor = c.weight;
    }
    return owner;
}

} // namespace

TEST(LayoutTest, ColumnSharesTheFreeHeightByWeightAndGivesTheRemainderToTheFirst)
{
    struct Case
    {
        const char *name;
        int height;
        std::vector<Child> children;
        std::vector<Box> expected;
        int bottom = 0;
    } cases[] = {
        {"three equal", 100, {{false, 0, 1}, {false, 0, 1}, {false, 0, 1}},
         {{0, 0, 50, 31}, {0, 35, 50, 31}, {0, 70, 50, 30}}},
        {"fixed and two free", 100, {{true, 20, 1}, {false, 0, 1}, {false, 0, 1}},
         {{0, 0, 50, 20}, {0, 24, 50, 36}, {0, 64, 50, 36}}},
        {"weights 2 and 1 in 90", 94, {{false, 0, 2}, {false, 0, 1}}, {{0, 0, 50, 60}, {0, 64, 50, 30}}},
        {"fewer pixels than children", 10, {{false, 0, 1}, {false, 0, 1}, {false, 0, 1}},
         {{0, 0, 50, 1}, {0, 5, 50, 1}, {0, 10, 50, 0}}},
        // The fixed content needs more than the owner has: the free children
        // get nothing rather than a negative height.
        {"negative room", 20, {{true, 30, 1}, {false, 0, 1}}, {{0, 0, 50, 30}, {0, 34, 50, 0}}},
        // Fixed rows that fit only closer together than the distance close
        // up, the gaps shrinking evenly, rather than run past the end.
        {"rows fit with smaller gaps", 32, {{true, 10, 1}, {true, 10, 1}, {true, 10, 1}},
         {{0, 0, 50, 10}, {0, 11, 50, 10}, {0, 22, 50, 10}}},
        {"rows fit only without gaps", 20, {{true, 10, 1}, {true, 10, 1}, {false, 0, 1}},
         {{0, 0, 50, 10}, {0, 10, 50, 10}, {0, 20, 50, 0}}},
        // The bottom border is room the rows may close into: they keep
        // what of the distance fits down to the column's edge.
        {"rows close into the bottom border", 34, {{true, 10, 1}, {true, 10, 1}, {true, 10, 1}},
         {{0, 0, 50, 10}, {0, 12, 50, 10}, {0, 24, 50, 10}}, 4},
        // Weights of 0 leave every share at 0: no division by the zero sum, and
        // only the remainder pass hands out its single pixels.
        {"zero weights", 50, {{false, 0, 0}, {false, 0, 0}}, {{0, 0, 50, 1}, {0, 5, 50, 1}}},
    };
    for (const Case &c : cases) {
        auto owner = column(50, c.height, c.children, c.bottom);
        owner->doLayout();
        EXPECT_EQ(boxes(*owner), c.expected) << c.name;
    }
}

TEST(LayoutTest, ColumnSizeAnswersAndFixedWidthChildrenStillGetTheColumnWidth)
{
    auto owner = std::make_unique<Widget>(0, 0, 80, 200, nullptr);
    owner->setLayout(new VerticalLayout(1, 2, 3, 4));
    EXPECT_EQ(owner->getLayoutHeight(), 2 + 4 - 4) << "an empty column";
    EXPECT_TRUE(owner->m_layout->isVerticalFixed());
    EXPECT_FALSE(owner->m_layout->isHorizontalFixed());
    new HorizontalSpacer(30, owner.get());
    new VerticalSpacer(10, owner.get());
    new ExpandingSpacer(owner.get());
    EXPECT_EQ(owner->getLayoutWidth(), 1 + 3 + 30);
    EXPECT_EQ(owner->getLayoutHeight(), 2 + 4 + 2 * 4 + 10);
    EXPECT_TRUE(owner->isHorizontalFixed());
    EXPECT_FALSE(owner->isVerticalFixed());
    // The owner is horizontally fixed, so the column is its layout width;
    // avail = 200 - 6 - 8 - 10 = 176 for the two free heights.
    owner->doLayout();
    EXPECT_EQ(boxes(*owner), (std::vector<Box>{{1, 2, 30, 88}, {1, 94, 30, 10}, {1, 108, 30, 88}}));
}

TEST(LayoutTest, RowLaysOutAlongTheOtherAxisAndInvisibleChildrenKeepTheirPlace)
{
    auto owner = std::make_unique<Widget>(0, 0, 100, 30, nullptr);
    owner->setLayout(new HorizontalLayout(2, 2, 2, 2));
    new HorizontalSpacer(20, owner.get());
    auto *hidden = new ExpandingSpacer(owner.get());
    hidden->m_visible = false;
    new ExpandingSpacer(owner.get());
    owner->doLayout();
    // avail = 100 - 4 - 8 - 20 = 68.
    EXPECT_EQ(boxes(*owner), (std::vector<Box>{{2, 2, 20, 26}, {26, 2, 34, 26}, {64, 2, 34, 26}}));
    EXPECT_EQ(owner->getLayoutWidth(), 2 + 2 + 8 + 20);
    EXPECT_EQ(owner->getLayoutHeight(), 4);
    EXPECT_FALSE(owner->isHorizontalFixed());
}

TEST(LayoutTest, PercentRowGivesTheFirstChildItsShareAndSplitsTheRest)
{
    struct Case
    {
        const char *name;
        int width;
        int items;
        std::vector<Box> expected;
    } cases[] = {
        // first = 120, rest = 300 - 2 - 4 - 120 = 174.
        {"one item", 300, 1, {{1, 1, 120, 8}, {125, 1, 174, 8}}},
    };
    for (const Case &c : cases) {
        auto owner = std::make_unique<Widget>(0, 0, c.width, 10, nullptr);
        owner->setLayout(new HorizontalPercentLayout(40, 1, 1, 1, 1));
        new ExpandingSpacer(owner.get());
        for (int i = 0; i < c.items; ++i)
            new ExpandingSpacer(owner.get());
        owner->doLayout();
        EXPECT_EQ(boxes(*owner), c.expected) << c.name;
    }
    // rest 175 with three items: 59, 58, 58.
    auto owner = std::make_unique<Widget>(0, 0, 200, 10, nullptr);
    owner->setLayout(new HorizontalPercentLayout(0, 0, 0, 0, 0));
    new ExpandingSpacer(owner.get());
    for (int i = 0; i < 3; ++i)
        new ExpandingSpacer(owner.get());
    owner->m_width = 175 + 12;
    owner->doLayout();
    EXPECT_EQ(boxes(*owner), (std::vector<Box>{{0, 0, 0, 10}, {4, 0, 59, 10}, {67, 0, 58, 10}, {129, 0, 58, 10}}));
}

TEST(LayoutTest, PercentRowWithOnlyTheFirstFreePlacesEveryChildAtItsLayoutWidth)
{
    auto owner = std::make_unique<Widget>(0, 0, 300, 10, nullptr);
    owner->setLayout(new HorizontalPercentLayout(40, 1, 1, 1, 1));
    new ExpandingSpacer(owner.get());
    new HorizontalSpacer(50, owner.get());
    new HorizontalSpacer(60, owner.get());
    owner->doLayout();
    EXPECT_EQ(boxes(*owner), (std::vector<Box>{{1, 1, 0, 8}, {5, 1, 50, 8}, {59, 1, 60, 8}}));
}

TEST(LayoutTest, PercentRowWithoutRoomOrFreeChildrenNeverGoesNegative)
{
    // Every child fixed (k = 0): the first keeps its percentage, the others
    // their layout widths; the room left over is negative and unused.
    auto owner = std::make_unique<Widget>(0, 0, 10, 10, nullptr);
    owner->setLayout(new HorizontalPercentLayout(40, 1, 1, 1, 1));
    new HorizontalSpacer(50, owner.get());
    new HorizontalSpacer(60, owner.get());
    owner->doLayout();
    EXPECT_EQ(boxes(*owner), (std::vector<Box>{{1, 1, 4, 8}, {9, 1, 60, 8}}));
    // Two free items in an owner too narrow for the fixed content.
    auto narrow = std::make_unique<Widget>(0, 0, 20, 10, nullptr);
    narrow->setLayout(new HorizontalPercentLayout(40, 1, 1, 1, 1));
    new ExpandingSpacer(narrow.get());
    new HorizontalSpacer(50, narrow.get());
    new ExpandingSpacer(narrow.get());
    new ExpandingSpacer(narrow.get());
    narrow->doLayout();
    for (const Box &box : boxes(*narrow))
        EXPECT_GE(box.w, 0);
}
