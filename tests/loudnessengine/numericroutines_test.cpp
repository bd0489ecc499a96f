/*
 * Tests the numeric building blocks: the level histogram through its C functions, the ring buffer
 * of manager commands, and gliders stepped by a GliderManager. Histograms live in a unique_ptr
 * whose deleter calls LevelHistogramFree, so each one is released however a test ends. The glider
 * fixture sets the sample rate and manager intervals so that a glide time equals a number of
 * ticks. Each Tick then moves active gliders one step, as many as its budget allows.
 */
#include "loudnessengine/blocks/levelhistogram.h"
#include "loudnessengine/blocks/samplering.h"
#include "loudnessengine/framework/afringbuffer.h"
#include "loudnessengine/framework/glider.h"
#include "loudnessengine/framework/glidergroup.h"
#include "loudnessengine/framework/glidermanager.h"
#include "testblock.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct HistogramDeleter
{
    void operator()(LevelHistogram *h) const { LevelHistogramFree(h); }
};
typedef std::unique_ptr<LevelHistogram, HistogramDeleter> Histogram;

// The window defaults to 0, the value all unwindowed tests use.
Histogram histogram(float lower, float upper, float width, int window = 0)
{
    return Histogram(LevelHistogramCreate(lower, upper, width, window, 0));
}

} // namespace

TEST(LevelHistogram, CreationLimits)
{
    struct Case { float lower, upper, width; int window; bool created; int bins; };
    // Bins are the range over the width: 10/1 = 10, 75/0.1 = 750, 135/0.05 = 2700, 135.1/0.1 =
    // 1350. Refused are a width wider than the range, an empty range, windows 262145 and -1, width
    // 0, and 20000 bins.
    const Case cases[] = {
        { 0, 10, 1, 0, true, 10 },  { -70, 5, 0.1f, 0, true, 750 },   { -120, 15, 0.05f, 0, true, 2700 },
        { -119.95f, 15.05f, 0.1f, 0, true, 1350 }, { 0, 1, 2, 0, false, 0 }, { 3, 3, 1, 0, false, 0 },
        { 0, 10, 1, 262145, false, 0 }, { 0, 10, 1, -1, false, 0 }, { 0, 10, 0, 0, false, 0 },
        { 0, 20000, 1, 0, false, 0 },
    };
    for (const Case &c : cases) {
        Histogram h = histogram(c.lower, c.upper, c.width, c.window);
        EXPECT_EQ(c.created, h != nullptr) << c.lower << " " << c.upper << " " << c.width;
        if (h) {
            EXPECT_EQ(c.bins, LevelHistogramBinCount(h.get()));
        }
    }
}

TEST(LevelHistogram, BinsPercentilesAndMeans)
{
    Histogram h = histogram(0, 10, 1);
    // 10 and 12 lie at or above the upper bound and land in the top bin 9; -3 lands in bin 0.
    for (float v : { 10.0f, 12.0f, -3.0f })
        LevelHistogramAdd(h.get(), v);
    EXPECT_EQ(2u, LevelHistogramCounts(h.get())[9]);
    EXPECT_EQ(1u, LevelHistogramCounts(h.get())[0]);

    Histogram p = histogram(0, 10, 1);
    for (float v : { 1.0f, 2.0f, 3.0f })
        LevelHistogramAdd(p.get(), v);
    // Values 1, 2 and 3 fill bins 1 to 3, centres 1.5, 2.5 and 3.5; percentiles answer with those
    // centres, 0 and 100 with the lowest and highest filled bin.
    EXPECT_FLOAT_EQ(2.5f, LevelHistogramPercentileAll(p.get(), 50));
    EXPECT_FLOAT_EQ(1.5f, LevelHistogramPercentileAll(p.get(), 0));
    EXPECT_FLOAT_EQ(3.5f, LevelHistogramPercentileAll(p.get(), 100));
    // The energy mean of bin centres 1.5, 2.5, 3.5 dB.
    const double expected = 10 * std::log10((std::pow(10, 0.15) + std::pow(10, 0.25) + std::pow(10, 0.35)) / 3);
    EXPECT_NEAR(expected, LevelHistogramEnergyMean(p.get(), 0), 1e-5);
    // Threshold 3.4 falls in bin 3, so only that bin counts and the mean is its centre 3.5.
    EXPECT_NEAR(3.5, LevelHistogramEnergyMean(p.get(), 3.4f), 1e-5);
    // Percent of values in bins from the threshold's bin on: 2 of 3 at threshold 2 gives 66.67.
    EXPECT_FLOAT_EQ(200.0f / 3.0f, LevelHistogramShareAbove(p.get(), 2));

    // Beyond 2^24 values the rank takes the count less one as an integer
    // before it becomes single precision: rank 8388609 lies in bin 1.
    Histogram big = histogram(0, 10, 1);
    // Writing the counts directly reaches 2^24 + 1 values without adding them one at a time.
    big->counts[0] = 8388608;
    big->counts[1] = 8388609;
    EXPECT_LE(1.0f, LevelHistogramPercentileAll(big.get(), 50));
}

