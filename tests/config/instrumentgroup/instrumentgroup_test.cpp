/*
 * Tests the behaviour shared by instrument groups, using the fixture's world as the only source of
 * instruments. The tests cover creation by type name, the XML a group saves and loads, which
 * classes it offers, how it orders and owns added instruments, and how a copy is named. Each test
 * leaves world.liveInstruments at zero by the end, either because the group deleted its
 * instruments or because the test handed the group to configManager, which the fixture empties in
 * TearDown.
 */
#include "config/configmanager.h"
#include "groupfixture.h"

namespace {

class InstrumentGroupTest : public GroupFixture
{
};

} // namespace

// Groups are built from their exact type name, the one getTypeName returns and save uses as the
// element name.
TEST_F(InstrumentGroupTest, CreatedByExactTypeName)
{
    std::unique_ptr<InstrumentGroup> audio(InstrumentGroup::createByType("AudioGroup"));
    std::unique_ptr<InstrumentGroup> nonAudio(InstrumentGroup::createByType("NonAudioGroup"));
    ASSERT_TRUE(audio && nonAudio);
    EXPECT_EQ(audio->getTypeName(), "AudioGroup");
    EXPECT_TRUE(audio->isAudioGroup());
    EXPECT_EQ(nonAudio->getTypeName(), "NonAudioGroup");
    EXPECT_FALSE(nonAudio->isAudioGroup());
    EXPECT_FALSE(nonAudio->isDigital());
    EXPECT_EQ(nonAudio->name.getValue(), "NON AUDIO");
    // Lower case, a trailing space, an empty name and the base class name all give nullptr, so
    // matching is exact.
    for (const char *name : {"audiogroup", "AudioGroup ", "", "InstrumentGroup"})
        EXPECT_EQ(InstrumentGroup::createByType(name), nullptr) << name;
}

TEST_F(InstrumentGroupTest, NonAudioGroupElement)
{
    NonAudioGroup group;
    // With no instruments there is no Instruments element at all; the colour index and name are
    // always written.
    EXPECT_EQ(text(group), "<NonAudioGroup>\n\t<IdentifierColorIndex>0</IdentifierColorIndex>\n"
                           "\t<ObjectName>NON AUDIO</ObjectName>\n</NonAudioGroup>\n");

    // The setting written inside the instrument's element comes from GroupWorld::save, which shows
    // that the group delegates each instrument's content to the world.
    Instrument *keyboard = world.makeInstrument("GlobalKeyboardInstrument", &group);
    GroupWorld::record(keyboard)->setting = "keys";
    group.addInstrument(keyboard);
    group.IdentifierColorIndex.value = 3;
    EXPECT_EQ(text(group), "<NonAudioGroup>\n\t<IdentifierColorIndex>3</IdentifierColorIndex>\n"
                           "\t<ObjectName>NON AUDIO</ObjectName>\n\t<Instruments>\n"
                           "\t\t<GlobalKeyboardInstrument>\n\t\t\t<Setting>keys</Setting>\n"
                           "\t\t</GlobalKeyboardInstrument>\n\t</Instruments>\n</NonAudioGroup>\n");
}

