/*
 * These tests check the bar settings: BarAttribute and BarConfig defaults, how they save and load,
 * and the colour queries. They also cover building one bar per channel from a group, channel-label
 * and domain queries with once-only warnings, and the PPM and loudness blocks' domain-dependent
 * defaults. group() adds a record to InstrumentWorld with labels Ch1…ChN. childTexts() flattens
 * saved children, so each expectation checks both the values and their order.
 */
#include "config/meterscale.h"
#include "datamodel/configxmlnode.h"
#include "instrument/barconfig.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/loudnessbarconfig.h"
#include "instrument/meterscalelookup.h"
#include "instrument/ppmbarconfig.h"
#include "instrumentworld.h"
#include "utility/warnonce.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using Root = std::unique_ptr<ConfigXmlNode>;

// Each child becomes name=value, joined by commas in child order.
std::string childTexts(const ConfigXmlNode *node)
{
    QStringList texts;
    for (const ConfigXmlNode *child : node->children)
        texts << child->content + "=" + node->getString(child->content, "");
    return texts.join(",").toStdString();
}

class BarSettingsTest : public ::testing::Test
{
protected:
    AudioGroup *group(int channels, bool digital)
    {
        GroupRecord *record = world.addGroup();
        record->digital = digital;
        record->labels.clear();
        for (int i = 0; i < channels; ++i)
            record->labels << QString("Ch%1").arg(i + 1);
        return InstrumentWorld::audioGroup(record);
    }

    InstrumentWorld world;
};

TEST_F(BarSettingsTest, NewBarAttributeSavesSevenDefaultsAndAnswersItsColours)
{
    BarAttribute bar;
    Root root(ConfigXmlNode::createRoot("BarAttribute"));
    bar.save(root.get());
    EXPECT_EQ(childTexts(root.get()),
              "BargraphEnabled=1,NormalColorIndex=13,OperationColorIndex=29,OverColorIndex=28,"
              "BackgroundColorIndex=1,PeakholdColorIndex=7,ToleranceRange=0");
    // The colour queries read the current values, so the change to OverColorIndex shows through
    // the interface.
    const BarColorSource &colours = bar;
    bar.OverColorIndex.value = 5;
    EXPECT_EQ(colours.normalColorIndex(), 13);
    EXPECT_EQ(colours.operationColorIndex(), 29);
    EXPECT_EQ(colours.overColorIndex(), 5);
    EXPECT_EQ(colours.backgroundColorIndex(), 1);
    EXPECT_EQ(colours.peakholdColorIndex(), 7);
    // A partial element keeps what it does not name.
    Root partial(ConfigXmlNode::createRoot("BarAttribute"));
    partial->addValue("BargraphEnabled", "0");
    // Loading an element that names only BargraphEnabled leaves the other values as they were.
    bar.load(partial.get());
    EXPECT_FALSE(bar.BargraphEnabled.value);
    EXPECT_EQ(bar.OverColorIndex.value, 5);
}

TEST_F(BarSettingsTest, NewBarConfigSavesTwelveAttributesInOrder)
{
    BarConfig config(nullptr);
    Root root(ConfigXmlNode::createRoot("BarConfig"));
    config.save(root.get());
    // Without a group there are no bars. A Scalemarker of -inf means the marker is off.
    EXPECT_EQ(childTexts(root.get()),
              "BarAttributes=,GridColorIndex=9,ScaleColorIndex=9,"
              "PeakholdFallbackTime=PeakholdFallbackTimeOff,OperationIndicatorArea=0,"
              "IntegrationTime=IntegrationTimeSample,"
              "PeakholdIntegrationTime=PeakholdIntegrationTimeSample,DcFilter=DcFilterOff,"
              "Headroom=-9,Scale=Dig60,NhkReference=24,Scalemarker=-inf");
    EXPECT_FALSE(config.isScalemarkerEnabled());
    // Any finite marker value enables the marker.
    config.Scalemarker.value = -30.0f;
    EXPECT_TRUE(config.isScalemarkerEnabled());
    config.Scalemarker.value = -std::numeric_limits<float>::infinity();
    EXPECT_FALSE(config.isScalemarkerEnabled());
    EXPECT_EQ(config.barAttributeAt(0), nullptr);
    // With no bars, both index 0 and index -1 return nullptr instead of failing.
    EXPECT_EQ(config.barAttributeAt(-1), nullptr);
}

