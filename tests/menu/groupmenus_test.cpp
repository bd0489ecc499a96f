// The group pages on the unit with every layer connected, driven by touches
// through the frame stepper from the measuring screen's control bar.
#include "germanlanguage.h"
#include "groupmenusfixture.h"
#include "screenofframe.h"

#include "config/loudnesstype/loudnessloudnesstype.h"
#include "instrument/instrument.h"
#include "menu/audiogroupmenu.h"
#include "menu/downmixweightingsmenu.h"
#include "menu/loudnessmenu.h"
#include "menubase/instrumenticonlist.h"
#include "menubase/messagemenu.h"
#include "menubase/spacer.h"
#include "menubase/subtitle.h"
#include "support/filetext.h"
#include "support/referenceimage.h"
#include "view/screengeometry.h"

#include <QRect>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>

namespace {

using Texts = std::vector<std::string>;

// Adds nothing to GroupMenusFixture and exists to give these tests their suite name; each test
// gets a fresh fixture, so SetUp connects the layers again and TearDown closes the board devices
// again.
class GroupPages : public GroupMenusFixture
{
};

// Walks a new preset through the audio group's steps in order: a domain, then a mode, then a
// loudness standard, then the first instrument offered, then Save.
TEST_F(GroupPages, ANewAudioGroupIsLedThroughDomainModeAndStandardThenSavedWithItsMeter)
{
    startNewPreset("LOUD");
    tap("New\nAudio");
    EXPECT_EQ(title(), "Audio Group");
    EXPECT_TRUE(matchesTreeDump("audiogroup-domains"));
    // Until a domain is chosen the page cannot be left forward, so the main buttons hold only
    // Cancel and Help.
    EXPECT_EQ(mainButtons(), (Texts{"Cancel", "Help"})) << "no domain: Back and Save hidden";
    // Restricting the search to the detail content picks the domain offer and not a row or toolbar
    // button whose text also starts with "AES".
    tapStartingWith("AES", activePage()->m_detailContent);
    EXPECT_TRUE(matchesTreeDump("audiogroup-modes"));
    tap("Stereo");
    // The loudness page is pushed at once, its list open.
    EXPECT_EQ(title(), "Select Loudness");
    EXPECT_TRUE(matchesTreeDump("loudness-choose"));
    // Choosing the standard pops the loudness page, which is why the title is "Audio Group" again
    // at once.
    tap("EBU R128");
    EXPECT_EQ(title(), "Audio Group");
    AudioGroup *group = audioGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->getLoudnessType(), nullptr);
    EXPECT_EQ(group->getLoudnessType()->name.getValue(), "EBU");
    EXPECT_TRUE(matchesTreeDump("audiogroup-add"));
    // The first offer is the programme meter.
    tapStartingWith("", activePage()->m_detailContent);
    ASSERT_EQ(group->getInstruments().size(), 1u);
    EXPECT_EQ(group->getInstruments()[0]->getClassName(), "ProgramMeterInstrument");
    tap("Save");
    // The preset file is named after the text typed in startNewPreset, upper case with the .XML
    // extension.
    EXPECT_EQ(m_device->internalPresetFiles(), QStringList{"LOUD.XML"});
    // Guards the back() call further down, which would be undefined on an empty log; on failure it
    // prints the title and the whole widget tree.
    ASSERT_FALSE(m_host.m_log.empty()) << title() << dumpWidgetTree(menuFrame);
    const std::string file = presetFile("LOUD");
    EXPECT_NE(file.find("<AudioGroup"), std::string::npos) << file;
    EXPECT_NE(file.find("EBU"), std::string::npos) << file;
    EXPECT_NE(file.find("<ProgramMeterInstrument"), std::string::npos) << file;
    EXPECT_EQ(m_host.m_log.back(), "screen") << "Save closes the menu and rebuilds the measuring screen";
}

} // namespace