TEST(LevelHistogram, EmptyAndOutOfRangeQueriesAreGuarded)
{
    Histogram h = histogram(0, 10, 1);
    // An empty histogram answers every query with 0.
    EXPECT_EQ(0.0f, LevelHistogramPercentileAll(h.get(), 50));
    EXPECT_EQ(0.0f, LevelHistogramPercentileAll(h.get(), 100)); // mended: no division by an empty bin
    EXPECT_EQ(0.0f, LevelHistogramShareAbove(h.get(), 0));      // mended: nothing held yet
    EXPECT_EQ(0.0f, LevelHistogramEnergyMean(h.get(), 0));      // the lower bound
    LevelHistogramAdd(h.get(), 5);
    // A threshold whose bin does not fit 16 bits selects no bin instead of all.
    EXPECT_EQ(10, LevelHistogramBin(h.get(), 70000.0f));
    EXPECT_EQ(0.0f, LevelHistogramShareAbove(h.get(), 70000.0f));
    EXPECT_EQ(0.0f, LevelHistogramEnergyMean(h.get(), 70000.0f));
    EXPECT_EQ(0.0f, LevelHistogramPercentile(h.get(), 50, 70000.0f));
}

TEST(LevelHistogram, WindowKeepsTheNewestValues)
{
    // A window of 3 keeps only the three newest values.
    Histogram h = histogram(0, 10, 1, 3);
    LevelHistogramAdd(h.get(), 1);
    LevelHistogramAdd(h.get(), 2);
    // Both values held are at or above threshold 0, so 100 percent.
    EXPECT_FLOAT_EQ(100.0f, LevelHistogramShareAbove(h.get(), 0)); // two held
    LevelHistogramAdd(h.get(), 3);
    // The fourth value pushes out the oldest, 1, leaving bin 1 empty and three values held.
    LevelHistogramAdd(h.get(), 4);
    EXPECT_EQ(0u, LevelHistogramCounts(h.get())[1]);
    EXPECT_EQ(3u, LevelHistogramCountFrom(h.get(), 0));
    // Of 2, 3 and 4 only 4 reaches threshold 4: one third.
    EXPECT_FLOAT_EQ(100.0f / 3.0f, LevelHistogramShareAbove(h.get(), 4));
    EXPECT_EQ(-4, MinInt(3, -4));
}

TEST(RingBuffer, HoldsCapacityLessOneInOrder)
{
    auto command = [](int kind) {
        ManagerCommand c;
        c.kind = kind;
        return c;
    };
    // Capacity 3 holds two commands, so the third push throws and nothing is written.
    AFRingBuffer ring(3);
    EXPECT_TRUE(ring.empty());
    ring.push_back(command(1));
    ring.push_back(command(2));
    try {
        ring.push_back(command(3));
        FAIL();
    } catch (const AFErrorText &error) {
        EXPECT_STREQ("AFRingBuffer::push_back: The ring buffer is full. Data was not written.", error.text());
    }
    // Commands come out first in, first out.
    EXPECT_EQ(1, ring.pop_front().kind);
    ring.push_back(command(3)); // across the wrap
    EXPECT_EQ(2, ring.pop_front().kind);
    EXPECT_EQ(3, ring.pop_front().kind);
    EXPECT_TRUE(ring.empty());
    // Capacity 1 holds nothing, so even the first push throws.
    AFRingBuffer single(1);
    EXPECT_THROW(single.push_back(command(1)), AFErrorText);
}

namespace {

class GliderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        block.SetSampleRate(8); // steps = glide time x 8 / tick interval 8 = glide time
        // The tick interval of 8 is the one the step count in the comment above relies on.
        manager.SetIntervals(8, 1000);
        block.gliders().setManager(&manager);
    }

    void glide(Glider &g, int kind, double steps, double target)
    {
        // Names each glider g0 to g4 by its index in the array, then sets kind, glide time in
        // ticks and threshold 1e-6 before setting the target.
        block.gliders().Register(&g, "g" + std::to_string(&g - gliders));
        g.SetType(kind, steps, 1e-6);
        g.SetValue(target, 0);
    }

    RecordingBlock block;
    GliderManager manager;
    Glider gliders[5];
};

} // namespace

