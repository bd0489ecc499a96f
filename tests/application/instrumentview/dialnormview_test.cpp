/*
 * Tests the view of a dialnorm instrument by reading the list of texts that composeTexts returns,
 * rather than pixels. Each text is matched by its x and y position, colour role or font. The
 * fixture puts the instrument on the loudness group from LoudnessViewFixture. It hands the
 * instrument a SetLoudnessOutput whose m_word each test sets as the measured Leq. It also swaps
 * the microsecond clock for `now`, so that a test moves time by adding to it between onStart,
 * onStop and composeTexts.
 */
#include "largefont.h"
#include "loudnessviewfixture.h"

#include "config/loudnesstype/loudnessloudnesstype.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "instrument/dialnorminstrument.h"
#include "instrumentview/dialnormview.h"
#include "instrumentview/instrumentviews.h"
#include "menubase/action.h"
#include "utility/microseconds.h"
#include "view/fastfont.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Microseconds read by every caller of the swapped clock. SetUp resets it, so each test starts
// from the same time.
int64_t now = 0;
int64_t testClock()
{
    return now;
}

// A dialnorm instrument on the test group, its Leq fed by the test, on a
// clock the test moves.
class DialnormViewTest : public LoudnessViewFixture
{
protected:
    void SetUp() override
    {
        LoudnessViewFixture::SetUp();
        m_largeFont = std::make_unique<LargeFont>();
        now = 5000000000;
        setMicrosecondClock(testClock);
        // The clock is swapped before the instrument is built, so the instrument only ever sees
        // the test's time.
        m_dialnorm = std::make_unique<DialnormInstrument>(m_group);
        // The fixture keeps this pointer, so each test can change m_word between calls to
        // composeTexts.
        m_leq = new SetLoudnessOutput;
        m_dialnorm->setLeqDialnorm(nullptr, 0, m_leq);
        m_dialnorm->initActionCallbacks();
    }
    void TearDown() override
    {
        // Tears down in the reverse of SetUp's order: the instrument goes while the test clock and
        // the large font are still installed.
        m_dialnorm.reset();
        setMicrosecondClock(nullptr);
        m_largeFont.reset();
        LoudnessViewFixture::TearDown();
    }

    // The text drawn at the value column of a row (y relative to the view).
    static QByteArray textAt(const std::vector<DialnormView::Text> &texts, int x, int y)
    {
        for (const DialnormView::Text &text : texts) {
            if (text.x == x && text.y == y)
                return text.text;
        }
        return "<none>";
    }
    // Gives -1 when nothing is at the spot, a value the role checks never expect.
    static int roleAt(const std::vector<DialnormView::Text> &texts, int x, int y)
    {
        for (const DialnormView::Text &text : texts) {
            if (text.x == x && text.y == y)
                return text.colorRole;
        }
        return -1;
    }
    // The large value is the first text in fastFont48 other than its unit "dB".
    static QByteArray large(const std::vector<DialnormView::Text> &texts)
    {
        for (const DialnormView::Text &text : texts) {
            if (text.font == fastFont48 && text.text != "dB")
                return text.text;
        }
        return "<none>";
    }

    std::unique_ptr<LargeFont> m_largeFont;
    std::unique_ptr<DialnormInstrument> m_dialnorm;
    SetLoudnessOutput *m_leq = nullptr;
};

TEST_F(DialnormViewTest, TheRowsOfAnAutoMeasurement)
{
    m_dialnorm->Hour.value = 1;
    m_dialnorm->Minute.value = 0;
    m_dialnorm->Second.value = 0;
    // Built through the registered view factory, not directly, so the dynamic_cast also checks
    // that the factory makes a DialnormView for this instrument.
    std::unique_ptr<Widget> made(instrumentViews.createView(m_dialnorm.get(), 0, 0, 240, 200));
    auto *view = dynamic_cast<DialnormView *>(made.get());
    ASSERT_TRUE(view);
    m_dialnorm->onStart();
    // 61 s after the start of a 1 h interval: 3600 - 61 = 3539 s remain, shown as 00:58:59, and
    // 00:01:01 has elapsed.
    now += 61 * 1000000;
    const std::vector<DialnormView::Text> texts = view->composeTexts();
    EXPECT_EQ(textAt(texts, 10, 10), "Mode :");
    EXPECT_EQ(textAt(texts, 90, 10), "auto");
    EXPECT_EQ(textAt(texts, 90, 22), "Left+Right");
    EXPECT_EQ(textAt(texts, 90, 34), "Running");
    EXPECT_EQ(roleAt(texts, 90, 34), 40);
    EXPECT_EQ(textAt(texts, 10, 46), "Interval");
    EXPECT_EQ(textAt(texts, 90, 46), "00:58:59");
    EXPECT_EQ(textAt(texts, 90, 58), "00:01:01");
    EXPECT_EQ(roleAt(texts, 90, 58), 40);
    // EBU weights with the k filter.
    EXPECT_EQ(textAt(texts, 10, 70), "Leq(k):");
    EXPECT_EQ(textAt(texts, 10, 90), "DIALNORM");
}

