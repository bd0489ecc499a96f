/*
 * Tests the monitoring instrument's starting level, level limit, output gains, dim and mute keys,
 * actions, sizes and factory checks, all through the unit's global monitoring settings. The
 * fixture saves four of those settings before each test and writes them back afterwards, together
 * with mainboardType, because tests change them in place. Each instrument is built on a fresh
 * group from the loudness fixture, so settings that must shape its starting level are written
 * before it is constructed.
 */
#include "config/globalconfig.h"
#include "datamodel/configxmlnode.h"
#include "hardware/mainboard.h"
#include "instrument/itubarconfig.h"
#include "instrument/monitoringinstrument.h"
#include "loudnessfixture.h"
#include "menubase/action.h"

#include <limits>

namespace {

// Negative infinity stands for a switched-off setting or level, and EXPECT_EQ can compare it
// because negative infinity equals itself.
const float off = -std::numeric_limits<float>::infinity();

// The unit's monitoring settings, restored after each test.
class MonitoringInstrumentTest : public LoudnessFixture
{
protected:
    void SetUp() override
    {
        // These copies let TearDown put back whatever a test overwrote.
        m_powerOn = globalConfig.MonitoringPowerOnSpl.value;
        m_maximum = globalConfig.MonitoringMaximumSplLevel.value;
        m_reference = globalConfig.MonitoringOutReference.value;
        m_dimLevel = globalConfig.MonitoringDimLevel.value;
    }
    void TearDown() override
    {
        globalConfig.MonitoringPowerOnSpl.value = m_powerOn;
        globalConfig.MonitoringMaximumSplLevel.value = m_maximum;
        globalConfig.MonitoringOutReference.value = m_reference;
        globalConfig.MonitoringDimLevel.value = m_dimLevel;
        // The sizes test sets the board type to 7 to get the instrument offered, and resetting it
        // here keeps that value from reaching later tests.
        mainboardType = 0;
        LoudnessFixture::TearDown();
    }