TEST_F(GliderTest, KindsMoveAsDescribed)
{
    glide(gliders[0], Glider::Linear, 4, 1.0);
    glide(gliders[1], Glider::Spline, 4, 1.0);
    glide(gliders[2], Glider::Spline2, 4, 1.0);
    // From 0 to 1 over 4 ticks: linear steps of 0.25; Spline eases in and out, 0.15625 and 0.84375
    // symmetric about 0.5; Spline2 bends harder. The fifth tick holds 1.
    const double linear[] = { 0.25, 0.5, 0.75, 1.0, 1.0 };
    const double spline[] = { 0.15625, 0.5, 0.84375, 1.0, 1.0 };
    const double spline2[] = { 0.0656, 0.5, 0.9344, 1.0, 1.0 };
    for (int i = 0; i < 5; ++i) {
        manager.Tick(0);
        EXPECT_DOUBLE_EQ(linear[i], gliders[0].value);
        EXPECT_DOUBLE_EQ(spline[i], gliders[1].value);
        EXPECT_NEAR(spline2[i], gliders[2].value, 1e-4);
    }
    // Once every glider has reached its target, DeactivateReached empties the active list.
    manager.DeactivateReached();
    EXPECT_EQ(0, manager.activeCount());
}

TEST_F(GliderTest, ExponentialSettlesAboveTargetUntilChecked)
{
    glide(gliders[0], Glider::Exp1, 1, 1.0);
    manager.Tick(0);
    EXPECT_NEAR(0.9990000999, gliders[0].value, 1e-10);
    // Glide time 0 overshoots to 1.0000001 in one tick; only DeactivateReached sets it to the
    // exact target.
    glide(gliders[1], Glider::Exp1, 0, 1.0);
    manager.Tick(0);
    EXPECT_DOUBLE_EQ(1.0000001, gliders[1].value);
    manager.DeactivateReached();
    EXPECT_EQ(1.0, gliders[1].value);
    // A glider never given a type jumps straight to its value and never becomes active.
    Glider step;
    block.gliders().Register(&step, "step");
    step.SetValue(5.0, 0);
    EXPECT_EQ(5.0, step.value);
    EXPECT_FALSE(step.active);
    // SetTypeByName refuses the name "linear" with an AFErrorText.
    EXPECT_THROW(step.SetTypeByName("linear", 1, 1e-6), AFErrorText);
}

TEST_F(GliderTest, BudgetRotatesTheActiveList)
{
    for (Glider &g : gliders)
        glide(g, Glider::Linear, 100, 1.0);
    // A budget of 2 moves only gliders 0 and 1, and the list is rotated so gliders[2] comes first
    // on the next tick.
    manager.Tick(2);
    EXPECT_NEAR(0.01, gliders[1].value, 1e-15);
    EXPECT_EQ(0.0, gliders[2].value);
    EXPECT_EQ(&gliders[2], manager.activeList().front());
    // GLD_g yields the glider name g; a name with nothing after GLD throws std::out_of_range.
    EXPECT_EQ("g", GliderNameFromParameter("GLD_g"));
    EXPECT_THROW(GliderNameFromParameter("GLD"), std::out_of_range);
}

TEST_F(GliderTest, GlideCommandsThroughTheBlockParameter)
{
    Glider g;
    // The glider is reached through the GLD_Gain parameter, whose value is a kind name and a glide
    // time as strings.
    block.RegisterGlider("Gain", &g);
    block.SetDataParm("GLD_Gain", new AFData(std::vector<std::string>{ "Linear", "0.5" }));
    EXPECT_EQ(Glider::Linear, g.kind);
    EXPECT_EQ(0.5, g.glideTime);
    // No threshold was given, so it is 1e-06.
    EXPECT_EQ(1e-06, g.threshold);
    try {
        // A lone kind name fits neither accepted shape and is refused with the text naming both.
        block.SetDataParm("GLD_Gain", new AFData("Linear"));
        FAIL();
    } catch (const AFErrorText &error) {
        EXPECT_STREQ("Must be data object of type (string,double,double), OR type (string with length 3).", error.text());
    }
}
