/*
 * Tests the loudness types' common behaviour against the fixture's group records. The factory maps
 * a stored name to a type and falls back to SPL for any name it does not know. Further tests cover
 * the item lists, the level offsets that read a group's full scale and digital flag through the
 * installed host, and the saved element order with its reload through the factory. The last two
 * check that channel weightings are compared as whole lists, and what a type answers when no host
 * is installed. Every test relies on the fixture having loaded the scale files and installed the
 * host first.
 */
#include "loudnesstypefixture.h"

#include "config/loudnesstype/ebuloudnesstype.h"
#include "config/loudnesstype/ituloudnesstype.h"
#include "datamodel/configxmlnode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using LoudnessTypeTest = LoudnessTypeFixture;

TEST_F(LoudnessTypeTest, FactoryNamesAndLabels)
{
    // Each row gives the name passed to the factory, the name the type then stores and its label;
    // the last three rows show that the match is case-sensitive and that unknown or empty names
    // become SPL.
    const struct
    {
        const char *name;
        const char *storedName;
        const char *label;
    } cases[] = {
        {"SPL", "SPL", "SPL"},
        {"ITU_BS_1771", "ITU_BS_1771", "ITU BS.1771"},
        {"EBU", "EBU", "EBU R128"},
        {"ARIB", "ARIB", "ARIB"},
        {"ATSC", "ATSC", "ATSC A/85"},
        {"Custom", "Custom", "Custom"},
        {"itu_bs_1771", "SPL", "SPL"},
        {"ITU", "SPL", "SPL"},
        {"", "SPL", "SPL"},
    };
    for (const auto &c : cases) {
        std::unique_ptr<LoudnessType> type(createLoudnessType(c.name, group.group()));
        ASSERT_NE(type, nullptr) << c.name;
        EXPECT_EQ(type->name.getValue(), c.storedName) << c.name;
        EXPECT_EQ(type->getLabel(), c.label) << c.name;
        // The group pointer comes back unchanged, so it equals the address of the fixture's
        // record.
        EXPECT_EQ(type->getGroup(), group.group());
    }
}

TEST_F(LoudnessTypeTest, ItemLists)
{
    const auto &filters = enumItems<WeightingFilter>();
    // Labels do not identify an entry: times 2 and 10 share a label, and times 3 and 11 are both
    // labelled 500 ms.
    ASSERT_EQ(filters.size(), 5u);
    EXPECT_EQ(filters[4]->getName(), "WeightingFilterITU");
    EXPECT_EQ(filters[4]->getLabel(), "ITU BS.1770 (k)");
    const auto &times = enumItems<MomentaryIntegrationTime>();
    ASSERT_EQ(times.size(), 17u);
    EXPECT_EQ(times[2]->getLabel(), times[10]->getLabel());
    EXPECT_EQ(times[3]->getLabel(), "500 ms");
    EXPECT_EQ(times[11]->getLabel(), "500 ms");
    EXPECT_EQ(times[16]->getName(), "MomentaryIntegrationTimeSlidingWindow1000");
}

// The correction from a group's analogue full scale to the nominal 24 dBu,
// and the loudness offset that makes relative scales show LU.
TEST_F(LoudnessTypeTest, LevelOffsetsOfAnalogueAndDigitalGroups)
{
    EbuLoudnessType ebu(group.group());
    // At 24 dB for 0 dBFS the analogue correction is 1 and the relative Ebu9 scale gets the offset
    // 23; on the absolute Ebu9abs scale the offset drops to 0.
    group.dbFor0dbfs = 24.0f;
    EXPECT_EQ(ebu.getLoudnessOffset(), 23.0f);
    EXPECT_EQ(ebu.getAnalogCorrectionFactor(), 1.0f);
    ebu.ScaleName.setValue("Ebu9abs");
    EXPECT_EQ(ebu.getLoudnessOffset(), 0.0f);

    // With the absolute scale still set, an 18 dB full scale gives the offset 6, the 24 - 18
    // difference, and the factor 10^(6/20), about 1.9953.
    group.dbFor0dbfs = 18.0f;
    EXPECT_EQ(ebu.getLoudnessOffset(), 6.0f);
    EXPECT_NEAR(ebu.getAnalogCorrectionFactor(), 1.9953f, 1e-4f);
    EXPECT_EQ(ebu.getAnalogCorrectionFactor(), std::pow(10.0f, 6.0f / 20.0f));

    // A digital group takes no analogue correction: the factor is 1 and the absolute scale's
    // offset is 0, while the relative Ebu9 scale still gets 23.
    group.digital = true;
    EXPECT_EQ(ebu.getAnalogCorrectionFactor(), 1.0f);
    EXPECT_EQ(ebu.getLoudnessOffset(), 0.0f);
    ebu.ScaleName.setValue("Ebu9");
    EXPECT_EQ(ebu.getLoudnessOffset(), 23.0f);

    // The SPL type has target 0.
    SplLoudnessType spl(group.group());
    group.digital = false;
    // On the same analogue 18 dB group the SPL type gets 6, as the EBU type did on its absolute
    // scale.
    EXPECT_EQ(spl.getLoudnessOffset(), 6.0f);
}

