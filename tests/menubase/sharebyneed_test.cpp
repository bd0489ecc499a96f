#include "menubase/sharebyneed.h"

#include <gtest/gtest.h>

#include <vector>

// A row of buttons: equal shares while every text fits one, each text its
// need and an equal part of the rest when only all together fit, nothing
// when they do not fit the row; the equal-share test answers the same.
TEST(ShareByNeedTest, EqualWhileEveryNeedFitsAShareThenByNeedThenNothing)
{
    struct Case
    {
        const char *name;
        std::vector<int> needs;
        int room;
        bool equal;
        std::vector<int> widths;
    } cases[] = {
        {"every need fits a share", {10, 33, 30}, 100, true, {34, 33, 33}},
        {"one need is wider than a share", {10, 50, 10}, 100, false, {20, 60, 20}},
        {"the remainder goes to the first", {10, 50, 10}, 101, false, {21, 60, 20}},
        {"the needs fill the row", {40, 60}, 100, false, {40, 60}},
        {"the needs are wider than the row", {60, 50}, 100, false, {}},
        {"no buttons", {}, 100, false, {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(shareByNeed(c.needs, c.room), c.widths) << c.name;
        EXPECT_EQ(everyNeedFitsAShare(c.needs, c.room), c.equal) << c.name;
    }
}
