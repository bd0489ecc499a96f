/*
 * Pins down the fixed properties and the downmix arithmetic of the eight channel modes, each taken
 * by type number from makeChannelModes. Two tables, identities and predicates, are indexed by that
 * type number and checked field by field. Two test implementations of installable interfaces are
 * used: a track layout lookup that records the names asked for, and a weighting source with fixed
 * values. Each is installed through its static install call and removed again with nullptr so
 * later tests see none. capturedOutput runs a piece of work under a stdout capture and returns
 * what it printed, so tests can assert on warnings.
 */
#include "config/channelmode/channelmode.h"
#include "config/channelmode/loudnesstypeweightings.h"
#include "config/channelmode/tracklayoutlookup.h"
#include "datamodel/configxmlnode.h"
#include "testchannelgroup.h"
#include "testmodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

// Used as a weighting that must silence a channel, giving a gain of 0.
const float minusInfinity = -std::numeric_limits<float>::infinity();

struct Identity
{
    const char *name;
    const char *label;
    int channelCount;
    QStringList logicalLabels;
    int layoutCode;
    QStringList trackLayouts;
};

// Row i describes type i. layoutCode is what getLayoutCode must return, and trackLayouts lists the
// names the mode asks the installed lookup for, in order.
const Identity identities[] = {
    {"single", "Single", 1, {"1"}, 0, {}},
    {"multi", "Multichannel", 8, {"1", "2", "3", "4", "5", "6", "7", "8"}, 0, {}},
    {"stereo", "Stereo", 2, {"L", "R"}, 1, {}},
    {"3.1", "3.1", 4, {"L", "R", "C", "S"}, 2, {}},
    {"5.0", "5.0", 5, {"L", "R", "C", "LS", "RS"}, 20, {}},
    {"5.1", "5.1", 6, {"L", "R", "C", "LFE", "LS", "RS"}, 4,
     {"5.1 SMPTE.TV", "5.1 SMPTE.FILM", "5.1 DTS", "5.1 WDR", "5.1 Film"}},
    {"7.1", "7.1 Cinema", 8, {"L", "R", "C", "LFE", "LS", "RS", "LC", "RC"}, 8, {"7.1 SMPTE"}},
    {"7.1dd", "7.1 DD+", 8, {"L", "R", "C", "LFE", "LSR", "RSR", "LS", "RS"}, 32, {"7.1 DD TL1"}},
};

struct Predicates
{
    bool variableCount, single, stereo, surround, multichannel, fourChannelVectorscope, surroundAnalyzer, lfe,
        channelWeighting;
    const char *correlatorLabel;
};

// Rows follow the same type order as identities, and their fields follow the order of the
// Predicates members.
const Predicates predicates[] = {
    {false, true, false, false, true, false, false, false, false, "Multicorrelator"},
    {true, false, false, false, true, false, false, false, false, "Multicorrelator"},
    {false, false, true, false, false, false, true, false, true, "Correlator"},
    {false, false, false, true, false, false, true, false, true, "Multicorrelator"},
    {false, false, false, true, false, true, true, false, true, "Multicorrelator"},
    {false, false, false, true, false, true, true, true, true, "Multicorrelator"},
    {false, false, false, true, false, true, true, true, true, "Multicorrelator"},
    {false, false, false, true, false, true, true, true, true, "Multicorrelator"},
};

// Records the names asked for; answers no layout.
class RecordingTrackLayouts : public TrackLayoutLookup
{
public:
    // Answering nullptr for every name lets the test see which layouts a mode looks up without any
    // layout existing.
    TrackLayout *getByName(const QString &name) const override
    {
        asked << name;
        return nullptr;
    }
    // Mutable because getByName is const.
    mutable QStringList asked;
};

class FixedWeightings : public LoudnessTypeWeightings
{
public:
    // Ignores the loudness type and answers the same weightings and offset for any type.
    std::vector<float> getChannelWeightings(const LoudnessType *) const override { return weightings; }
    float getDownmixOffset(const LoudnessType *) const override { return offset; }
    std::vector<float> weightings;
    float offset = 0.0f;
};