TEST_F(DialnormViewTest, ManualModeAndAStoppedMeasurement)
{
    // In manual mode with no start, the row label becomes "Time Max" and the limit shows as
    // 02:59:59.
    m_dialnorm->Mode.setValue(DialnormModeManual);
    DialnormView view(0, 0, 240, 200, m_dialnorm.get());
    const std::vector<DialnormView::Text> texts = view.composeTexts();
    EXPECT_EQ(textAt(texts, 90, 10), "manual");
    EXPECT_EQ(textAt(texts, 10, 46), "Time Max");
    EXPECT_EQ(textAt(texts, 90, 46), "02:59:59");
    EXPECT_EQ(textAt(texts, 90, 34), "Stop");
    for (int y : {34, 46, 58, 70})
        EXPECT_EQ(roleAt(texts, 90, y), 39) << y;
    EXPECT_EQ(roleAt(texts, 10, 70), 21);
}

TEST_F(DialnormViewTest, TheLeqOfALoudnessGroupAgainstItsTarget)
{
    // The Leq word at -68 dBFS: 10^(-68/20) * 8388607 is about 3339, the highest word still shown
    // as "--.-".
    const int threshold = int(std::pow(10.0, -68.0 / 20.0) * 8388607.0);
    const struct
    {
        int word;
        const char *leq;
        const char *dialnorm;
    } cases[] = {
        {threshold, "--.-", "-31.0"},
        {threshold + 2, nullptr, "-31.0"}, // just valid, still below -31
        {8388607, "0.0", "0.0"},
        {int(8388607 / std::pow(10.0, 23.0 / 20.0)), "-23.0", "-23.0"},
        // The top byte and the sign bit are no part of the level.
        {0x7F000000 | 0x800000 | 8388607, "0.0", "0.0"},
    };
    DialnormView view(0, 0, 240, 200, m_dialnorm.get());
    for (const auto &c : cases) {
        m_leq->m_word = c.word;
        const std::vector<DialnormView::Text> texts = view.composeTexts();
        if (c.leq) {
            EXPECT_EQ(textAt(texts, 90, 70), c.leq) << c.word;
        }
        EXPECT_EQ(textAt(texts, 126, 70), "dBFS");
        EXPECT_EQ(large(texts), c.dialnorm) << c.word;
    }
}

TEST_F(DialnormViewTest, TheLeqOfAnSplGroupInItsWeighting)
{
    // Switching the group to an SPL type adds a second Leq row, which moves DIALNORM from y 90 to
    // y 102.
    m_group->setLoudnessType(createLoudnessType("SPL", m_group));
    auto *type = static_cast<SplLoudnessType *>(m_group->getLoudnessType());
    type->ReferenceLevel.value = 78;
    type->WeightingFilter.setValue(WeightingFilterAwt);
    DialnormView view(0, 0, 240, 200, m_dialnorm.get());
    m_leq->m_word = 8388607;
    std::vector<DialnormView::Text> texts = view.composeTexts();
    EXPECT_EQ(textAt(texts, 10, 70), "Leq(A):");
    EXPECT_EQ(textAt(texts, 90, 70), "99.0");
    EXPECT_EQ(textAt(texts, 140, 70), "dB(A)");
    EXPECT_EQ(textAt(texts, 10, 82), "Leq(A):");
    EXPECT_EQ(textAt(texts, 90, 82), "0.0");
    EXPECT_EQ(textAt(texts, 126, 82), "dBFS");
    EXPECT_EQ(textAt(texts, 10, 102), "DIALNORM");
    // At or below 1 % of full scale the Leq is missing.
    m_leq->m_word = DialnormView::SplValidityThreshold;
    texts = view.composeTexts();
    EXPECT_EQ(textAt(texts, 90, 70), "--.-");
    EXPECT_EQ(textAt(texts, 90, 82), "--.-");
    EXPECT_EQ(large(texts), "-31.0");
    // A weighting without a name: empty label and unit.
    type->WeightingFilter.setValue(WeightingFilter(9));
    texts = view.composeTexts();
    EXPECT_EQ(textAt(texts, 10, 70), "");
    EXPECT_EQ(textAt(texts, 140, 70), "");
}

TEST_F(DialnormViewTest, TimesNeverShowNegativeAndAMissingOutputShowsNoValue)
{
    m_dialnorm->Minute.value = 1;
    m_dialnorm->Hour.value = 0;
    m_dialnorm->Second.value = 0;
    // Runs a 1 min measurement for 30 s and stops it. Then the limit is cut to 10 s, so the time
    // left would be 10 - 30 = -20 s and must show as 00:00:00.
    m_dialnorm->onStart();
    now += 30 * 1000000;
    m_dialnorm->onStop();
    m_dialnorm->Minute.value = 0;
    m_dialnorm->Second.value = 10;
    // With no Leq output the Leq row falls back to "--.-".
    m_dialnorm->setLeqDialnorm(nullptr, 0, nullptr);
    DialnormView view(0, 0, 240, 200, m_dialnorm.get());
    const std::vector<DialnormView::Text> texts = view.composeTexts();
    EXPECT_EQ(textAt(texts, 90, 46), "00:00:00");
    EXPECT_EQ(textAt(texts, 90, 58), "00:00:30");
    EXPECT_EQ(textAt(texts, 90, 70), "--.-");
    EXPECT_EQ(DialnormView::clockText(-5), "00:00:00");
    EXPECT_EQ(DialnormView::clockText(3 * 3600 + 61), "03:01:01");
}

} // namespace
