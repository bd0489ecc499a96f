#include "instrumentview/paintedspan.h"

#include <gtest/gtest.h>

namespace {

struct MergeCase
{
    int rs, rl;         // the span before
    int s, l;           // merged in
    int copyS, copyL;   // the part copied
    int afterS, afterL; // the span after
};

struct CutCase
{
    int rs, rl;
    int a, b;
    int afterS, afterL;
};

} // namespace

TEST(PaintedSpanTest, MergeCopiesOnlyWhatThePageDoesNotShow)
{
    const MergeCase cases[] = {
        {0, 0, 10, 5, 10, 5, 10, 5},    // empty span: all of it
        {10, 10, 12, 0, 12, 0, 10, 10}, // nothing to merge
        {10, 10, 12, 5, 12, 0, 10, 10}, // inside: nothing copied
        {10, 10, 5, 20, 5, 20, 5, 20},  // covers the span
        {10, 10, 25, 3, 25, 3, 25, 3},  // apart, after
        {10, 10, 2, 5, 2, 5, 2, 5},     // apart, before
        {10, 10, 5, 8, 5, 5, 5, 15},    // ends inside: only the front
        {10, 10, 5, 5, 5, 5, 5, 15},    // ends at its start: joined
        {10, 10, 15, 10, 20, 5, 10, 15}, // starts inside, ends beyond
        {10, 10, 20, 4, 20, 4, 10, 14}, // starts at its end: joined
    };
    for (const MergeCase &c : cases) {
        PaintedSpan span{nullptr, c.rs, c.rl};
        const PaintedSpan copied = span.merge(c.s, c.l);
        SCOPED_TRACE(testing::Message() << "span " << c.rs << "+" << c.rl << " merge " << c.s << "+" << c.l);
        EXPECT_EQ(copied.isEmpty() ? 0 : copied.start, c.copyL == 0 ? 0 : c.copyS);
        EXPECT_EQ(copied.isEmpty() ? 0 : copied.length, c.copyL);
        EXPECT_EQ(span.start, c.afterS);
        EXPECT_EQ(span.length, c.afterL);
    }
}

TEST(PaintedSpanTest, CutShortensOrGivesUpTheSpan)
{
    const CutCase cases[] = {
        {10, 10, 12, 15, 10, 0}, // inside: given up
        {10, 10, 5, 25, 10, 0},  // covers: given up
        {10, 10, 0, 5, 10, 10},  // apart
        {10, 10, 20, 25, 10, 10}, // touches the end only
        {10, 10, 5, 15, 15, 5},  // front cut off
        {10, 10, 10, 15, 15, 5}, // front cut off from its start
        {10, 10, 10, 20, 20, 0}, // all of it from its start
        {10, 10, 15, 25, 10, 5}, // back cut off
        {10, 0, 5, 25, 10, 0},   // empty span stays empty
        {10, 10, 15, 15, 10, 10}, // empty cut
    };
    for (const CutCase &c : cases) {
        PaintedSpan span{nullptr, c.rs, c.rl};
        span.cut(c.a, c.b);
        SCOPED_TRACE(testing::Message() << "span " << c.rs << "+" << c.rl << " cut " << c.a << ".." << c.b);
        EXPECT_EQ(span.isEmpty() ? 0 : span.length, c.afterL);
        if (!span.isEmpty()) {
            EXPECT_EQ(span.start, c.afterS);
        }
    }
}