QString capturedOutput(const std::function<void()> &work)
{
    testing::internal::CaptureStdout();
    work();
    return QString::fromStdString(testing::internal::GetCapturedStdout());
}

} // namespace

TEST(ChannelMode, IdentityOfTheEightModes)
{
    const auto modes = makeChannelModes();
    RecordingTrackLayouts layouts;
    // Installed before the loop so getPossibleTrackLayouts asks this recorder. It is cleared for
    // each mode so that mode's names compare alone.
    TrackLayoutLookup::install(&layouts);
    for (int type = 0; type < 8; ++type) {
        const ChannelMode &mode = *modes[size_t(type)];
        const Identity &expected = identities[type];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(mode.name.getValue(), expected.name);
        EXPECT_STREQ(mode.getLabel(), expected.label);
        EXPECT_EQ(mode.getType(), type);
        EXPECT_EQ(mode.getChannelCount(), expected.channelCount);
        EXPECT_EQ(mode.getLogicalChannelLabels(), expected.logicalLabels);
        EXPECT_EQ(mode.getLayoutCode(), expected.layoutCode);
        layouts.asked.clear();
        // The list keeps one entry per name asked even though every lookup returned nullptr, so
        // its size equals the number of names.
        EXPECT_EQ(mode.getPossibleTrackLayouts().size(), size_t(expected.trackLayouts.size()));
        EXPECT_EQ(layouts.asked, expected.trackLayouts);
    }
    TrackLayoutLookup::install(nullptr);
    // With no lookup installed, even 5.1, which names five layouts, yields an empty list.
    EXPECT_TRUE(modes[5]->getPossibleTrackLayouts().empty());
}

TEST(ChannelMode, PredicatesOfTheEightModes)
{
    const auto modes = makeChannelModes();
    for (int type = 0; type < 8; ++type) {
        const ChannelMode &mode = *modes[size_t(type)];
        const Predicates &expected = predicates[type];
        SCOPED_TRACE(identities[type].name);
        EXPECT_EQ(mode.hasVariableChannelCount(), expected.variableCount);
        EXPECT_EQ(mode.isSingle(), expected.single);
        EXPECT_EQ(mode.isStereo(), expected.stereo);
        EXPECT_EQ(mode.isSurround(), expected.surround);
        EXPECT_EQ(mode.isMultichannel(), expected.multichannel);
        EXPECT_EQ(mode.isFourChannelVectorscopePossible(), expected.fourChannelVectorscope);
        EXPECT_EQ(mode.isSurroundAnalyzerPossible(), expected.surroundAnalyzer);
        EXPECT_EQ(mode.hasLfe(), expected.lfe);
        EXPECT_EQ(mode.isChannelWeightingPossible(), expected.channelWeighting);
        EXPECT_EQ(mode.getCorrelatorLabel(), expected.correlatorLabel);
    }
}

TEST(ChannelMode, BarCountFollowsTheGroupOnlyInTheMultichannelMode)
{
    const auto modes = makeChannelModes();
    const TestChannelGroup threeChannels(3);
    for (const auto &mode : modes)
        EXPECT_EQ(mode->getBarCount(&threeChannels), mode->hasVariableChannelCount() ? 3 : 1) << mode->getLabel();
}