namespace {

// Returns null both for a null group and for a group whose loudness type is not a
// LoudnessLoudnessType, so callers must check the result before using the type's fields.
LoudnessLoudnessType *programmeType(AudioGroup *group)
{
    return group ? dynamic_cast<LoudnessLoudnessType *>(group->getLoudnessType()) : nullptr;
}

// Runs in two passes on one stored preset: the first changes the standard and cancels, the second
// changes it again and saves.
TEST_F(GroupPages, CancelRestoresTheStandardAsStoredAndSaveStoresTheNewOne)
{
    storeAudioGroupPreset("STD", "digital", "stereo", "EBU");
    openFirstGroupPage();
    EXPECT_EQ(title(), "Audio Group");
    tapRow("Loudness");
    EXPECT_EQ(title(), "Select Loudness");
    EXPECT_TRUE(matchesTreeDump("loudness-ebu"));
    tapRow("Loudness Type");
    tap("ITU BS.1771");
    ASSERT_NE(programmeType(audioGroup()), nullptr);
    // The choice is applied to the live group at once, before any Cancel or Save.
    EXPECT_EQ(audioGroup()->getLoudnessType()->name.getValue(), "ITU_BS_1771");
    tap("Cancel");
    EXPECT_EQ(m_host.m_log.back(), "screen");
    // The group is looked up again after Cancel because the reload replaces the in-memory preset.
    EXPECT_EQ(audioGroup()->getLoudnessType()->name.getValue(), "EBU") << "Cancel reloads the stored preset";
    // The file never saw the ITU choice, so Cancel had nothing on disk to undo.
    EXPECT_EQ(presetFile("STD").find("ITU_BS_1771"), std::string::npos);

    openFirstGroupPage();
    tapRow("Loudness");
    tapRow("Loudness Type");
    tap("Custom");
    // The picture is taken with the Custom type's fields shown, before Save closes the menu.
    EXPECT_TRUE(matchesReference(menuFramePicture(), menuPictureReference("loudnessmenu")));
    tap("Save");
    EXPECT_NE(presetFile("STD").find("Custom"), std::string::npos) << presetFile("STD");
}

// One instrument in the group is enough to lock Domain, Mode and the standard; deleting it unlocks
// them.
TEST_F(GroupPages, AStandardCannotBeChosenWhileTheGroupHoldsInstruments)
{
    storeAudioGroupPreset("INST", "digital", "stereo", "EBU");
    openFirstGroupPage();
    tap("Add\nInstrument");
    tap("PPM");
    ASSERT_EQ(audioGroup()->getInstruments().size(), 1u);
    // On this page the Domain row's button carries the domain's text, which is why "AES" finds it.
    EXPECT_FALSE(button("AES")->m_enabled) << "the Domain row";
    EXPECT_FALSE(button("Stereo")->m_enabled) << "the Mode row";
    tapRow("Loudness");
    EXPECT_FALSE(button("EBU R128")->m_enabled);
    tap("Back");
    // Deleting the last instrument enables Domain and Mode again.
    tap("Delete\nInstrument");
    tap("PPM");
    EXPECT_TRUE(audioGroup()->getInstruments().empty());
    EXPECT_TRUE(button("AES")->m_enabled);
    // With the group empty, only Add is left on the local toolbar, since nothing remains to edit
    // or delete.
    EXPECT_EQ(localToolbar(), (Texts{"Add\nInstrument"}));
}

// Covers the add list's exclusions and the page's handlers called directly with indexes that no
// longer or never matched a list entry.
TEST_F(GroupPages, AddingTakesAClassOffTheListAndDeletingThroughAStaleListReachesNothing)
{
    storeAudioGroupPreset("ADD", "digital", "stereo", "EBU");
    openFirstGroupPage();
    tap("Add\nInstrument");
    tap("PPM");
    // button() yields null when no visible button has that text, so null here means the class left
    // the offer list.
    EXPECT_EQ(button("PPM", activePage()->m_detailContent), nullptr) << "one instrument per class";
    EXPECT_EQ(button("Moving Coil", activePage()->m_detailContent), nullptr) << "excluded by the programme meter";
    tap("Loudness Sum");
    AudioGroup *group = audioGroup();
    ASSERT_EQ(group->getInstruments().size(), 2u);
    EXPECT_EQ(group->getInstruments()[0]->RasterX0.value, 0);
    // A touch on an icon of the main list opens the edit list.
    tapWidget(findWidgets<ClickableInstrumentIcon>(activePage()->m_mainList).at(0));
    EXPECT_EQ(activePage()->m_detailSubtitle->m_text.toStdString(), "Edit Instrument");
    tap("Delete\nInstrument");
    EXPECT_TRUE(matchesTreeDump("audiogroup-delete"));
    // Two presses of the same list entry before the page is rebuilt: the
    // second finds the list emptied and deletes nothing more.
    auto *page = static_cast<AudioGroupMenu *>(activePage());
    // Both calls come before any frame runs, so the page has not rebuilt between them; the second
    // and the edit call after it must find nothing to act on.
    page->onDeleteSelectedInstrument(0);
    page->onDeleteSelectedInstrument(0);
    page->onEditSelectedInstrument(0);
    // Three frames let the page rebuild after the deletion before the group is inspected.
    runFrames(3);
    ASSERT_EQ(group->getInstruments().size(), 1u);
    EXPECT_EQ(group->getInstruments()[0]->getClassName(), "LoudnessSumInstrument");
    // 99 is past any add list here, so the call must add nothing.
    page->onAddSelectedInstrument(99);
    EXPECT_EQ(group->getInstruments().size(), 1u);
    // Only what the lists offer, and domain and mode only on an empty group.
    ::Domain *domain = group->getDomain();
    ::ChannelMode *mode = group->getChannelMode();
    // -1 and 99 are outside any list, and 0 is a valid entry that must still be refused because
    // the group holds an instrument.
    for (int index : {-1, 0, 99}) {
        page->onDomainSelect(index);
        page->onModeSelect(index);
    }
    EXPECT_EQ(group->getDomain(), domain);
    EXPECT_EQ(group->getChannelMode(), mode);
}

// An added instrument is shown at once on cells no other one covers; with
// the screen full it waits, hidden at the top left, for the view editor.
TEST_F(GroupPages, AnAddedInstrumentIsShownOnFreeCellsOrWaitsHiddenWhenNoneAre)
{
    // The new meter's placement is checked against the top-left cell and its class's default size,
    // then the second instrument against the first.
    storeAudioGroupPreset("PLACE", "digital", "stereo", "EBU");
    openFirstGroupPage();
    tap("Add\nInstrument");
    tap("PPM");
    AudioGroup *group = audioGroup();
    ASSERT_EQ(group->getInstruments().size(), 1u);
    Instrument *meter = group->getInstruments()[0];
    EXPECT_TRUE(meter->Visible.value);
    EXPECT_EQ(meter->RasterX0.value, 0);
    EXPECT_EQ(meter->RasterY0.value, 0);
    EXPECT_EQ(meter->RasterWidth.value, meter->getDefaultRasterWidth());
    EXPECT_EQ(meter->RasterHeight.value, meter->getDefaultRasterHeight());
    tap("Loudness Sum");
    // The group's order is not assumed, so the Loudness Sum is taken as whichever entry is not the
    // meter.
    Instrument *sum = group->getInstruments()[0] == meter ? group->getInstruments()[1] : group->getInstruments()[0];
    EXPECT_TRUE(sum->Visible.value);
    EXPECT_FALSE(sum->overlaps(meter)) << sum->RasterX0.value << "," << sum->RasterY0.value;

    // The programme meter over the whole screen leaves no room.
    meter->RasterWidth.value = gridColumns;
    meter->RasterHeight.value = gridRows;
    tap("LRA");
    Instrument *range = nullptr;
    // The new instrument is found by class name because its position in the group's list is not
    // fixed.
    for (Instrument *instrument : group->getInstruments()) {
        if (instrument->getClassName() == "LraInstrument")
            range = instrument;
    }
    ASSERT_NE(range, nullptr);
    // With no room, the instrument is added but hidden, and its origin stays at 0,0.
    EXPECT_FALSE(range->Visible.value);
    EXPECT_EQ(range->RasterX0.value, 0);
    EXPECT_EQ(range->RasterY0.value, 0);
}

// Under the ITU standard the integration time is fixed, while the silence gate can be switched
// off.
TEST_F(GroupPages, TimeAndGateOfItuSwitchesTheGatesAndBackWritesThem)
{
    storeAudioGroupPreset("ITU", "digital", "stereo", "ITU_BS_1771");
    openFirstGroupPage();
    tapRow("Loudness");
    tapRow("Time & Gate");
    EXPECT_EQ(title(), "Time & Gate");
    EXPECT_TRUE(matchesTreeDump("loudnesstime-itu"));
    // The disabled button shows the integration time cannot be changed under this standard.
    EXPECT_FALSE(button("Integration Time\n400 ms")->m_enabled);
    tap("Silence Gate\n-70 LKFS");
    tap("Off");
    tap("Back");
    LoudnessLoudnessType *type = programmeType(audioGroup());
    ASSERT_NE(type, nullptr);
    // "Off" is stored as negative infinity, not as a finite floor.
    EXPECT_TRUE(std::isinf(type->SilenceGate.value) && type->SilenceGate.value < 0);
    // Back writes only the gate that was changed; the relative gate keeps its -10.
    EXPECT_EQ(type->RelativeGate.value, -10.0f);
}

TEST_F(GroupPages, CustomTimeOffersBothIntegrationKindsUnderTheirHeadings)
{
    storeAudioGroupPreset("CUS", "digital", "stereo", "Custom");
    openFirstGroupPage();
    tapRow("Loudness");
    tapRow("Time & Gate");
    tapStartingWith("Integration");
    EXPECT_TRUE(matchesTreeDump("loudnesstime-custom"));
    // Looking only in the detail content ties "500 ms" to the sliding-window list opened by the
    // Integration tap.
    EXPECT_EQ(button("500 ms", activePage()->m_detailContent)->m_text, "500 ms") << "the sliding window";
    EXPECT_TRUE(matchesReference(menuFramePicture(), menuPictureReference("loudnesstimemenu")));
    // A type whose integration lasts no time keeps Back and Save hidden.
    LoudnessLoudnessType *type = programmeType(audioGroup());
    // Setting the integrated time to zero hours directly on the live type makes the page see an
    // integration of no length on its next check.
    type->IntegratedIntegrationHours.value = 0;
    tap("1000 ms");
    // Even after a valid momentary choice, the zero-hour integration keeps Back and Save hidden.
    EXPECT_EQ(mainButtons(), (Texts{"Cancel", "Help"}));
    // The momentary choice itself is still written to the type.
    EXPECT_EQ(type->MomentaryIntegrationTime.getValue(), MomentaryIntegrationTimeSlidingWindow1000);
}

// The weighting fields edit copies of the type's values; only leaving the page with Back writes
// them to the type.
TEST_F(GroupPages, CustomChannelWeightingsAreCopiesWrittenBackOnBack)
{
    storeAudioGroupPreset("W51", "digital", "5.1", "Custom");
    openFirstGroupPage();
    tapRow("Loudness");
    tapRow("Channel Weighting");
    EXPECT_EQ(title(), "Loudness Channel Weighting");
    EXPECT_TRUE(matchesTreeDump("loudnessweightings-51"));
    EXPECT_TRUE(matchesReference(menuFramePicture(), menuPictureReference("loudnessweightingsmenu")));
    LoudnessType *type = audioGroup()->getLoudnessType();
    // Index 4 is the weight that the LS field below edits, as the comparison after Back shows.
    const float before = type->ChannelWeightings[4];
    tapStartingWith("LS\n");
    // One ">" step raises the copy by 0.5 dB, which reaches the type only after Back.
    tap(">");
    EXPECT_EQ(type->ChannelWeightings[4], before) << "only Back or Save writes";
    tap("Back");
    EXPECT_EQ(type->ChannelWeightings[4], before + 0.5f);
    // The open field is one of the copies: a rebuild makes new ones, and
    // Help afterwards asks no field that is gone.
    tapRow("Channel Weighting");
    tapStartingWith("LS\n");
    // Rebuilding the page while an LS field is open discards the copies, so the open field no
    // longer exists.
    activePage()->showThis();
    runFrames(3);
    // Help must not reach the field that is gone; it leaves the weighting page.
    tap("Help");
    EXPECT_NE(title(), "Loudness Channel Weighting");
}

TEST_F(GroupPages, DefaultsLoadItuIntoACustomTypeThatStaysCustom)
{
    storeAudioGroupPreset("DEF", "digital", "stereo", "Custom");
    openFirstGroupPage();
    tapRow("Loudness");
    // The target is moved away from -24 so that the later check shows the defaults were really
    // loaded.
    programmeType(audioGroup())->TargetLevel.value = -18;
    tap("Set to default");
    EXPECT_EQ(title(), "Select Loudness type");
    EXPECT_TRUE(matchesTreeDump("loudnessdefault"));
    EXPECT_TRUE(matchesReference(menuFramePicture(), menuPictureReference("loudnessdefaultmenu")));
    tap("ITU");
    EXPECT_EQ(title(), "Select Loudness");
    LoudnessLoudnessType *type = programmeType(audioGroup());
    // The defaults are loaded into the Custom type, which keeps its name instead of becoming ITU.
    EXPECT_EQ(type->name.getValue(), "Custom");
    // -24 LKFS is the ITU target the defaults load.
    EXPECT_EQ(type->TargetLevel.value, -24);
    EXPECT_EQ(type->TargetLevel.unit, "LKFS");
    EXPECT_EQ(type->ScaleName.getValue(), "ItuBS1771");
}

// The Custom standard's page has more fields than its column holds, on the
// 480 x 272 landscape screen and on the default unit's 272 x 480 portrait
// one: every labelled row lies inside the menu window and clear of the
// detail column, and "Set to default" is the local toolbar's button, whole
// on the screen below the window.
TEST_F(GroupPages, EveryFieldOfTheCustomLoudnessPageLiesWholeOnTheScreen)
{
    // One screen size and rotation, and the reference picture to compare, or null for none.
    struct Case
    {
        int width;
        int height;
        int rotation;
        const char *picture;
    };
    // The landscape page's picture is that of the first test.
    const Case cases[] = {{480, 272, 0, nullptr}, {272, 480, 1, "loudnessmenu-portrait"}};
    storeAudioGroupPreset("CUS", "digital", "stereo", "Custom");
    for (const Case &c : cases) {
        // The screen size is set per iteration; the page is built only after it, so its layout
        // follows that size.
        const ScreenOfFrame screenOfFrame(m_bench, c.width, c.height, c.rotation);
        m_bench.showNewMenu(true);
        // Opening the page directly skips the touch path, since only the layout is under test
        // here.
        menuFrame->showMenuWithMenuLock(new LoudnessMenu(audioGroup()), false);
        runFrames(3);
        const std::string screen = std::to_string(c.width) + " x " + std::to_string(c.height);
        ASSERT_EQ(title(), "Select Loudness") << screen;
        // The menu window's rectangle is the bound every row must lie within.
        const QRect window = screenRect(menuFrame->m_menuWindow);
        const QRect detail = screenRect(activePage()->m_detailContent->parent());
        const std::vector<LabeledButton *> rows = findWidgets<LabeledButton>(activePage()->m_mainList);
        // The Custom page's labelled rows are expected to number seven on both screens.
        EXPECT_EQ(rows.size(), 7u) << screen;
        for (LabeledButton *row : rows) {
            EXPECT_TRUE(window.contains(screenRect(row))) << screen << ": " << row->m_text.toStdString();
            EXPECT_FALSE(detail.intersects(screenRect(row))) << screen << ": " << row->m_text.toStdString();
        }
        MenuButton *defaults = button("Set to default", menuFrame->m_localToolbar);
        ASSERT_NE(defaults, nullptr) << screen;
        // The toolbar button must fit on the whole frame and must not overlap the window above it.
        EXPECT_TRUE(screenRect(menuFrame).contains(screenRect(defaults))) << screen;
        EXPECT_FALSE(window.intersects(screenRect(defaults))) << screen;
        if (c.picture) {
            EXPECT_TRUE(matchesReference(menuFramePicture(), menuPictureReference(c.picture)));
        }
    }
}

// The label field keeps at most fifteen characters, however many are typed.
TEST_F(GroupPages, BarLabelsAreTypedOnTheKeyboardUpToFifteenCharacters)
{
    storeAudioGroupPreset("LBL", "digital", "stereo", "EBU");
    openFirstGroupPage();
    tapRow("Loudness");
    tapRow("Label");
    EXPECT_EQ(title(), "Loudness Labels");
    EXPECT_TRUE(matchesTreeDump("loudnesslabels"));
    tapRow("Momentary");
    // "\b" removes one character of the current label, then seventeen letters A to Q are typed;
    // only A to O, fifteen of them, are kept.
    type("\bABCDEFGHIJKLMNOPQ");
    EXPECT_TRUE(matchesReference(menuFramePicture(), menuPictureReference("loudnesslabelmenu")));
    // The label reaches the type while typing, before Save, which then writes it to the file.
    EXPECT_EQ(programmeType(audioGroup())->MomentaryBarLabel.getValue(), "ABCDEFGHIJKLMNO");
    tap("Save");
    EXPECT_NE(presetFile("LBL").find("ABCDEFGHIJKLMNO"), std::string::npos);
}

TEST_F(GroupPages, RoutingSendsAChannelToAnotherInputAndNamesItWithEightCharactersAtMost)
{
    storeAudioGroupPreset("RTE", "digital", "stereo", "EBU");
    openFirstGroupPage();
    tapRow("Routing");
    EXPECT_EQ(title(), "Routing");
    EXPECT_TRUE(matchesTreeDump("routing"));
    AudioGroup *group = audioGroup();
    // Taps the channel button named after the input that channel 1 now uses, then input 3 from the
    // list it opens.
    tap(group->getDomain()->getLongChannelName(group->getDomainIndex(1)).toStdString());
    tap(group->getDomain()->getLongChannelName(3).toStdString());
    // Channel 1 now takes its signal from input 3.
    EXPECT_EQ(group->getDomainIndex(1), 3);
    EXPECT_TRUE(matchesReference(menuFramePicture(), menuPictureReference("routingmenu")));
    tap("L");
    // "\b" clears one character and MAINLEFT1 has nine; the ninth is dropped, leaving MAINLEFT.
    type("\bMAINLEFT1");
    EXPECT_EQ(group->getUserChannelLabel(0), "MAINLEFT");
    // Rerouting channel 1 leaves channel 0 on input 0.
    EXPECT_EQ(group->getDomainIndex(0), 0) << "the other channel keeps its input";
}

TEST_F(GroupPages, DownmixGainsAreCopiesAndSwitchingOneOffStoresMinusInfinity)
{
    storeAudioGroupPreset("DMX", "digital", "5.1", "EBU");
    openFirstGroupPage();
    // The Downmix row is the SDI mainboard's; the page itself is the same.
    menuFrame->showMenuScreenAndAddToHistory(new DownmixWeightingsMenu(audioGroup()));
    runFrames(3);
    EXPECT_EQ(title(), "Downmix Weighting");
    EXPECT_TRUE(matchesTreeDump("downmix-51"));
    EXPECT_TRUE(matchesReference(menuFramePicture(), menuPictureReference("downmixweightingsmenu")));
    tapStartingWith("C\n");
    // The two steps take the C copy down to off; the group still holds its stored -6 dB until
    // Back.
    tap("<<");
    tap("<");
    EXPECT_EQ(audioGroup()->DownmixWeightings[2], -6.0f) << "only Back or Save writes";
    tap("Back");
    // Back writes the switched-off copy as negative infinity.
    EXPECT_TRUE(std::isinf(audioGroup()->DownmixWeightings[2]) && audioGroup()->DownmixWeightings[2] < 0);
}

// A new non-audio group opens straight on its add list, and deleting its only instrument brings
// that list back.
TEST_F(GroupPages, AnEmptyNonAudioGroupOpensOnItsAddListAndDeletingTheLastReturnsToIt)
{
    startNewPreset("KEYS");
    tap("New\nNon Audio");
    EXPECT_EQ(title(), "Non Audio Group");
    EXPECT_TRUE(matchesTreeDump("nonaudiogroup-add"));
    EXPECT_TRUE(matchesReference(menuFramePicture(), menuPictureReference("nonaudiogroupmenu")));
    const std::vector<MenuButton *> offers = findWidgets<MenuButton>(activePage()->m_detailContent);
    // Exactly one instrument is offered on this fixture's setup, as the message gives.
    ASSERT_EQ(offers.size(), 1u) << "only the global keyboard without AppDebug and the SDI mainboard";
    tapWidget(offers[0]);
    // After adding, the toolbar offers editing, deleting and Done instead of adding.
    EXPECT_EQ(localToolbar(), (Texts{"Edit\nInstrument", "Delete\nInstrument", "Done"}));
    tap("Delete\nInstrument");
    // The delete list's first and only entry is the instrument just added.
    tapWidget(findWidgets<MenuButton>(activePage()->m_detailContent).at(0));
    EXPECT_EQ(activePage()->m_detailSubtitle->m_text.toStdString(), "Add Instrument");
}

TEST_F(GroupPages, TheAudioGroupPageShowsItsRowsInOrder)
{
    storeAudioGroupPreset("ROWS", "analog", "stereo", "EBU");
    openFirstGroupPage();
    // The analogue domain adds rows a digital group lacks, such as References.
    EXPECT_TRUE(matchesTreeDump("audiogroup-analog"));
    EXPECT_TRUE(matchesReference(menuFramePicture(), menuPictureReference("audiogroupmenu")));
    EXPECT_NE(button("Configure"), nullptr);
    // The References row opens the analogue references page.
    tapRow("References");
    EXPECT_EQ(title(), "Analog References");
}

// Every row of the audio group page stands inside the page's frame and
// clear of the detail area, whose heading (here "Add Instrument") stands
// below the last row ("Instruments", the icons of the group's instruments)
// on the upright screen and beside it on the lying one, in English and in
// German: the analogue group, which has the most rows, with a programme
// meter, and the digital group holding every instrument it takes, whose
// icons stand in two rows.
TEST_F(GroupPages, TheRowsStandInsideTheFrameAndClearOfTheDetailAreaOnEveryScreen)
{
    // A domain, whether to fill the group with every instrument it takes, and the row and
    // instrument counts expected then.
    struct Kind
    {
        const char *domain;
        bool full;
        size_t rows;
        size_t instruments;
    };
    // The analogue group keeps only the programme meter (8 rows); the digital one is filled to 6
    // instruments.
    const Kind kinds[] = {{"analog", false, 8, 1}, {"digital", true, 7, 6}};
    struct Look
    {
        bool german;
        int width;
        int height;
        int rotation;
    };
    // Both screen orientations, each in English and German.
    const Look looks[] = {{false, 480, 272, 0}, {false, 272, 480, 1}, {true, 480, 272, 0}, {true, 272, 480, 1}};
    for (const Kind &kind : kinds) {
        storeAudioGroupPreset("ROWS", kind.domain, "stereo", "EBU");
        // The preset is loaded before the group is fetched, so the group used below is the one
        // that load leaves in configManager.
        configManager.load(QStringLiteral("ROWS"));
        AudioGroup *group = audioGroup();
        group->addInstrument(group->createInstrument(QStringLiteral("ProgramMeterInstrument")));
        // Repeats passes over the offered class names, adding the first that can be created, until
        // a whole pass adds nothing; when full is false the loop never runs.
        for (bool added = kind.full; added;) {
            added = false;
            for (const QString &name : group->getPossibleInstrumentClassNames()) {
                if (Instrument *instrument = group->createInstrument(name)) {
                    group->addInstrument(instrument);
                    added = true;
                    break;
                }
            }
        }
        ASSERT_EQ(group->getInstruments().size(), kind.instruments) << kind.domain;
        for (const Look &look : looks) {
            // The German texts are loaded only for German looks and released at the end of the
            // iteration, before the next look.
            std::unique_ptr<GermanLanguage> german;
            if (look.german)
                german = std::make_unique<GermanLanguage>(m_device->path("app"));
            const ScreenOfFrame screenOfFrame(m_bench, look.width, look.height, look.rotation);
            // A fresh menu is started for each look, so no page of the previous look is carried
            // over.
            m_bench.showNewMenu(true);
            menuFrame->showMenuWithMenuLock(new AudioGroupMenu(group), false);
            runFrames(3);
            const std::string where = std::string(kind.domain) + " group, " + (look.german ? "German " : "English ")
                                      + std::to_string(look.width) + " x " + std::to_string(look.height);
            // The toolbar's first button opens the list of instruments to add
            // (in the full group, the list to edit them).
            MenuButton *list = buttonStartingWith("", menuFrame->m_localToolbar);
            ASSERT_NE(list, nullptr) << where;
            tapWidget(list);
            MenuScreen *page = activePage();
            ASSERT_NE(page, nullptr) << where;
            const QRect frame = screenRect(menuFrame->m_menuWindow->m_content);
            const QRect detail = screenRect(page->m_detailSubtitle->parent());
            // An empty heading would leave the detail area without the text whose position the
            // test is about.
            ASSERT_FALSE(page->m_detailSubtitle->m_text.isEmpty()) << where;
            // Expanding spacers only fill space and are not rows, so they are removed before
            // counting.
            std::vector<Widget *> rows(page->m_mainList->children());
            rows.erase(std::remove_if(rows.begin(), rows.end(),
                                      [](Widget *row) { return dynamic_cast<ExpandingSpacer *>(row) != nullptr; }),
                       rows.end());
            ASSERT_EQ(rows.size(), kind.rows) << where << "\n" << dumpWidgetTree(menuFrame->m_menuWindow);
            // The instrument icons must be the last row.
            ASSERT_NE(dynamic_cast<InstrumentIconList *>(rows.back()), nullptr) << where;
            for (Widget *row : rows) {
                const std::string tree = dumpWidgetTree(row);
                // The first line of a widget's dump names it for the failure message.
                const std::string name = tree.substr(0, tree.find('\n'));
                const QRect place = screenRect(row);
                EXPECT_TRUE(frame.contains(place))
                    << where << ": " << name << " ends at y " << place.bottom() << ", the frame at " << frame.bottom();
                EXPECT_FALSE(place.intersects(detail)) << where << ": " << name << " runs under the detail area";
            }
            // Dropping the pages keeps them from being stacked under the next look's menu.
            menuFrame->discardMenuScreens();
        }
    }
}

// A changed factory preset is saved under a name of its own, and before the
// menu closes its message page says so: which preset stays as shipped and
// under which name the changes are, in English and in German. Its OK then
// leaves the menu; the factory preset's file is as shipped.
TEST_F(GroupPages, SavingAChangedFactoryPresetSaysUnderWhichNameTheChangesAreKept)
{
    const std::string factory = "0_ANALOG_TO_SPDIF.XML";
    const std::string shipped = std::string(TEST_SOURCE_DIR) + "/device/app/bin/" + factory;
    // With default options copy_file fails if the target already exists, so the device folder must
    // not hold this file yet.
    std::filesystem::copy_file(shipped, m_device->path("app/bin/" + factory));
    // An unnumbered unit reads its factory preset from the program's folder.
    globalConfig.AppSerialNumber.setValue(QStringLiteral("0"));
    struct Case
    {
        bool german;
        const char *said;
        const char *ok;
        const char *keptAs;
        const char *picture;
    };
    // The first save takes P-01, and the second, in German, takes P-02 because P-01 is already in
    // use.
    const Case cases[] = {
        {false,
         "0_ANALOG_TO_SPDIF is a factory preset and stays as shipped.\nYour changes are saved as the preset P-01.", "OK",
         "P-01", "factorysavedas"},
        {true,
         "0_ANALOG_TO_SPDIF ist eine Werksvoreinstellung und bleibt unverändert.\n"
         "Ihre Änderungen sind als Voreinstellung P-02 gespeichert.",
         "OK", "P-02", "factorysavedas-de"},
    };
    for (const Case &c : cases) {
        std::unique_ptr<GermanLanguage> german;
        if (c.german)
            german = std::make_unique<GermanLanguage>(m_device->path("app"));
        // The factory preset is an upright one.
        const ScreenOfFrame screenOfFrame(m_bench, 272, 480, 1);
        // The back buffer is made upright to match the screen set just above.
        m_bench.createBackBuffer(272, 480);
        ::testing::internal::CaptureStdout();
        configManager.load(QStringLiteral("0_ANALOG_TO_SPDIF"));
        ::testing::internal::GetCapturedStdout();
        ASSERT_NE(audioGroup(), nullptr);
        // The group's name changed on the keyboard of its page.
        m_bench.showNewMenu(true);
        menuFrame->showMenuWithMenuLock(new AudioGroupMenu(audioGroup()), false);
        runFrames(3);
        // The first labelled row's button opens the keyboard for the group's name.
        tapWidget(findWidgets<LabeledButton>(activePage()->m_mainList).at(0)->m_button);
        // Replacing the name's last character with X marks the preset as changed.
        type("\bX");
        tapWidget(menuFrame->m_saveButton);

        auto *message = dynamic_cast<MessageMenu *>(activePage());
        ASSERT_NE(message, nullptr) << "shown: \"" << title() << "\"";
        EXPECT_EQ(message->m_text.toStdString(), c.said);
        // Once the message shows, the edit's pages are gone and the message is the only page left.
        EXPECT_EQ(menuFrame->m_menuScreens.size(), 1u) << "the pages of the edit are gone";
        EXPECT_EQ(mainButtons(), (Texts{c.ok}));
        EXPECT_TRUE(configManager.getPresetNames(false, 1).contains(QString::fromLatin1(c.keptAs)))
            << "in the upright folder";
        EXPECT_TRUE(matchesReference(menuFramePicture(), menuPictureReference(c.picture)));
        // The log is cleared so the check below sees only what the OK tap logs.
        m_host.m_log.clear();
        tap(c.ok);
        EXPECT_EQ(m_host.m_log, (Texts{"screen"})) << "OK leaves the menu";
        // Byte for byte, the factory file in the program folder still equals the shipped copy.
        EXPECT_EQ(readFile(m_device->path("app/bin/" + factory)), readFile(shipped));
    }
}

TEST_F(GroupPages, TheVariableModesChannelCountFollowsTheSliderAndItsLoudnessIsMomentaryOnly)
{
    storeAudioGroupPreset("MUL", "digital", "multi", "EBU");
    openFirstGroupPage();
    AudioGroup *group = audioGroup();
    // The count is read first so the slider's effect can be checked against it.
    const int channels = group->getChannelCount();
    tapStartingWith("Multichannel");
    EXPECT_TRUE(matchesTreeDump("audiogroup-multichannel"));
    // "<" lowers the variable mode's count by one channel.
    tap("<");
    EXPECT_EQ(group->getChannelCount(), channels - 1);
    // The Mode row's text follows the new count without the page being rebuilt.
    EXPECT_NE(button("Multichannel " + std::to_string(channels - 1)), nullptr) << "the Mode row, without a rebuild";
    tapRow("Loudness");
    // Without fixed channel positions the variable mode gets no Channel Weighting row.
    EXPECT_EQ(findRow("Channel Weighting"), nullptr) << "no weighting for the variable mode";
    tapRow("Time & Gate");
    // The Time & Gate page then holds only the momentary integration time.
    EXPECT_EQ(texts(activePage()->m_mainList), (Texts{"Integration Time\n400 ms"})) << "only the momentary section";
}

// What a copy holds of a stored weighting: within the page's range, off only
// where the page allows it, the fallback for a value that is no number.
TEST(LoudnessBaseMenuTest, StoredWeightingsAreBoundedBeforeTheyAreShownOrWrittenBack)
{
    // Switched off is stored as negative infinity.
    const float off = -std::numeric_limits<float>::infinity();
    const struct
    {
        float stored;
        bool offAllowed;
        float expected;
    } cases[] = {
        {1.5f, false, 1.5f}, {9.0f, false, 6.0f}, {-40.0f, true, -12.0f},
        {off, false, -12.0f}, {std::nanf(""), false, -3.0f},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LoudnessBaseMenu::boundedWeighting(c.stored, -12.0f, 6.0f, c.offAllowed, -3.0f), c.expected)
            << c.stored;
    // Off is kept as negative infinity only when the page allows it.
    EXPECT_EQ(LoudnessBaseMenu::boundedWeighting(off, -12.0f, 6.0f, true, -3.0f), off);
}

TEST_F(GroupPages, AWeightOutsideTheListsIsStoredBoundedOnBackEvenWhereTheFieldsOnlyShowIt)
{
    storeAudioGroupPreset("BND", "digital", "5.1", "ITU_BS_1771");
    openFirstGroupPage();
    tapRow("Loudness");
    // A reference into the live vector, so the checks after Back see what Back wrote.
    std::vector<float> &weights = audioGroup()->getLoudnessType()->ChannelWeightings;
    // Index 0 gets 9 dB, above the 6 dB top; index 3, the LFE, gets 3 dB, which is neither 0 nor
    // 10 dB.
    weights[0] = 9.0f;
    weights[3] = 3.0f;
    tapRow("Channel Weighting");
    EXPECT_NE(button("LFE\noff"), nullptr) << "an LFE weight other than 0 or 10 dB shows as off";
    // The LFE field shows the value but cannot be changed under this standard.
    EXPECT_FALSE(button("LFE\noff")->m_enabled);
    tap("Back");
    // Back clamps the out-of-range weight to the 6 dB top.
    EXPECT_EQ(weights[0], 6.0f);
    // An LFE weight shown as off is written back as negative infinity.
    EXPECT_TRUE(std::isinf(weights[3]) && weights[3] < 0);
}

TEST_F(GroupPages, OnTheSdiMainboardASurroundGroupAlsoOffersMonitoringDownmixAndOutputRouting)
{
    storeAudioGroupPreset("SDI", "digital", "5.1", "EBU");
    // Set before the page opens so the page is built with the SDI mainboard's rows.
    mainboardType = 7; // the SDI mainboard
    openFirstGroupPage();
    std::vector<std::string> labels;
    for (LabeledButton *row : findWidgets<LabeledButton>(activePage()->m_mainList))
        labels.push_back(row->m_text.toStdString());
    // The three extra rows come after Loudness.
    EXPECT_EQ(labels, (Texts{"Name", "Identifier Color", "Domain", "Mode", "Routing", "Loudness", "Monitoring Mode",
                             "Downmix", "Output Routing"}));
    // Downmix opens its page; Back returns to the group page before Output Routing is tapped.
    tapRow("Downmix");
    EXPECT_EQ(title(), "Downmix Weighting");
    tap("Back");
    tapRow("Output Routing");
    EXPECT_EQ(title(), "Output Routing");
}

} // namespace