TEST_F(LoudnessTypeTest, SavedElementEndsWithNameAndLoadsThroughTheFactory)
{
    group.labels = QStringList({"L", "R"});
    ItuLoudnessType itu(group.group());
    // Minus infinity switches the second channel off and is saved as -inf.
    itu.ChannelWeightings = std::vector<float>{0.5f, -std::numeric_limits<float>::infinity()};
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("LoudnessType"));
    itu.save(root.get());
    QStringList elements;
    for (const ConfigXmlNode *child : root->children)
        elements << child->content;
    EXPECT_EQ(elements.mid(0, 3), QStringList({"ScaleName", "WeightingFilter", "ChannelWeightings"}));
    // The three base settings, seventeen further elements and the name, which is saved last.
    EXPECT_EQ(elements.size(), 3 + 17 + 1);
    EXPECT_EQ(elements.last(), "Name");
    EXPECT_EQ(root->getString("Name"), "ITU_BS_1771");
    EXPECT_EQ(root->getString("WeightingFilter"), "WeightingFilterITU");
    EXPECT_EQ(root->getString("ChannelWeightings"), "0.5,-inf");

    // Without "Name" the factory gives an SPL type, which still takes the
    // three base settings.
    std::unique_ptr<ConfigXmlNode> stored(ConfigXmlNode::createRoot("LoudnessType"));
    stored->addValue("ScaleName", "Ebu9");
    stored->addValue("WeightingFilter", "WeightingFilterCCIR");
    stored->addValue("ChannelWeightings", "1,2,3");
    // A stored node without a Name element makes the factory return an SPL type.
    std::unique_ptr<LoudnessType> loaded(createLoudnessType(stored->getString("Name"), group.group()));
    loaded->load(stored.get());
    EXPECT_EQ(loaded->getLabel(), "SPL");
    EXPECT_EQ(loaded->ScaleName.getValue(), "Ebu9");
    EXPECT_EQ(loaded->WeightingFilter.getValue(), WeightingFilterCCIR);
    EXPECT_EQ(static_cast<const std::vector<float> &>(loaded->ChannelWeightings),
              (std::vector<float>{1.0f, 2.0f, 3.0f}));
}

TEST_F(LoudnessTypeTest, StandardChannelWeightingsComparedWhole)
{
    // Three labels give three standard weightings, so a list of any other length is not standard,
    // even one whose entries agree as far as they go.
    group.labels = QStringList({"L", "R", "C"});
    EbuLoudnessType ebu(group.group());
    EXPECT_TRUE(ebu.hasStandardChannelWeightings());
    ebu.ChannelWeightings = std::vector<float>{0.0f, 0.0f};
    EXPECT_FALSE(ebu.hasStandardChannelWeightings());
    ebu.ChannelWeightings = std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_FALSE(ebu.hasStandardChannelWeightings());
    ebu.setStandardChannelWeightings();
    EXPECT_TRUE(ebu.hasStandardChannelWeightings());
}

// Without a group host installed a type still answers: an analogue group at
// the nominal full scale without channel mode.
TEST_F(LoudnessTypeTest, NoHostMeansNoGroupAnswers)
{
    // With the host removed, the digital flag and labels set below are never read.
    LoudnessTypeHost::install(nullptr);
    group.digital = true;
    group.labels = QStringList({"L", "R"});
    std::unique_ptr<LoudnessType> spl(createLoudnessType("SPL", group.group()));
    EXPECT_TRUE(spl->getStandardChannelWeightings().empty());
    EXPECT_FALSE(spl->isSplSumAllowed());
    EXPECT_EQ(spl->getAnalogCorrectionFactor(), 1.0f);
    int w[4];
    spl->calculateBallistik(nullptr, w[0], w[1], w[2], w[3]);
    // This word equals the analogue value in the SPL tests, not the 0x7FFFFF that a digital group
    // gives.
    EXPECT_EQ(w[1], 0x2D1818);
}

} // namespace