TEST(ChannelMode, LogicalLabelsAndIndexes)
{
    ChannelModeStereo stereo;
    ChannelModeSingle single;
    ChannelMode51 surround;
    // Indexes past either end give an empty label.
    EXPECT_STREQ(stereo.getLogicalChannelLabel(2), "");
    EXPECT_STREQ(stereo.getLogicalChannelLabel(-1), "");
    EXPECT_STREQ(single.getLogicalChannelLabel(0), "1");
    EXPECT_STREQ(single.getLogicalChannelLabel(1), "");
    EXPECT_EQ(surround.getLogicalChannelIndex("RS"), 5);

    int index = -1;
    // An unknown label prints a warning and falls back to index 0, so by the result alone a caller
    // cannot tell it from the first channel.
    EXPECT_EQ(capturedOutput([&] { index = stereo.getLogicalChannelIndex("LFE"); }),
              "warning: logical channel not found: LFE\n");
    EXPECT_EQ(index, 0);
    // Case-sensitive.
    EXPECT_EQ(capturedOutput([&] { index = surround.getLogicalChannelIndex("lfe"); }),
              "warning: logical channel not found: lfe\n");
    EXPECT_EQ(index, 0);
}

TEST(ChannelMode, SevenOneModesDifferInTheirRearChannels)
{
    ChannelMode71 cinema;
    ChannelMode71dd dolby;
    EXPECT_STREQ(cinema.getLogicalChannelLabel(4), "LS");
    EXPECT_STREQ(dolby.getLogicalChannelLabel(4), "LSR");
    // 7.1 DD+ derives from 7.1 Cinema, so a cast to ChannelMode71 also accepts it.
    EXPECT_NE(dynamic_cast<ChannelMode71 *>(static_cast<ChannelMode *>(&dolby)), nullptr);
}

TEST(ChannelMode, DownmixDbToGain)
{
    const struct
    {
        float db;
        int gain;
    } cases[] = {
        {0.0f, 1048576},  {-3.01f, 524324}, {-6.0f, 263390}, {1.5f, 1481152}, {-1.51f, 740627},
        {minusInfinity, 0}, {std::numeric_limits<float>::quiet_NaN(), 0},
        // A preset may hold any weighting: the gain saturates instead of
        // overflowing the conversion.
        {40.0f, std::numeric_limits<int>::max()},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
    };
    // Gains are fixed point with unity at 1048576 (2^20) and follow 10^(dB/10): -3.01 dB gives
    // about half, 524324, and +1.5 dB about 1.4125 times, 1481152. Minus infinity and NaN give 0.
    // Values past the int range clamp to its maximum: 40 dB would be 10^4 times unity.
    for (const auto &c : cases)
        EXPECT_EQ(ChannelMode::downmixDbToGain(c.db), c.gain) << c.db;
}

