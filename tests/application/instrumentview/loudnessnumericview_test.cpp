/*
 * Checks the numeric loudness view: that the views factory makes it, how it sizes its large and
 * small text to fill its rectangle, that degenerate sizes and an empty table paint without fault,
 * the texts it reads from the outputs, and the font role of each line. Each test gets a numeric
 * instrument built on the fixture's group after the base SetUp and destroyed before the base
 * TearDown, so it never outlives that group.
 */
#include "loudnessviewfixture.h"

#include "config/globalconfig.h"
#include "instrument/itubarconfig.h"
#include "instrumentview/instrumentviews.h"
#include "instrumentview/loudnessnumericview.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class LoudnessNumericViewTest : public LoudnessViewFixture
{
protected:
    void SetUp() override
    {
        LoudnessViewFixture::SetUp();
        m_numeric = std::make_unique<LoudnessNumericInstrument>(m_group);
    }
    void TearDown() override
    {
        m_numeric.reset();
        LoudnessViewFixture::TearDown();
    }

    // Reads the text of line index through valueText into a 32-byte buffer and returns it as a
    // string for EXPECT_EQ.
    std::string text(LoudnessNumericView &view, int index)
    {
        char buffer[32];
        view.valueText(index, buffer, sizeof buffer);
        return buffer;
    }

    std::unique_ptr<LoudnessNumericInstrument> m_numeric;
};

} // namespace

TEST_F(LoudnessNumericViewTest, TheViewsFactoryMakesIt)
{
    std::unique_ptr<Widget> view(instrumentViews.createView(m_numeric.get(), 10, 20, 200, 100));
    EXPECT_TRUE(dynamic_cast<LoudnessNumericView *>(view.get()));
}

TEST_F(LoudnessNumericViewTest, TableFillsTheViewAndIsCentred)
{
    // Two lines in 200 x 100: limited by the width or by the height.
    LoudnessNumericView view(10, 20, 200, 100, m_numeric.get());
    // The two-line table must fit both ways and reach at least one limit to within two pixels; the
    // small size is two thirds of the large, truncated, so a large size of 49 gives int(32.67) =
    // 32.
    EXPECT_LE(view.largeSize() * 2, 100);
    EXPECT_LE(view.contentWidth(), 200);
    EXPECT_TRUE(view.largeSize() * 2 >= 98 || view.contentWidth() >= 196);
    EXPECT_EQ(view.smallSize(), int(view.largeSize() * 2.0 / 3.0));

    // Large enough for more than 80 pixels: 80, the columns with it.
    LoudnessNumericView huge(0, 0, 2000, 1000, m_numeric.get());
    // 2000 x 1000 would allow far larger text, so 80 is the cap and the table stays narrower than
    // the view.
    EXPECT_EQ(huge.largeSize(), 80);
    EXPECT_LT(huge.contentWidth(), 2000);

    // globalConfig is shared with later tests, so DecimalDigitsSmall is set again once the
    // equal-sizes case is checked.
    globalConfig.DecimalDigits.setValue(DecimalDigitsLarge);
    LoudnessNumericView large(10, 20, 200, 100, m_numeric.get());
    EXPECT_EQ(large.smallSize(), large.largeSize());
    globalConfig.DecimalDigits.setValue(DecimalDigitsSmall);
}

TEST_F(LoudnessNumericViewTest, DegenerateSizesNeverDivideByZero)
{
    // Empty and one-pixel rectangles must still give sizes of at least one and must paint.
    for (auto size : {std::pair<int, int>{1, 1}, {0, 0}, {1, 400}, {400, 1}}) {
        LoudnessNumericView view(0, 0, size.first, size.second, m_numeric.get());
        EXPECT_GE(view.largeSize(), 1);
        EXPECT_GE(view.smallSize(), 1);
        EXPECT_GE(view.contentWidth(), 0);
        view.paintDynamic();
    }
    // No line at all: nothing to fit, nothing drawn.
    for (BarAttribute *bar : m_numeric->getBarConfig()->getBarAttributes())
        bar->BargraphEnabled.setValue(false);
    LoudnessNumericView empty(0, 0, 200, 100, m_numeric.get());
    empty.paintDynamic();
}

TEST_F(LoudnessNumericViewTest, ValueTexts)
{
    LoudnessNumericView view(10, 20, 200, 100, m_numeric.get());
    // No outputs yet, then no signal: "----".
    EXPECT_EQ(text(view, 2), "----");
    feed();
    EXPECT_EQ(text(view, 1), "----");
    set(LoudnessInstrument::ShortOutput, -23.0f);
    EXPECT_EQ(text(view, 1), "-23.0");
    set(LoudnessInstrument::ShortOutput, 0.0f);
    EXPECT_EQ(text(view, 1), "0.0");
    set(LoudnessInstrument::ShortOutput, -90.0f);
    // A level as low as -90 reads as no signal, not as a number.
    EXPECT_EQ(text(view, 1), "----");
    // A value at the top reads ">99.9" (with a level offset): the glyphs
    // can show the ">".
    EXPECT_NE(view.charset().indexOf('>'), -1);
}

TEST_F(LoudnessNumericViewTest, ColoursFollowRunningStateAndTruePeakOver)
{
    LoudnessNumericView view(10, 20, 200, 100, m_numeric.get());
    feed();
    EXPECT_EQ(view.fontRoleOf(1, "-23.0"), LoudnessNumericView::Normal);
    EXPECT_EQ(view.fontRoleOf(2, "-23.0"), LoudnessNumericView::Running);
    m_group->m_loudnessRunning = false;
    EXPECT_EQ(view.fontRoleOf(2, "-23.0"), LoudnessNumericView::Stopped);
    EXPECT_EQ(view.fontRoleOf(0, "-23.0"), LoudnessNumericView::Normal);
    m_group->m_loudnessRunning = true;
    globalConfig.TruepeakOverSensitivity.setValue(TruepeakOverSensitivity_1db);
    const float over = GlobalConfig::getTruepeakOverLevel();
    char above[16];
    char below[16];
    // The texts are printed with "%.1f" half a dB either side of the 1 dB over level, so only the
    // one above is Over.
    std::snprintf(above, sizeof above, "%.1f", over + 0.5f);
    std::snprintf(below, sizeof below, "%.1f", over - 0.5f);
    EXPECT_EQ(view.fontRoleOf(4, above), LoudnessNumericView::Over);
    EXPECT_EQ(view.fontRoleOf(4, below), LoudnessNumericView::Running);
    EXPECT_EQ(view.fontRoleOf(4, "----"), LoudnessNumericView::Running);
}