TEST_F(InstrumentGroupTest, LoadSkipsUnknownInstrumentsAndKeepsTheFileOrder)
{
    // Neither SdiInterfaceInstrument nor InfoInstrument is allowed with the world's default flags,
    // yet both are expected after loading, so load creates by type without asking isAllowed.
    const auto element = parse("<NonAudioGroup><IdentifierColorIndex>4</IdentifierColorIndex>"
                               "<ObjectName>KEYS</ObjectName><Instruments>"
                               "<SdiInterfaceInstrument><Setting>a</Setting></SdiInterfaceInstrument>"
                               "<NoSuchInstrument/>"
                               "<InfoInstrument><Setting>b</Setting></InfoInstrument>"
                               "<SdiInterfaceInstrument><Setting>c</Setting></SdiInterfaceInstrument>"
                               "</Instruments></NonAudioGroup>");
    NonAudioGroup group;
    group.load(element.get());
    EXPECT_EQ(group.name.getValue(), "KEYS");
    EXPECT_EQ(group.IdentifierColorIndex.value, 4);
    // Not sorted, duplicates not looked for; the info display loads although
    // it is never offered.
    EXPECT_EQ(world.classNames(group),
              (QStringList{"SdiInterfaceInstrument", "InfoInstrument", "SdiInterfaceInstrument"}));
    // Index 2 is the second SdiInterfaceInstrument, and its setting "c" proves that each element's
    // own content reached its own record.
    EXPECT_EQ(GroupWorld::record(group.getInstruments()[2])->setting, "c");
    // The skipped element is named, for the preset manager to say.
    EXPECT_EQ(group.leftOutInstruments(), QStringList{"NoSuchInstrument"});

    // Loading again replaces the instruments; no "ObjectName" empties the name.
    const auto bare = parse("<NonAudioGroup><IdentifierColorIndex>4</IdentifierColorIndex></NonAudioGroup>");
    // The bare element has no Instruments, so every earlier record must be destroyed;
    // liveInstruments going from 3 to 0 checks that.
    group.load(bare.get());
    EXPECT_EQ(group.name.getValue(), "");
    EXPECT_TRUE(group.getInstruments().empty());
    EXPECT_TRUE(group.leftOutInstruments().isEmpty());
    EXPECT_EQ(world.liveInstruments, 0);
}

TEST_F(InstrumentGroupTest, OffersFollowTheClassesAndWhatTheGroupHolds)
{
    NonAudioGroup group;
    // Only the keyboard passes isAllowed with both flags off, and once the group holds one it is
    // no longer offered.
    EXPECT_EQ(group.getPossibleInstrumentClassNames(), QStringList{"GlobalKeyboardInstrument"});
    group.addInstrument(world.makeInstrument("GlobalKeyboardInstrument", &group));
    EXPECT_TRUE(group.getPossibleInstrumentClassNames().isEmpty());

    world.appDebug = true;
    world.sdiMainboard = true;
    // InfoInstrument never passes the world's isAllowed, so it is missing even with both flags on;
    // the keyboard stays listed although the group already holds it.
    EXPECT_EQ(group.getInstrumentClassNames(),
              (QStringList{"TimecodeReaderInstrument", "SdiInterfaceInstrument", "GlobalKeyboardInstrument"}));
    EXPECT_EQ(group.getNotCreatedInstrumentClassNames(),
              (QStringList{"TimecodeReaderInstrument", "SdiInterfaceInstrument"}));
}

TEST_F(InstrumentGroupTest, AddedInstrumentsFollowTheClassOrderAndNoneIsLost)
{
    world.appDebug = true;
    world.sdiMainboard = true;
    NonAudioGroup group;
    Instrument *keyboard = world.makeInstrument("GlobalKeyboardInstrument", &group);
    group.addInstrument(keyboard);
    group.addInstrument(world.makeInstrument("TimecodeReaderInstrument", &group));
    group.addInstrument(world.makeInstrument("SdiInterfaceInstrument", &group));
    // The keyboard was added first but comes last, so the group sorts by class order rather than
    // by the order in which instruments were added.
    EXPECT_EQ(world.classNames(group), (QStringList{"TimecodeReaderInstrument", "SdiInterfaceInstrument",
                                                    "GlobalKeyboardInstrument"}));

    // A second instrument of a class, and one of a class not offered, are
    // not listed; the group owns them and deletes them.
    group.addInstrument(world.makeInstrument("GlobalKeyboardInstrument", &group));
    group.addInstrument(world.makeInstrument("InfoInstrument", &group));
    EXPECT_EQ(group.getInstruments().size(), 3u);
    EXPECT_EQ(group.getInstrumentByClassName("GlobalKeyboardInstrument"), keyboard);
    // Five instruments were made but three are alive, so the group destroyed both the duplicate
    // keyboard and the InfoInstrument it would not keep.
    EXPECT_EQ(world.liveInstruments, 3);

    // The same instrument handed over twice stays, once.
    group.addInstrument(keyboard);
    EXPECT_EQ(group.getInstruments().size(), 3u);
    // Had the group treated the second hand-over of the same pointer as a duplicate and destroyed
    // it, the count would drop to 2 and the stored pointer would dangle.
    EXPECT_EQ(world.liveInstruments, 3);
}