TEST_F(BarSettingsTest, ConfigByGroupMakesOneDefaultBarPerChannelReplacingEarlierOnes)
{
    AudioGroup *stereo = group(2, true);
    BarConfig config(stereo);
    config.configByGroup(stereo);
    config.barAttributeAt(0)->NormalColorIndex.value = 3;
    config.barAttributeAt(1)->BargraphEnabled.setValue(false);
    EXPECT_EQ(config.getEnabledBarAttributesCount(), 1);
    // A second configByGroup replaces the edited bars with fresh defaults, so there are still two
    // bars, not four.
    config.configByGroup(stereo);
    ASSERT_EQ(config.getBarAttributes().size(), 2u);
    EXPECT_EQ(config.barAttributeAt(0)->NormalColorIndex.value, 13);
    EXPECT_EQ(config.getEnabledBarAttributesCount(), 2);
    // The list survives a save and load as one element per bar.
    Root root(ConfigXmlNode::createRoot("BarConfig"));
    config.barAttributeAt(1)->ToleranceRange.value = 4;
    config.save(root.get());
    BarConfig copy(stereo);
    copy.load(root.get());
    ASSERT_EQ(copy.getBarAttributes().size(), 2u);
    EXPECT_EQ(copy.barAttributeAt(1)->ToleranceRange.value, 4);
    // The path resolves to the first BarAttribute, bar 0, which kept 0; the 4 belongs to bar 1.
    EXPECT_EQ(root->getString("BarAttributes/BarAttribute/ToleranceRange"), "0");
}

TEST_F(BarSettingsTest, ChannelLabelsAndDomainWithAndWithoutGroup)
{
    AudioGroup *stereo = group(2, false);
    BarConfig config(stereo);
    EXPECT_EQ(config.getChannelLabels(), QStringList({"Ch1", "Ch2"}));
    EXPECT_FALSE(config.isDigital());
    // This clears the once-only memory, so warnings already said by earlier tests are said again
    // here.
    forgetSaidWarnings();
    // Index 2 (past two channels) and index -1 both get the "too large" warning.
    for (int index : {2, -1}) {
        testing::internal::CaptureStdout();
        // Every frame asks again: said once.
        EXPECT_EQ(config.getChannelLabel(index), QString());
        EXPECT_EQ(config.getChannelLabel(index), QString());
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "warning: BarConfig::getChannelLabel: index too large: " + std::to_string(index)
                      + "\n");
    }
    BarConfig orphan(nullptr);
    testing::internal::CaptureStdout();
    // Without a group, the labels are empty and the domain counts as digital; each query warns.
    EXPECT_TRUE(orphan.getChannelLabels().isEmpty());
    EXPECT_TRUE(orphan.isDigital());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "warning: BarConfig::getChannelLabels: no group\n"
              "warning: BarConfig::isDigital: no group\n");
}

TEST_F(BarSettingsTest, PpmBlockTakesScaleHeadroomAndIntegrationOfTheDomain)
{
    struct Case
    {
        bool digital;
        const char *scale;
        int headroom;
    } cases[] = {{true, "Dig60", -9}, {false, "Din5", 0}};
    for (const Case &c : cases) {
        AudioGroup *stereo = group(2, c.digital);
        PpmBarConfig config(stereo);
        // Before configByGroup, the peakhold integration follows the integration time.
        EXPECT_EQ(config.PeakholdIntegrationTime.getValue(), PeakholdIntegrationTimeIntegrationTime);
        config.configByGroup(stereo);
        EXPECT_EQ(config.Scale.getValue(), c.scale);
        EXPECT_EQ(config.Headroom.value, c.headroom);
        // The integration time is taken from the chosen scale's default.
        EXPECT_EQ(int(config.IntegrationTime.getValue()),
                  findMeterScale(c.scale)->getDefaultIntegrationTime());
        EXPECT_EQ(config.getBarAttributes().size(), 2u);
    }
    // The shipped Dig60 names 10 ms.
    EXPECT_EQ(findMeterScale("Dig60")->getDefaultIntegrationTime(), int(IntegrationTime10));
}

TEST_F(BarSettingsTest, LoudnessBlockBarsAreColour31AndOffAndKeepLoadedColours)
{
    AudioGroup *surround = group(6, true);
    LoudnessBarConfig config(surround);
    config.configByGroup(surround);
    ASSERT_EQ(config.getBarAttributes().size(), 6u);
    for (BarAttribute *bar : config.getBarAttributes()) {
        // Every loudness bar starts with colour 31 as both its value and its default, and with its
        // bargraph off.
        EXPECT_EQ(bar->NormalColorIndex.value, 31);
        EXPECT_EQ(bar->NormalColorIndex.defaultValue, 31);
        EXPECT_FALSE(bar->BargraphEnabled.value);
    }
    config.barAttributeAt(2)->NormalColorIndex.value = 4;
    Root root(ConfigXmlNode::createRoot("LoudnessBarConfig"));
    config.save(root.get());
    LoudnessBarConfig loaded(surround);
    loaded.load(root.get());
    ASSERT_EQ(loaded.getBarAttributes().size(), 6u);
    EXPECT_EQ(loaded.barAttributeAt(2)->NormalColorIndex.value, 4);
    // A loaded colour overrides the value but leaves the default at 31.
    EXPECT_EQ(loaded.barAttributeAt(2)->NormalColorIndex.defaultValue, 31);
}

TEST_F(BarSettingsTest, AMissingScaleFallsBackToTheRegistrysFallback)
{
    const MeterScale *scale = findMeterScale("NoSuchScale");
    // An unknown scale name still returns a scale rather than nullptr, namely the Dig60 one.
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale, findMeterScale("Dig60"));
}

} // namespace