    float m_powerOn = 0.0f;
    float m_maximum = 0.0f;
    float m_reference = 0.0f;
    float m_dimLevel = 0.0f;
};

TEST_F(MonitoringInstrumentTest, ThePowerOnLevelStartsTheLevelWithinTheMaximum)
{
    // The starting level is clamped to the maximum (84 with a maximum of 78 gives 78) or kept
    // below it (60 stays 60). A switched-off power-on setting gives a switched-off level.
    const struct
    {
        float powerOn;
        float maximum;
        float level;
    } cases[] = {
        {off, 78.0f, off},  // default: silent until the user slides
        {84.0f, 78.0f, 78.0f},
        {60.0f, 78.0f, 60.0f},
        // A switched-off maximum is no limit, not a silent output.
        {84.0f, off, 84.0f},
    };
    for (const auto &c : cases) {
        globalConfig.MonitoringPowerOnSpl.value = c.powerOn;
        globalConfig.MonitoringMaximumSplLevel.value = c.maximum;
        // The settings are written before construction because the constructor is where the
        // starting level is taken from them.
        MonitoringInstrument monitoring(audio(addGroup()));
        EXPECT_EQ(monitoring.m_level, c.level) << c.powerOn << " " << c.maximum;
        EXPECT_FALSE(monitoring.m_mute);
        EXPECT_FALSE(monitoring.m_dim);
    }
}

TEST_F(MonitoringInstrumentTest, SetLevelLimitsToTheMaximumUnlessItIsSwitchedOff)
{
    MonitoringInstrument monitoring(audio(addGroup()));
    // The maximum is changed after construction and still clamps 90 to 78, so setLevel reads it on
    // each call.
    globalConfig.MonitoringMaximumSplLevel.value = 78.0f;
    monitoring.setLevel(90.0f, true); // no processor: the level is kept
    EXPECT_EQ(monitoring.m_level, 78.0f);
    monitoring.setLevel(70.0f, true);
    EXPECT_EQ(monitoring.m_level, 70.0f);
    globalConfig.MonitoringMaximumSplLevel.value = off;
    monitoring.setLevel(90.0f, true);
    EXPECT_EQ(monitoring.m_level, 90.0f);
    EXPECT_EQ(monitoring.firstGain(), 12.0f);
}

TEST_F(MonitoringInstrumentTest, GainsFollowLevelReferenceDimAndMute)
{
    MonitoringInstrument monitoring(audio(addGroup()));
    globalConfig.MonitoringDimLevel.value = -20.0f;
    // The cases fit a first gain of the level minus 78, plus the dim level when dim is on, and a
    // second gain of that minus 3.5 minus the reference. For example, level 70 with reference 2
    // gives -8 and then -8 - 3.5 - 2 = -13.5. Mute overrides both gains with -999, whether or not
    // dim is on.
    const struct
    {
        float level;
        float reference;
        bool dim;
        bool mute;
        float first;
        float second;
    } cases[] = {
        {78.0f, 0.0f, false, false, 0.0f, -3.5f},
        {78.0f, 0.0f, true, false, -20.0f, -23.5f},
        {70.0f, 2.0f, false, false, -8.0f, -13.5f},
        {78.0f, 0.0f, true, true, -999.0f, -999.0f},
        {60.0f, -4.0f, false, true, -999.0f, -999.0f},
    };
    for (const auto &c : cases) {
        globalConfig.MonitoringOutReference.value = c.reference;
        // The fields are set directly rather than through setLevel, so the maximum plays no part.
        monitoring.m_level = c.level;
        monitoring.m_dim = c.dim;
        monitoring.m_mute = c.mute;
        EXPECT_FLOAT_EQ(monitoring.firstGain(), c.first) << c.level << " " << c.dim << " " << c.mute;
        EXPECT_FLOAT_EQ(monitoring.secondGain(), c.second) << c.level << " " << c.dim << " " << c.mute;
    }
    // A switched-off level is a silent output.
    monitoring.m_mute = false;
    monitoring.m_dim = false;
    monitoring.m_level = off;
    EXPECT_EQ(monitoring.firstGain(), off);
}

TEST_F(MonitoringInstrumentTest, MuteSwitchesDimOffAndUnlightsItsKey)
{
    MonitoringInstrument monitoring(audio(addGroup()));
    monitoring.m_dim = true;
    monitoring.m_dimAction->m_toggleState = true;
    monitoring.m_mute = true;
    // When both flags are set, updateLevelForDimMute lets mute win: it clears dim and switches the
    // Dim key's toggle state off to match.
    monitoring.updateLevelForDimMute();
    EXPECT_FALSE(monitoring.m_dim);
    EXPECT_FALSE(monitoring.m_dimAction->m_toggleState);
    EXPECT_TRUE(monitoring.m_mute);
}

TEST_F(MonitoringInstrumentTest, OnlyMuteAndDimAreOfferedAndSaved)
{
    MonitoringInstrument monitoring(audio(addGroup()));
    const std::vector<ActionPtr> actions = monitoring.getAllActions();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0]->m_name.getValue(), "Mute");
    EXPECT_EQ(actions[1]->m_name.getValue(), "Dim");
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("MonitoringInstrument"));
    monitoring.save(root.get());
    ConfigXmlNode *saved = root->findChild("Actions");
    ASSERT_TRUE(saved);
    // Saving writes an Actions child with one entry per action, so only the two keys are stored.
    EXPECT_EQ(saved->children.size(), 2u);
    // The view binds the keys, the instrument does not.
    monitoring.initActionCallbacks();
    EXPECT_TRUE(monitoring.m_muteAction->m_pressed.isEmpty());
    EXPECT_FALSE(monitoring.isLraNeeded());
    EXPECT_EQ(monitoring.getBarConfig()->getBarAttributes().size(), 4u);
}

TEST_F(MonitoringInstrumentTest, SizesOfTheOrientationsAndTheMainboardsThatOfferIt)
{
    MonitoringInstrument monitoring(audio(addGroup()));
    // The default orientation gives 59 by 104 pixels, and horizontal gives 134 wide by 59 high.
    EXPECT_EQ(monitoring.getMinPixelWidth(), 59);
    EXPECT_EQ(monitoring.getMinPixelHeight(), 104);
    monitoring.BarOrientation.setValue(BarOrientationHorizontal);
    EXPECT_EQ(monitoring.getMinPixelWidth(), 134);
    EXPECT_EQ(monitoring.getMinPixelHeight(), 59);
    GroupRecord *record = addGroup();
    mainboardType = 0;
    // The same group is refused with board type 0 and offered with type 7. createByType then
    // builds a MonitoringInstrument labelled Monitoring.
    EXPECT_FALSE(Instrument::isAllowed("MonitoringInstrument", audio(record), record->loudnessType));
    mainboardType = 7;
    EXPECT_TRUE(Instrument::isAllowed("MonitoringInstrument", audio(record), record->loudnessType));
    std::unique_ptr<Instrument> made(Instrument::createByType("MonitoringInstrument", audio(record)));
    ASSERT_TRUE(dynamic_cast<MonitoringInstrument *>(made.get()));
    EXPECT_EQ(made->getLabel(), "Monitoring");
}

} // namespace