TEST_F(InstrumentGroupTest, RemoveLeavesTheInstrumentAliveRemoveAllDeletes)
{
    NonAudioGroup group;
    Instrument *keyboard = world.makeInstrument("GlobalKeyboardInstrument", &group);
    group.addInstrument(keyboard);
    group.removeInstrument(keyboard);
    EXPECT_TRUE(group.getInstruments().empty());
    // removeInstrument only detaches the instrument, so the caller owns it again.
    EXPECT_EQ(world.liveInstruments, 1);
    // Removing an instrument the group no longer holds must do nothing; the test then frees it
    // itself so that teardown finds no live instrument.
    group.removeInstrument(keyboard);
    world.destroy(keyboard);

    group.addInstrument(world.makeInstrument("GlobalKeyboardInstrument", &group));
    // Unlike removeInstrument, removeAllInstruments destroys what it held, which takes the count
    // back to 0.
    group.removeAllInstruments();
    EXPECT_TRUE(group.getInstruments().empty());
    EXPECT_EQ(world.liveInstruments, 0);
}

TEST_F(InstrumentGroupTest, CopyIsIndependentAndNamedFree)
{
    world.appDebug = true;
    // Both in the preset manager's list, which owns them from here on.
    NonAudioGroup *source = new NonAudioGroup;
    configManager.addInstrumentGroup(source);
    source->setName("GRP-1");
    source->IdentifierColorIndex.value = 5;
    Instrument *timecode = world.makeInstrument("TimecodeReaderInstrument", source);
    GroupWorld::record(timecode)->setting = "ltc";
    source->addInstrument(timecode);
    NonAudioGroup *taken = new NonAudioGroup;
    configManager.addInstrumentGroup(taken);
    taken->setName("GRP-1-2");

    // The copy is not added to configManager, so it stays with this test and its unique_ptr frees
    // it together with its instrument.
    std::unique_ptr<InstrumentGroup> copy(source->copy());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getTypeName(), "NonAudioGroup");
    // A copy takes the source name plus the first free "-N" suffix among the manager's groups;
    // "-2" is taken by the second group, so it gets "-3".
    EXPECT_EQ(copy->name.getValue(), "GRP-1-3");
    EXPECT_EQ(copy->IdentifierColorIndex.value, 5);
    ASSERT_EQ(copy->getInstruments().size(), 1u);
    // A different pointer with the same setting and the copy as its parent shows that the
    // instruments were recreated and loaded, not shared.
    EXPECT_NE(copy->getInstruments()[0], timecode);
    EXPECT_EQ(GroupWorld::record(copy->getInstruments()[0])->setting, "ltc");
    EXPECT_EQ(GroupWorld::record(copy->getInstruments()[0])->parent, copy.get());
}

TEST_F(InstrumentGroupTest, CopyKeepsTheNameWhenTheCandidateIsTooLong)
{
    const struct
    {
        const char *name;
        const char *copyName;
    } cases[] = {
        {"ABCDEFGHIJKLMN", "ABCDEFGHIJKLMN"}, // 14 characters: "-2" makes 16
        {"ABCDEFGHIJKLM", "ABCDEFGHIJKLM-2"}, // 13 characters: 15 fit
    };
    // Both cases together put the name limit at 15 characters; when the candidate would exceed it,
    // the copy keeps the source's name unchanged.
    for (const auto &c : cases) {
        NonAudioGroup source;
        source.setName(c.name);
        std::unique_ptr<InstrumentGroup> copy(source.copy());
        EXPECT_EQ(copy->name.getValue(), c.copyName);
    }
}

TEST_F(InstrumentGroupTest, IdentifierColourComesFromThePalette)
{
    NonAudioGroup group;
    group.IdentifierColorIndex.value = 7;
    // This works only because the fixture installs the palettes in SetUp; the group resolves its
    // colour index through them.
    EXPECT_EQ(group.getIdentifierColor(), ConfigManager::getQtIdentifierColor(7));
}

TEST_F(InstrumentGroupTest, SavingThroughTheDataPartWritesTheWholeElement)
{
    AudioGroup group;
    Data *data = &group;
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("AudioGroup"));
    // Saving through the Data base pointer must still write the group's own fields, such as
    // ObjectName, and not just the base part.
    data->save(root.get());
    EXPECT_NE(root->findChild("ObjectName"), nullptr);
}
