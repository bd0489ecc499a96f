/*
 * Checks how channel modes build their vectorscope and RTA lists of channel combinations, and how
 * a single combination turns channel labels into indexes, a bitmask and a display label. Two
 * helpers flatten a list, one to label and bitmask pairs and one to index vectors, so a whole list
 * compares in one expectation. Most cases pass a TestChannelGroup, from which the modes read a
 * channel count and user channel labels.
 */
#include "config/channelmode/channelcombination.h"
#include "testchannelgroup.h"
#include "testmodes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A list as labels and bitmasks, for comparing whole lists at once.
struct Entry
{
    QString label;
    uint32_t mask;
    bool operator==(const Entry &other) const { return label == other.label && mask == other.mask; }
};

// Passing nullptr as the group gives each combination's fixed label with no user labels to fall
// back on, so combinations built without one come out with an empty label, as the expected lists
// below show.
std::vector<Entry> entries(const std::vector<ChannelCombination> &list)
{
    std::vector<Entry> result;
    for (const ChannelCombination &combination : list)
        result.push_back({combination.getLabel(nullptr), combination.getBitmask()});
    return result;
}

std::vector<std::vector<int>> channels(const std::vector<ChannelCombination> &list)
{
    std::vector<std::vector<int>> result;
    for (const ChannelCombination &combination : list)
        result.push_back(combination.getChannelIndices());
    return result;
}

// Lets gtest print a mismatched Entry as label:mask instead of raw bytes.
void PrintTo(const Entry &entry, std::ostream *out)
{
    *out << entry.label.toStdString() << ":" << entry.mask;
}

} // namespace

