/*
 * Checks the query answers that instruments use to ask about their group, running them against
 * real groups built by the fixture. The fixture class installs instrumentGroupAnswers as
 * InstrumentGroupQueries for the life of each test, so that code such as PpmBarConfig reaches
 * these answers. The tests also check that the real groupInstrumentModel factory accepts only
 * exact class names that belong to the group's kind.
 */
#include "config/instrumentgroup/groupinstrumentmodel.h"
#include "config/instrumentgroup/instrumentgroupanswers.h"
#include "groupfixture.h"
#include "instrument/barconfig.h"
#include "instrument/ppmbarconfig.h"

namespace {

// The instruments' questions answered by real groups of the group world.
class InstrumentGroupAnswersTest : public GroupFixture
{
protected:
    // The answers are installed in the constructor, after the base fixture is built, and
    // uninstalled before it is torn down, so no test sees them missing.
    InstrumentGroupAnswersTest() { InstrumentGroupQueries::install(&instrumentGroupAnswers); }
    ~InstrumentGroupAnswersTest() override { InstrumentGroupQueries::install(nullptr); }
};

TEST_F(InstrumentGroupAnswersTest, AnAudioGroupAnswersForItsChannelsAndDomain)
{
    std::unique_ptr<AudioGroup> stereo = makeAudioGroup("stereo", "analog");
    stereo->setUserChannelLabel(1, "Right");
    const InstrumentGroupQueries &queries = instrumentGroupAnswers;
    InstrumentGroup *asGroup = queries.asInstrumentGroup(stereo.get());
    EXPECT_EQ(queries.asAudioGroup(asGroup), stereo.get());
    EXPECT_TRUE(queries.isStereo(stereo.get()));
    EXPECT_FALSE(queries.isDigital(asGroup));
    EXPECT_EQ(queries.getChannelCount(stereo.get()), 2);
    // Channel 0 keeps the mode's own label "L", while channel 1 shows the label the user set.
    EXPECT_EQ(queries.getUserChannelLabels(stereo.get()), QStringList({"L", "Right"}));
    // Index 2 is past the two stereo channels and gives an empty string rather than an error.
    EXPECT_EQ(queries.getUserChannelLabel(stereo.get(), 2), QString());
    EXPECT_EQ(queries.getAnalogCalibration(stereo.get(), 0), 60);
    EXPECT_TRUE(queries.isSplLoudnessType(stereo.get()));
    EXPECT_EQ(queries.getLoudnessType(stereo.get()), stereo->getLoudnessType());

    NonAudioGroup other;
    EXPECT_EQ(queries.asAudioGroup(queries.asInstrumentGroup(&other)), nullptr);
    // A non-audio group and a null pointer both come back as nullptr from asAudioGroup.
    EXPECT_EQ(queries.asAudioGroup(nullptr), nullptr);

    // A bar block adapts to the real group: one bar per channel, analogue
    // scale and headroom.
    PpmBarConfig ppm(stereo.get());
    // configByGroup reads the group through the installed queries, so the two bars follow the
    // channel count and the scale follows the analog domain.
    ppm.configByGroup(stereo.get());
    EXPECT_EQ(ppm.getBarAttributes().size(), 2u);
    EXPECT_EQ(ppm.Scale.getValue(), "Din5");
    EXPECT_EQ(ppm.getChannelLabel(1), "Right");
}

TEST_F(InstrumentGroupAnswersTest, ThePresetsInstrumentsAreEveryGroupsInstruments)
{
    std::unique_ptr<AudioGroup> first = makeAudioGroup("stereo", "digital");
    std::unique_ptr<AudioGroup> second = makeAudioGroup("5.1", "digital");
    first->addInstrument(world.makeInstrument("ProgramMeterInstrument", first.get()));
    second->addInstrument(world.makeInstrument("ProgramMeterInstrument", second.get()));
    second->addInstrument(world.makeInstrument("MulticorrelatorInstrument", second.get()));
    // Groups outside configManager do not count; once both are added, the answer totals 1 + 2 = 3
    // instruments.
    EXPECT_TRUE(instrumentGroupAnswers.getPresetInstruments().empty());
    // The preset manager takes the groups; the fixture deletes them.
    configManager.addInstrumentGroup(first.release());
    configManager.addInstrumentGroup(second.release());
    EXPECT_EQ(instrumentGroupAnswers.getPresetInstruments().size(), 3u);
}

TEST_F(InstrumentGroupAnswersTest, TheFactoriesKnowExactNamesOnly)
{
    std::unique_ptr<AudioGroup> stereo = makeAudioGroup("stereo", "digital");
    NonAudioGroup other;
    // This is the real model, not the world, so these checks cover the factory's own lists.
    const GroupInstrumentFactory &factory = groupInstrumentModel;
    for (const char *name : {"programmeterinstrument", "", "GainReductionInstrument",
                             "ClockInstrument", "InfoInstrument"})
        EXPECT_EQ(factory.createByType(name, stereo.get()), nullptr) << name;
    // ProgramMeterInstrument is an audio class, so the non-audio overload refuses it, just as
    // InfoInstrument is refused for an audio group above.
    EXPECT_EQ(factory.createByType("ProgramMeterInstrument", &other), nullptr);
    EXPECT_FALSE(factory.isAllowed("GainReductionInstrument", stereo.get(), nullptr));
    EXPECT_FALSE(factory.isAllowed("NoSuchInstrument", &other));
}

} // namespace