TEST(ChannelMode, MonoDownmixGains)
{
    ChannelMode51 surround;
    int gains[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    // Each channel's weighting is added to the offset in dB before conversion. 0 - 3.01 gives
    // 524324, 1.5 - 3.01 = -1.51 gives 740627, and LFE's minus infinity gives 0. Slots 6 and 7
    // stay -1 because 5.1 writes only its six channels.
    surround.setupMonoDownmix(gains, {0.0f, 0.0f, 0.0f, minusInfinity, 1.5f, 1.5f}, -3.01f);
    const int expected[8] = {524324, 524324, 524324, 0, 740627, 740627, -1, -1};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(gains[i], expected[i]) << i;

    // The single mode ignores the weighting.
    ChannelModeSingle single;
    int singleGain[2] = {7, 7};
    single.setupMonoDownmix(singleGain, {-20.0f}, -3.01f);
    // The result is unity even though the offset is -3.01 dB, and only the first slot is written.
    EXPECT_EQ(singleGain[0], 1048576);
    EXPECT_EQ(singleGain[1], 7);

    // Too few weightings: a warning, and nothing written.
    int untouched[8] = {5, 5, 5, 5, 5, 5, 5, 5};
    // Five weightings for six channels fail the size check before any slot is written.
    EXPECT_EQ(capturedOutput([&] { surround.setupMonoDownmix(untouched, {0, 0, 0, 0, 0}, 0.0f); }),
              "---- ChannelMode::setupMonoDownmix warning: weightings.size(): 5\n");
    for (int gain : untouched)
        EXPECT_EQ(gain, 5);

    // The multichannel mode fills all eight, whatever a group's own count.
    ChannelModeMulti multi;
    int multiGains[8] = {};
    // Every slot gets -3.01 dB, which is 524324, because this mode writes eight slots regardless
    // of the group.
    multi.setupMonoDownmix(multiGains, std::vector<float>(8, 0.0f), -3.01f);
    for (int gain : multiGains)
        EXPECT_EQ(gain, 524324);
}

TEST(ChannelMode, MonoDownmixOfALoudnessTypeGoesThroughItsWeightings)
{
    ChannelModeStereo stereo;
    int marker = 0;
    // Any non-null pointer serves as the type here, since FixedWeightings never reads it; marker
    // only provides an address.
    const LoudnessType *type = reinterpret_cast<const LoudnessType *>(&marker);
    int gains[2] = {9, 9};
    // With no weightings installed, the call returns without writing.
    stereo.setupMonoDownmix(gains, type);
    EXPECT_EQ(gains[0], 9) << "nothing installed: nothing written";

    FixedWeightings weightings;
    weightings.weightings = {0.0f, 1.5f};
    weightings.offset = -3.01f;
    LoudnessTypeWeightings::install(&weightings);
    stereo.setupMonoDownmix(gains, nullptr);
    EXPECT_EQ(gains[0], 9) << "no type: nothing written";
    stereo.setupMonoDownmix(gains, type);
    // Uninstalled right after the call, so a failing expectation below cannot leave it installed
    // for later tests.
    LoudnessTypeWeightings::install(nullptr);
    // The same arithmetic as with explicit weightings: 0 - 3.01 dB and 1.5 - 3.01 dB.
    EXPECT_EQ(gains[0], 524324);
    EXPECT_EQ(gains[1], 740627);
}

TEST(ChannelMode, StereoDownmixMatrices)
{
    // kept marks entries setupDownmix must leave alone. centre and surround are arbitrary distinct
    // values, so each destination can be told apart from unity.
    const int unity = 1048576, centre = 111, surround = 222, kept = -7;
    const struct
    {
        int type;
        std::vector<int> matrix; // left, right per logical channel
    } cases[] = {
        {0, {kept, kept}},
        {1, std::vector<int>(16, kept)},
        {2, {kept, kept, kept, kept}},
        {3, {unity, kept, kept, unity, centre, centre, surround, surround}},
        {4, {unity, kept, kept, unity, centre, centre, surround, kept, kept, surround}},
        // The LFE (channel 3) is never written.
        {5, {unity, kept, kept, unity, centre, centre, kept, kept, surround, kept, kept, surround}},
        {6, {unity, kept, kept, unity, centre, centre, kept, kept, surround, kept, kept, surround,
             surround, kept, kept, surround}},
        {7, {unity, kept, kept, unity, centre, centre, kept, kept, surround, kept, kept, surround,
             surround, kept, kept, surround}},
    };
    const auto modes = makeChannelModes();
    // The expected matrices show L feeding only the left side at unity and R only the right, C at
    // centre to both sides, and left surrounds at surround to the left and right ones to the
    // right. 3.1's single S goes to both sides, while single, multi and stereo write nothing.
    for (const auto &c : cases) {
        const ChannelMode &mode = *modes[size_t(c.type)];
        // Two entries per logical channel, left then right, all preset to kept.
        std::vector<int> matrix(size_t(2 * mode.getChannelCount()), kept);
        mode.setupDownmix(centre, surround, matrix.data());
        EXPECT_EQ(matrix, c.matrix) << mode.getLabel();
    }
}

TEST(ChannelMode, NothingIsStoredForAMode)
{
    ChannelMode51 mode;
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("ChannelMode"));
    // save adds no child nodes and load changes nothing, leaving the name at its built-in 5.1.
    mode.save(root.get());
    mode.load(root.get());
    EXPECT_TRUE(root->children.empty());
    EXPECT_EQ(mode.name.getValue(), "5.1");
}
