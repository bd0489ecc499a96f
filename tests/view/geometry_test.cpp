/*
 * Tests the Rotation mapping between logical and device coordinates and the Rect arithmetic it
 * relies on, all on small buffers whose results are worked out by hand. Each case prints points
 * and rectangles as text, so a failure shows the coordinates. Ranges at the ends of int must be
 * clamped, never wrapped.
 */
#include "view/rect.h"
#include "view/rotation.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

namespace {

std::string text(const Rect &r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x"
           + std::to_string(r.height);
}

std::string text(Point p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

} // namespace

// An 8 x 5 device buffer: the logical screen is 8 x 5 in rotations 0 and 2,
// 5 x 8 in 1 and 3.
TEST(Rotation, MapsPointsAndRectanglesAsTheRotationTableSays)
{
    struct Case
    {
        int rotation;
        Point logical;
        Point device;
    } points[] = {
        {0, {0, 0}, {0, 0}}, {0, {2, 1}, {2, 1}}, {0, {7, 4}, {7, 4}},
        {1, {0, 0}, {7, 0}}, {1, {2, 1}, {6, 2}}, {1, {4, 7}, {0, 4}},
        {2, {0, 0}, {7, 4}}, {2, {2, 1}, {5, 3}}, {2, {7, 4}, {0, 0}},
        {3, {0, 0}, {0, 0}}, {3, {2, 1}, {1, 2}}, {3, {4, 7}, {7, 4}},
        // Anything but 1 to 3 is the panel's own orientation.
        {4, {2, 1}, {2, 1}}, {-1, {2, 1}, {2, 1}},
    };
    for (const Case &c : points) {
        const Rotation rotation(c.rotation, 8, 5);
        EXPECT_EQ(text(rotation.toDevice(c.logical)), text(c.device)) << "rotation " << c.rotation;
        EXPECT_EQ(text(rotation.toLogical(c.device)), text(c.logical)) << "rotation " << c.rotation;
    }

    struct RectCase
    {
        int rotation;
        Rect logical;
        Rect device;
    } rects[] = {
        {0, {1, 2, 3, 1}, {1, 2, 3, 1}},
        {1, {1, 2, 3, 1}, {5, 1, 1, 3}},
        {2, {1, 2, 3, 1}, {4, 2, 3, 1}},
        {3, {1, 2, 3, 1}, {2, 1, 1, 3}},
        {1, {0, 0, 5, 8}, {0, 0, 8, 5}},
        {2, {0, 0, 8, 5}, {0, 0, 8, 5}},
    };
    for (const RectCase &c : rects) {
        const Rotation rotation(c.rotation, 8, 5);
        EXPECT_EQ(text(rotation.toDevice(c.logical)), text(c.device)) << "rotation " << c.rotation;
    }
}

// Every logical pixel lands on its own device pixel; a one-pixel rectangle
// lands where its point does, and a step lands where the next point does.
TEST(Rotation, IsOneToOneOntoTheBufferInEveryRotation)
{
    const int w = 8;
    const int h = 5;
    for (int r = 0; r < 4; ++r) {
        const Rotation rotation(r, w, h);
        EXPECT_EQ(rotation.logicalWidth() * rotation.logicalHeight(), w * h);
        EXPECT_EQ(rotation.isPortrait(), r == 1 || r == 3);
        // Collecting the device points proves the mapping is one to one: 40 distinct points for
        // the 8 x 5 buffer.
        std::set<std::pair<int, int>> seen;
        for (int y = 0; y < rotation.logicalHeight(); ++y) {
            for (int x = 0; x < rotation.logicalWidth(); ++x) {
                const Point d = rotation.toDevice(Point{x, y});
                ASSERT_TRUE((Rect{0, 0, w, h}.contains(d)))
                    << "rotation " << r << " " << x << "," << y;
                seen.insert({d.x, d.y});
                EXPECT_EQ(rotation.toDevice(Rect{x, y, 1, 1}), (Rect{d.x, d.y, 1, 1}));
                // Steps map linearly, so moving one logical pixel equals adding the mapped step.
                // Mapping a step there and back returns it unchanged.
                EXPECT_EQ(rotation.toDevice(Point{x + 1, y}), d + rotation.stepToDevice({1, 0}));
                EXPECT_EQ(rotation.toDevice(Point{x, y + 1}), d + rotation.stepToDevice({0, 1}));
                EXPECT_EQ(rotation.stepToLogical(rotation.stepToDevice({3, -2})), (Point{3, -2}));
            }
        }
        EXPECT_EQ(seen.size(), size_t(w * h)) << "rotation " << r;
    }
}

TEST(Rotation, ValuesAtTheEndsOfTheIntRangeAreCutNotWrapped)
{
    const Rotation turned(2, 480, 272);
    // 479 - INT_MIN does not fit in an int, so the result is clamped to INT_MAX instead of
    // wrapping negative.
    EXPECT_EQ(turned.toDevice(Point{INT_MIN, INT_MIN}), (Point{INT_MAX, INT_MAX}));
    EXPECT_EQ(turned.toDevice(Rect{INT_MIN, 0, 10, 1}), (Rect{INT_MAX, 271, 10, 1}));
    const Rotation portrait(1, 480, 272);
    EXPECT_EQ(portrait.toDevice(Rect{0, INT_MIN, 1, 1}), (Rect{INT_MAX, 0, 1, 1}));
    // 480 - 1 - INT_MAX fits in an int, so no clamping applies here.
    EXPECT_EQ(portrait.toDevice(Point{0, INT_MAX}).x, 480 - 1 - INT_MAX);
}

// The common part of a rectangle and a 10 x 6 area, whichever edge it
// crosses.
TEST(Rect, IntersectionCutsAtEveryEdge)
{
    const Rect area = {0, 0, 10, 6};
    struct Case
    {
        const char *edge;
        Rect rect;
        Rect expected;
    } cases[] = {
        {"inside", {2, 1, 3, 2}, {2, 1, 3, 2}},
        {"left", {-3, 2, 5, 2}, {0, 2, 2, 2}},
        {"right", {8, 2, 5, 2}, {8, 2, 2, 2}},
        {"top", {2, -4, 3, 5}, {2, 0, 3, 1}},
        {"bottom", {2, 5, 3, 4}, {2, 5, 3, 1}},
        {"all four", {-1, -1, 12, 8}, {0, 0, 10, 6}},
        {"far corner", {9, 5, 4, 4}, {9, 5, 1, 1}},
        {"just left of it", {-5, 0, 5, 6}, {0, 0, 0, 6}},
        {"just right of it", {10, 0, 5, 6}, {10, 0, 0, 6}},
        {"just above it", {0, -2, 10, 2}, {0, 0, 10, 0}},
        {"just below it", {0, 6, 10, 2}, {0, 6, 10, 0}},
        {"negative size", {2, 2, -3, 2}, {2, 2, 0, 2}},
        {"from the far negative end", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 0, 0}},
        {"to the far positive end", {5, 3, INT_MAX, INT_MAX}, {5, 3, 5, 3}},
    };
    for (const Case &c : cases) {
        const Rect cut = c.rect.intersected(area);
        EXPECT_EQ(text(cut), text(c.expected)) << c.edge;
        EXPECT_EQ(cut.isEmpty(), c.expected.width <= 0 || c.expected.height <= 0) << c.edge;
        // Intersection must be symmetric, so each case is checked in both orders.
        EXPECT_EQ(text(area.intersected(c.rect)), text(c.expected)) << c.edge << ", other order";
    }
}

TEST(Rect, FromEdgesKeepsSpansWithinTheIntRange)
{
    // The arguments are left, top, right and bottom, with right and bottom exclusive: (2, 3) to
    // (7, 4) gives 5 x 1. Reversed edges give an empty rectangle.
    EXPECT_EQ(Rect::fromEdges(2, 3, 7, 4), (Rect{2, 3, 5, 1}));
    EXPECT_TRUE(Rect::fromEdges(7, 3, 2, 4).isEmpty());
    // Wider than an int: the part towards the positive end stays, where the
    // buffers are.
    const Rect wide = Rect::fromEdges(-5000000000LL, 0, 5000000000LL, 1);
    // The span of 10^10 is cut from the left: the width becomes INT_MAX, which ends at INT_MAX and
    // moves x to 0.
    EXPECT_EQ(wide.right(), INT_MAX);
    EXPECT_EQ(wide.width, INT_MAX);
    EXPECT_TRUE(wide.contains({0, 0}));
    EXPECT_TRUE(wide.contains({INT_MAX - 1, 0}));
}