TEST(ChannelCombination, EveryListedChannelIsAChannelOfItsMode)
{
    // A misspelt label would warn and quietly become channel 0.
    const TestChannelGroup group(8);
    testing::internal::CaptureStdout();
    // Sizes are collected in makeChannelModes order (single, multi, stereo, 3.1, 5.0, 5.1, 7.1,
    // 7.1dd), so the vectors at the end compare position by position with that order.
    std::vector<size_t> vectorscopeSizes, rtaSizes;
    for (const auto &mode : makeChannelModes()) {
        for (const ChannelCombination &c : mode->getVectorscopeChannelCombinations(&group)) {
            EXPECT_EQ(c.getChannelIndices().size(), 2u) << mode->getLabel();
            EXPECT_EQ(c.getChannelMode(), mode.get());
        }
        vectorscopeSizes.push_back(mode->getVectorscopeChannelCombinations(&group).size());
        rtaSizes.push_back(mode->getRtaChannelCombinations(&group).size());
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(vectorscopeSizes, (std::vector<size_t>{0, 0, 1, 3, 6, 6, 9, 3}));
    // The multichannel entry is 8 because its RTA list has one entry per channel of the
    // eight-channel group.
    EXPECT_EQ(rtaSizes, (std::vector<size_t>{1, 8, 3, 8, 9, 11, 14, 14}));
}

TEST(ChannelCombination, SpectrumListsAsLabelsAndChannelSets)
{
    const TestChannelGroup group(6);
    ChannelMode51 mode51;
    // Bit i of a mask is logical channel i. For 5.1 (L, R, C, LFE, LS, RS), All is 63, All w/o LF
    // is 63 - 8 = 55 with LFE at index 3, Front is 1+2+4 = 7 and Rear is 16+32 = 48.
    EXPECT_EQ(entries(mode51.getRtaChannelCombinations(&group)),
              (std::vector<Entry>{{"All w/o LF", 55}, {"All", 63}, {"Front", 7}, {"Rear", 48}, {"", 3},
                                  {"", 1}, {"", 2}, {"", 4}, {"", 8}, {"", 16}, {"", 32}}));
    ChannelMode71 mode71;
    // In 7.1 Cinema, LC and RC sit at indexes 6 and 7, so Front is 1+2+4+64+128 = 199 and Center
    // is 4+64+128 = 196. The single channels run L, R, LC, C, RC, then LFE and the rears.
    EXPECT_EQ(entries(mode71.getRtaChannelCombinations(&group)),
              (std::vector<Entry>{{"All w/o LF", 247}, {"All", 255}, {"Front", 199}, {"Rear", 48},
                                  {"Center", 196}, {"", 3}, {"", 1}, {"", 2}, {"", 64}, {"", 4},
                                  {"", 128}, {"", 8}, {"", 16}, {"", 32}}));
    ChannelMode71dd mode71dd;
    const auto dolby = entries(mode71dd.getRtaChannelCombinations(&group));
    // 7.1 DD+ holds LSR and RSR at 4 and 5 and LS and RS at 6 and 7, giving Rear 48 and Side 192.
    EXPECT_EQ(dolby[3], (Entry{"Rear", 48}));
    EXPECT_EQ(dolby[4], (Entry{"Side", 192}));
    ChannelMode31 mode31;
    // 3.1 has no LFE, and its fourth channel S makes up Rear on its own, mask 8.
    EXPECT_EQ(entries(mode31.getRtaChannelCombinations(&group)),
              (std::vector<Entry>{{"All", 15}, {"Front", 7}, {"Rear", 8}, {"", 3}, {"", 1}, {"", 2},
                                  {"", 4}, {"", 8}}));
}

TEST(ChannelCombination, VectorscopePairsKeepTheirOrder)
{
    const TestChannelGroup group(8);
    ChannelMode50 mode50;
    ChannelMode51 mode51;
    ChannelMode71 mode71;
    ChannelMode71dd mode71dd;
    // Pairs are index pairs in the listed order, with first and second channel kept as given, so
    // C/R stays {2, 1}.
    EXPECT_EQ(channels(mode50.getVectorscopeChannelCombinations(&group)),
              (std::vector<std::vector<int>>{{0, 1}, {3, 4}, {0, 2}, {2, 1}, {0, 3}, {1, 4}}));
    // 5.1 offers the same pairs by label, at its own indexes.
    EXPECT_EQ(channels(mode51.getVectorscopeChannelCombinations(&group)),
              (std::vector<std::vector<int>>{{0, 1}, {4, 5}, {0, 2}, {2, 1}, {0, 4}, {1, 5}}));
    const auto cinema = channels(mode71.getVectorscopeChannelCombinations(&group));
    // The last 7.1 Cinema pair is LC with RC.
    EXPECT_EQ(cinema.back(), (std::vector<int>{6, 7}));
    // 7.1 DD+ pairs L/R, then LS/RS at 6 and 7, then LSR/RSR at 4 and 5.
    EXPECT_EQ(channels(mode71dd.getVectorscopeChannelCombinations(&group)),
              (std::vector<std::vector<int>>{{0, 1}, {6, 7}, {4, 5}}));
}

TEST(ChannelCombination, MultichannelSpectrumListFollowsTheGroup)
{
    ChannelModeMulti multi;
    const TestChannelGroup three(3);
    // With no fixed channel count the list follows the group: one single-channel entry per group
    // channel, and none when the group is null.
    EXPECT_EQ(channels(multi.getRtaChannelCombinations(&three)), (std::vector<std::vector<int>>{{0}, {1}, {2}}));
    EXPECT_TRUE(multi.getVectorscopeChannelCombinations(&three).empty());
    EXPECT_TRUE(multi.getRtaChannelCombinations(nullptr).empty());
    ChannelModeSingle single;
    EXPECT_TRUE(single.getVectorscopeChannelCombinations(&three).empty());
}

TEST(ChannelCombination, LabelFromUserChannelLabels)
{
    ChannelModeStereo stereo;
    ChannelCombination pair(&stereo, QString());
    pair.addChannel("L");
    pair.addChannel("R");
    const TestChannelGroup named(2, {"Left", "Right"});
    const TestChannelGroup firstUnnamed(2, {"", "Right"});
    const TestChannelGroup secondUnnamed(2, {"Left", ""});
    // User labels are joined with '+'. An empty first label drops out together with its separator,
    // but an empty second label leaves the trailing '+'.
    EXPECT_EQ(pair.getLabel(&named), "Left+Right");
    EXPECT_EQ(pair.getLabel(&firstUnnamed), "Right");
    EXPECT_EQ(pair.getLabel(&secondUnnamed), "Left+");

    ChannelCombination front(&stereo, "Front");
    front.addChannel("L");
    // A combination given its own label keeps it, whatever the group's user labels are.
    EXPECT_EQ(front.getLabel(&named), "Front");
}

TEST(ChannelCombination, BitmaskAndCopies)
{
    ChannelMode51 mode;
    ChannelCombination empty(&mode, QString());
    EXPECT_EQ(empty.getBitmask(), 0u);

    ChannelCombination original(&mode, "All");
    original.addChannel("LFE");
    ChannelCombination copy(original);
    copy.addChannel("RS");
    // The copy owns its channel list. Adding RS (index 5, bit 32) to it gives 8 + 32 = 40, while
    // the original keeps only LFE's bit 8.
    EXPECT_EQ(original.getBitmask(), 8u);
    EXPECT_EQ(copy.getBitmask(), 40u);
    EXPECT_EQ(copy.getChannelMode(), &mode);
    EXPECT_EQ(copy.getLabel(nullptr), "All");

    testing::internal::CaptureStdout();
    ChannelCombination unknown(&mode, QString());
    unknown.addChannel("S");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "warning: logical channel not found: S\n");
    // After the warning, the unknown label is still added, as channel 0.
    EXPECT_EQ(unknown.getChannelIndices(), std::vector<int>{0});
}
