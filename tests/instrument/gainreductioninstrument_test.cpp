/*
 * Checks how a gain-reduction instrument lays out its bars for a group, its marker and colour
 * defaults, how saved routing and label lists replace the defaults, and how a bar reads a meter
 * value stored in the ember client's tables. SetUp calls emberInit before each test. group adds a
 * group record with the given number of channels, labelled "1" to "n", and returns its audio
 * group.
 */
#include "datamodel/configxmlnode.h"
#include "instrument/gainreductioninstrument.h"
#include "instrumentworld.h"
#include "remotecontrol/emberclient.h"
#include "remotecontrol/grmnumbering.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class GainReductionTest : public ::testing::Test
{
protected:
    void SetUp() override { emberInit(); }

    AudioGroup *group(int channels, bool multichannel)
    {
        GroupRecord *record = world.addGroup();
        // Stereo only for two channels outside a multichannel group.
        record->stereo = channels == 2 && !multichannel;
        record->multichannel = multichannel;
        record->labels.clear();
        for (int i = 0; i < channels; ++i)
            record->labels << QString::number(i + 1);
        return InstrumentWorld::audioGroup(record);
    }

    InstrumentWorld world;
};

TEST_F(GainReductionTest, OneBarPerChannelOnlyForAMultichannelGroup)
{
    // Six channels but not multichannel: one bar, routed to meter 1.
    GainReductionInstrument fixed(group(6, false));
    EXPECT_EQ(fixed.getBarCount(), 1);
    EXPECT_EQ(fixed.Routing, std::vector<int>{1});
    EXPECT_EQ(fixed.Labels, QStringList{"GR 1"});

    GainReductionInstrument multi(group(6, true));
    EXPECT_EQ(multi.getBarCount(), 6);
    EXPECT_EQ(multi.Routing, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(multi.Labels.last(), "GR 6");

    EXPECT_FLOAT_EQ(multi.Marker.value, -3.0f);
    EXPECT_FLOAT_EQ(multi.Marker.minimum, -30.0f);
    EXPECT_FLOAT_EQ(multi.Marker.maximum, 0.0f);
    EXPECT_EQ(multi.BelowMarkerColorIndex.value, 29);
    EXPECT_EQ(multi.OverMarkerColorIndex.value, 28);
    multi.BarOrientation.setValue(BarOrientationHorizontal);
    // Horizontal bars report orientation 0.
    EXPECT_EQ(multi.getOrientation(), 0);
    EXPECT_EQ(multi.getClassName(), "GainReductionInstrument");
    EXPECT_EQ(multi.getLabel(), "Gain Reduction");
    // No factory creates it.
    EXPECT_EQ(Instrument::createByType("GainReductionInstrument", group(2, false)), nullptr);
}

TEST_F(GainReductionTest, PresetListsReplaceTheDefaultsAndBarsBeyondThemReadNothing)
{
    GainReductionInstrument saved(group(3, true));
    saved.Routing = std::vector<int>{7, 70};
    saved.Labels = QStringList{"Vox"};
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("GainReductionInstrument"));
    saved.save(root.get());

    GainReductionInstrument loaded(group(3, true));
    // The loaded lists replace the defaults: two routing entries and one label, though the group
    // has three channels.
    loaded.load(root.get());
    EXPECT_EQ(loaded.Routing, (std::vector<int>{7, 70}));
    EXPECT_EQ(loaded.getBarLabel(0), "Vox");
    // A bar past the end of the labels, or a negative index, gets an empty label.
    EXPECT_EQ(loaded.getBarLabel(1), "");
    EXPECT_EQ(loaded.getBarLabel(-1), "");

    // Meter 7 delivers -2.5 dB (raw 1/32 dB units, negated).
    emberStoreGrmValue(getGrmParameterNumber(7), 80);
    emberServiceSubscriptions();
    EXPECT_TRUE(loaded.isMeterChanged(0));
    EXPECT_FLOAT_EQ(loaded.getMeterReduction(0), -2.5f);
    // Bar 2 has no routing entry: no data, whatever its neighbours hold.
    EXPECT_FALSE(loaded.isMeterChanged(2));
    EXPECT_FLOAT_EQ(loaded.getMeterReduction(2), 0.0f);
    EXPECT_FALSE(loaded.isMeterChanged(-1));
}

} // namespace
