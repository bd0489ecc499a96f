// What the instrument pages do with their fields: the global keys and their
// links, the needle meter's mode and threshold, the time-code input, the
// gain-reduction routing, the loudness range colours and the correlator's
// fields by group.
#include "instrumentmenufixture.h"

#include "instrument/dialnorminstrument.h"
#include "instrument/gainreductioninstrument.h"
#include "instrument/globalkeyboardinstrument.h"
#include "instrument/lrainstrument.h"
#include "instrument/movingcoilinstrument.h"
#include "instrument/multicorrelatorinstrument.h"
#include "instrument/programmeterinstrument.h"
#include "instrument/rtainstrument.h"
#include "instrument/timecodereaderinstrument.h"
#include "instrument/vectorscopeinstrument.h"
#include "menubase/messagemenu.h"
#include "menubase/subtitle.h"
#include "view/linuxfbdev.h"

#include <algorithm>

namespace {

using Texts = std::vector<std::string>;

// A global keyboard in the non-audio group, and a programme meter whose
// first key follows the keyboard's first key, "START".
class GlobalKeyTest : public InstrumentMenuFixture
{
protected:
    void SetUp() override
    {
        InstrumentMenuFixture::SetUp();
        // NEWS is stored before the groups are added, so it is one of the stored presets the key's
        // preset list offers further down.
        m_device->storePreset(QStringLiteral("NEWS"));
        m_keys = addNonAudioGroup({"GlobalKeyboardInstrument"})->name.getValue();
        m_meters = addAudioGroup("digital", "stereo", "EBU", {"ProgramMeterInstrument"})->name.getValue();
        // The link to START is set before storePreset, so the stored preset carries it and the
        // edit pages load it from there.
        meter()->getAllActions().front()->m_globalActionName.setValue(QStringLiteral("START"));
        storePreset();
    }
    GlobalKeyboardInstrument *keyboard()
    {
        return instrument<GlobalKeyboardInstrument>(m_keys, "GlobalKeyboardInstrument");
    }
    ProgramMeterInstrument *meter() { return instrument<ProgramMeterInstrument>(m_meters, "ProgramMeterInstrument"); }
    // The index counts from 0, so key(4) is the fifth key, the one the page shows as KEY 5 by
    // default.
    ActionPtr key(int index) { return keyboard()->getAllActions().at(size_t(index)); }
    void openKey(const std::string &text)
    {
        editInstrument(m_keys, "GlobalKeyboardInstrument");
        tap(text);
    }

    QString m_keys;
    QString m_meters;
};

} // namespace

TEST_F(GlobalKeyTest, RenamingALinkedKeyWarnsOnceAndBackThenCompletes)
{
    openKey("START");
    EXPECT_EQ(title(), "Global Key");
    EXPECT_TRUE(matchesTree("globalkeymenu"));
    tapField("Name");
    // The backspace removes the T of START and X takes its place, giving STARX.
    type("\bX");
    EXPECT_EQ(key(0)->m_name.getValue().toStdString(), "STARX");
    tap("Back");
    // The meter's key still follows START, so leaving a renamed START key is held back by a
    // warning page.
    ASSERT_NE(dynamic_cast<MessageMenu *>(activePage()), nullptr) << "the warning first";
    tap("Back");
    EXPECT_EQ(title(), "Global Keyboard") << "the held-back Back completes";
    // The meter still follows START, and no key carries that name now, so the second rename has no
    // follower to warn about.
    tap("STARX");
    tapField("Name");
    type("\bY");
    tap("Back");
    EXPECT_EQ(title(), "Global Keyboard") << "a key that no instrument key follows any more: no warning";
    tap("Save");
    EXPECT_NE(presetFile().find("<Name>STARY</Name>"), std::string::npos);
}

TEST_F(GlobalKeyTest, TypingTheOldNameAgainRaisesNoWarning)
{
    openKey("START");
    tapField("Name");
    // Turns START into STARX and back into START, so the name ends as it began and no link is
    // affected.
    type("\bX\bT");
    tap("Back");
    EXPECT_EQ(title(), "Global Keyboard");
}

TEST_F(GlobalKeyTest, SaveHeldBackByTheWarningSavesAfterIt)
{
    openKey("START");
    tapField("Name");
    type("\bP");
    // Save meets the same warning as Back. Closing the warning then both saves the preset and
    // closes the only page.
    tap("Save");
    ASSERT_NE(dynamic_cast<MessageMenu *>(activePage()), nullptr);
    tap("Back");
    EXPECT_TRUE(menuFrame->m_menuScreens.empty()) << "saved and closed";
    EXPECT_NE(presetFile().find("<Name>STARP</Name>"), std::string::npos);
}

TEST_F(GlobalKeyTest, AKeyWithoutFunctionShowsItsDefaultNameAndThePresetListOnlyForPresetKeys)
{
    key(4)->m_name.setValue(QStringLiteral("FOO"));
    storePreset();
    // The key is found by the name FOO it was stored with. Because its function is none, the page
    // shows KEY 5 and writes that default back to the key.
    openKey("FOO");
    EXPECT_NE(button("KEY 5"), nullptr);
    EXPECT_EQ(key(4)->m_name.getValue().toStdString(), "KEY 5");
    EXPECT_EQ(field("Preset"), nullptr);
    tapField("Key Function");
    tap("Preset");
    EXPECT_EQ(key(4)->m_keyFunction.getValue(), KeyFunctionPreset);
    tapField("Preset");
    EXPECT_EQ(detail(), (Texts{"MIX", "NEWS"})) << "the stored presets";
    EXPECT_EQ(activePage()->m_activeField, &key(4)->m_preset);
    // The second button of the detail list is NEWS, since the stored presets are listed as MIX,
    // then NEWS.
    tapWidget(findWidgets<MenuButton>(activePage()->m_detailContent).at(1));
    EXPECT_EQ(key(4)->m_preset.getValue().toStdString(), "NEWS");
}

TEST_F(GlobalKeyTest, TheMetersKeysPageOffersTheInstrumentKeysOfTheKeyboard)
{
    editInstrument(m_meters, "ProgramMeterInstrument");
    tap("Configure Keys");
    // A key row's text is the key's enabled label, a newline and the linked global key's name, so
    // the row is found as <label>\nSTART.
    const std::string first = meter()->getAllActions().front()->m_buttonEnabled.getLabel().toStdString();
    tap(first + "\nSTART");
    EXPECT_EQ(detail(), (Texts{"off", "START", "STOP", "RESET"}));
    tap("off");
    // Choosing off stores the text off as the link name.
    EXPECT_EQ(meter()->getAllActions().front()->m_globalActionName.getValue().toStdString(), "off");
}

namespace {

class MovingCoilMenuTest : public InstrumentMenuFixture
{
protected:
    void SetUp() override
    {
        InstrumentMenuFixture::SetUp();
        m_group = addAudioGroup("digital", "stereo", "EBU", {"MovingCoilInstrument"})->name.getValue();
    }
    MovingCoilInstrument *meter() { return instrument<MovingCoilInstrument>(m_group, "MovingCoilInstrument"); }
    QString m_group;
};

} // namespace

TEST_F(MovingCoilMenuTest, TheThresholdIsClampedIntoTheScalesRange)
{
    struct Case
    {
        const char *scale;
        float stored;
        float shown;
        const char *unit;
    };
    // Both stored values lie outside the range of qBritish2a: 10 is shown as 7 and 1 as 4, so 4
    // and 7 are the ends of the range. The unit stays empty in both cases.
    const Case cases[] = {{"qBritish2a", 10.0f, 7.0f, ""}, {"qBritish2a", 1.0f, 4.0f, ""}};
    for (const Case &c : cases) {
        meter()->getPpmBarConfig()->Scale.setValue(QString::fromLatin1(c.scale));
        // Written straight into .value and then stored, so the out-of-range value reaches the page
        // as the page opens.
        meter()->BritishPeakThreshold.value = c.stored;
        storePreset();
        editInstrument(m_group, "MovingCoilInstrument");
        EXPECT_FLOAT_EQ(meter()->BritishPeakThreshold.value, c.shown) << c.stored;
        EXPECT_EQ(meter()->BritishPeakThreshold.unit.toStdString(), c.unit);
        // Cancel closes the page, so the next case opens it afresh from the newly stored preset.
        tap("Cancel");
    }
}

TEST_F(MovingCoilMenuTest, SwitchingToVuRebuildsWithTheLeadAndLoudnessDropsTheScale)
{
    storePreset();
    editInstrument(m_group, "MovingCoilInstrument");
    tap("Mode\nPPM");
    tap("VU");
    EXPECT_EQ(meter()->MovingCoilMode.getValue(), MovingCoilModeVu);
    EXPECT_NE(button("Lead\n0 dB"), nullptr);
    EXPECT_EQ(button("Integration Time\n10 ms"), nullptr);
    EXPECT_EQ(detail(), (Texts{"PPM", "VU", "Loudness"})) << "the rebuilt page opens the mode list again";
    tap("Loudness");
    // rfind with position 0 returns 0 only when the text begins with the prefix, so no row may
    // start with Scale.
    for (const std::string &text : mainList())
        EXPECT_NE(text.rfind("Scale\n", 0), 0u) << "no scale in loudness mode";
    EXPECT_NE(field("Keys"), nullptr);
    tap("Back");
    EXPECT_TRUE(menuFrame->m_menuScreens.empty()) << "Back on the only page saves and closes";
}

namespace {

class TimecodeReaderMenuTest : public InstrumentMenuFixture
{
protected:
    void SetUp() override
    {
        InstrumentMenuFixture::SetUp();
        // globalConfig is global, so TearDown switches debug mode off again for the tests that
        // follow.
        globalConfig.AppDebug.value = true;
        m_group = addNonAudioGroup({"TimecodeReaderInstrument"})->name.getValue();
        storePreset();
    }
    void TearDown() override
    {
        globalConfig.AppDebug.value = false;
        InstrumentMenuFixture::TearDown();
    }
    TimecodeReaderInstrument *reader()
    {
        return instrument<TimecodeReaderInstrument>(m_group, "TimecodeReaderInstrument");
    }
    QString m_group;
};

} // namespace

TEST_F(TimecodeReaderMenuTest, ChoosingADomainResetsTheInputAndVitcHidesTheDomain)
{
    // With domain index 3, the domain field reads undefined, and the test taps that text to open
    // the domain list.
    reader()->DomainIndex.value = 3;
    editInstrument(m_group, "TimecodeReaderInstrument");
    tap("undefined");
    const Texts domains = detail();
    EXPECT_FALSE(domains.empty());
    ASSERT_NE(button("AES"), nullptr) << ::testing::PrintToString(domains);
    tap("AES");
    EXPECT_EQ(reader()->DomainName.getValue().toStdString(), "digital");
    EXPECT_EQ(reader()->DomainIndex.value, 0);
    EXPECT_EQ(detail(), domains) << "the domain list stays open after the rebuild";
    EXPECT_EQ(button("Input Routing"), nullptr) << "only on SDI";
    // LTC is the input type's current text. Tapping it opens that list, and choosing VITC rebuilds
    // the page without a domain field.
    tap("LTC");
    tap("VITC");
    EXPECT_EQ(button("AES"), nullptr);
    EXPECT_EQ(mainList(), (Texts{"VITC"}));
    EXPECT_NE(field("Color"), nullptr);
    EXPECT_EQ(field("Domain"), nullptr);
}

namespace {

// A gain-reduction meter, which no factory makes, on a stereo group; its
// page pushed as the group page would.
class GainReductionMenuTest : public InstrumentMenuFixture
{
protected:
    void SetUp() override
    {
        InstrumentMenuFixture::SetUp();
        // No factory makes this meter, so the group is added empty. The instrument is built on the
        // group by hand and owned by the fixture. Its page is shown with a fresh menu, and Routing
        // is opened before every test.
        AudioGroup *group = addAudioGroup("digital", "stereo", "EBU", {});
        m_meter = std::make_unique<GainReductionInstrument>(group);
        showControlbar();
        m_bench.showNewMenu(true);
        menuFrame->showMenuWithMenuLock(m_meter->createMenu(), false);
        runFrames(3);
        tap("Routing");
    }
    void TearDown() override
    {
        // The fixture is torn down while the meter, which the shown menu was made from, still
        // exists. The meter is freed only after that.
        InstrumentMenuFixture::TearDown();
        m_meter.reset();
    }
    std::unique_ptr<GainReductionInstrument> m_meter;
};

} // namespace

TEST_F(GainReductionMenuTest, EachBarGetsAMeterAndAName)
{
    EXPECT_EQ(title(), "Gain Reduction Routing");
    ASSERT_EQ(m_meter->getBarCount(), 1) << "one bar for a fixed channel layout";
    EXPECT_TRUE(matchesTree("gainreductionroutingmenu"));
    tap("Subgroup 1");
    const Texts choices = detail();
    ASSERT_GE(choices.size(), 8u);
    EXPECT_EQ(Texts(choices.begin(), choices.begin() + 8),
              (Texts{"Subgroup", "PrgA", "PrgB", "Rec", "5.1A", "5.1B", "N-X", "Aux"}));
    tap("N-X");
    // N-X stores 14, its first meter. The slider then counts N-X meters from 1 to 48, and slider
    // value 12 stores 25, so N-X meter n is stored as 13 + n.
    EXPECT_EQ(m_meter->Routing.at(0), 14);
    EXPECT_NE(button("N-X 1"), nullptr);
    ASSERT_NE(slider(), nullptr);
    EXPECT_FLOAT_EQ(slider()->m_maxValue, 48.0f);
    slider()->setValue(12.0f);
    EXPECT_EQ(m_meter->Routing.at(0), 25);
    EXPECT_NE(button("N-X 12"), nullptr);
    tap("PrgB");
    // PrgB stores 10. It has only one meter, so the slider goes away.
    EXPECT_EQ(m_meter->Routing.at(0), 10);
    EXPECT_EQ(slider(), nullptr) << "one meter of that type";

    tap("GR 1");
    // Four backspaces clear the default name GR 1. Of the nine typed characters, only the first
    // eight are kept.
    type("\b\b\b\bVOCALS123");
    EXPECT_EQ(m_meter->Labels.at(0).toStdString(), "VOCALS12") << "at most eight characters";
    EXPECT_NE(button("VOCALS12"), nullptr);
}

TEST_F(GainReductionMenuTest, AShortRoutingListGrowsToTheBarAndAStrayMeterShowsAsSubgroup)
{
    tap("Back");
    m_meter->Routing = std::vector<int>{99};
    tap("Routing");
    EXPECT_NE(button("Subgroup 1"), nullptr) << "99 shows as the first subgroup";
    // One bar gives two texts in the list: its routing button and its name button.
    EXPECT_EQ(texts(activePage()->m_mainList).size(), 2u);
    tap("Subgroup 1");
    tap("Subgroup 1");
    EXPECT_TRUE(detail().empty()) << "a second press closes the choice";
    // Both lists are emptied while the page is open, so the next tap has to grow them back to the
    // bar count before a choice can be stored.
    m_meter->Routing.clear();
    m_meter->Labels.clear();
    tap("Subgroup 1");
    EXPECT_EQ(selected().back(), "Subgroup");
    tap("Aux");
    slider()->setValue(4.0f);
    // Aux meter 4 is stored as 65, so Aux meter n is stored as 61 + n.
    EXPECT_EQ(m_meter->Routing.at(0), 65);
    EXPECT_NE(button("Aux 4"), nullptr);
}

namespace {

class LoudnessPagesTest : public InstrumentMenuFixture
{
};

} // namespace

TEST_F(LoudnessPagesTest, TheLraColoursFollowTheAssignment)
{
    const QString group = addAudioGroup("digital", "stereo", "EBU", {"LraInstrument"})->name.getValue();
    auto *lra = instrument<LraInstrument>(group, "LraInstrument");
    // Blend and classic are stored before the page opens. The page shows classic as solid and
    // leaves the stored value at classic.
    lra->ColorAssignment.setValue(LraColorAssignmentBlend);
    lra->BarDesign.setValue(BarDesignClassic);
    storePreset();
    editInstrument(group, "LraInstrument");
    lra = instrument<LraInstrument>(group, "LraInstrument");
    EXPECT_NE(button("solid"), nullptr) << "classic shows as the first choice";
    EXPECT_EQ(lra->BarDesign.getValue(), BarDesignClassic);
    tap("Colors");
    // With Blend, only the blend colour is offered. Switching to Individual offers the three range
    // colours instead.
    EXPECT_EQ(detailLabels(), (Texts{"Blend color"}));
    tap("Color Assignment\nBlend");
    tap("Individual");
    tap("Colors");
    EXPECT_EQ(detailLabels(), (Texts{"LRA low range color", "Comfort zone color", "LRA high range color"}));
}

TEST_F(LoudnessPagesTest, TheCorrelatorPageFollowsItsGroup)
{
    struct Case
    {
        const char *mode;
        bool orientation;
        bool lfeMode;
        const char *help;
    };
    // Stereo gets the correlator page with a bar orientation field. 5.1 gets the multicorrelator
    // page with an LFE mode field. 5.0 gets the multicorrelator page with neither.
    const Case cases[] = {
        {"stereo", true, false, "CorrelatorMenu"},
        {"5.1", false, true, "MulticorrelatorMenu"},
        {"5.0", false, false, "MulticorrelatorMenu"},
    };
    for (const Case &c : cases) {
        AudioGroup *group = addAudioGroup("digital", c.mode, "EBU", {});
        // A fresh instrument is built on the stack for each case, and its page is cancelled before
        // the instrument goes out of scope.
        MulticorrelatorInstrument correlator(group);
        m_bench.showNewMenu(true);
        menuFrame->showMenuWithMenuLock(correlator.createMenu(), false);
        runFrames(3);
        EXPECT_EQ(button("Bar Orientation") != nullptr || button("vertical") != nullptr, c.orientation) << c.mode;
        EXPECT_EQ(button("Normal") != nullptr, c.lfeMode) << c.mode;
        EXPECT_EQ(activePage()->getHelpName().toStdString(), c.help);
        EXPECT_NE(button("Configure"), nullptr);
        tap("Cancel");
    }
}

TEST_F(GlobalKeyTest, TheKeyGridHasTwoColumnsInLandscapeAndOneInPortrait)
{
    struct Case
    {
        int rotation;
        size_t columns;
    };
    // Rotation 0 is landscape and 1 is portrait. Columns are counted as the distinct parent Groups
    // of the key buttons.
    for (const Case c : {Case{0, 2}, Case{1, 1}}) {
        // screenRotation is global, so it is restored after each case.
        const int saved = screenRotation;
        screenRotation = c.rotation;
        editInstrument(m_keys, "GlobalKeyboardInstrument");
        std::vector<Group *> columns;
        for (LabeledButton *row : findWidgets<LabeledButton>(menuFrame->m_menuWindow->m_content)) {
            auto *column = static_cast<Group *>(row->parent());
            if (std::find(columns.begin(), columns.end(), column) == columns.end())
                columns.push_back(column);
        }
        EXPECT_EQ(columns.size(), c.columns) << c.rotation;
        // The keyboard has ten keys whichever way the grid is laid out.
        EXPECT_EQ(findWidgets<LabeledButton>(menuFrame->m_menuWindow->m_content).size(), 10u);
        tap("Cancel");
        screenRotation = saved;
    }
}

namespace {

// The analysers, which their group page would push: the second row of
// each page follows the group's channel combinations and mode.
class AnalyserPagesTest : public InstrumentMenuFixture
{
protected:
    template <class T>
    std::unique_ptr<T> push(const char *mode)
    {
        // The instrument is returned to the test, so it outlives its shown page until the test
        // cancels that page.
        auto made = std::make_unique<T>(addAudioGroup("digital", mode, "EBU", {}));
        m_bench.showNewMenu(true);
        menuFrame->showMenuWithMenuLock(made->createMenu(), false);
        runFrames(3);
        return made;
    }
    // The texts of the main list's compact row after the given heading:
    // a field's label, or "-" for an empty cell.
    std::vector<std::string> rowAfter(const std::string &heading) const
    {
        // Only the list's direct children are scanned. The row is the child right after the
        // matching subtitle, and a field keeps only the first line of its text, its label.
        const std::vector<Widget *> &items = activePage()->m_mainList->children();
        for (size_t i = 0; i + 1 < items.size(); ++i) {
            auto *subtitle = dynamic_cast<Subtitle *>(items[i]);
            if (!subtitle || subtitle->m_text.toStdString() != heading)
                continue;
            std::vector<std::string> cells;
            for (Widget *cell : items[i + 1]->children()) {
                auto *field = dynamic_cast<MenuButton *>(cell);
                cells.push_back(field ? field->m_text.section(QLatin1Char('\n'), 0, 0).toStdString() : "-");
            }
            return cells;
        }
        // An empty result means no subtitle has that heading, or the heading is the last child of
        // the list.
        return {};
    }
};

} // namespace

TEST_F(AnalyserPagesTest, TheVectorscopesSecondRowFollowsTheGroup)
{
    auto stereo = push<VectorscopeInstrument>("stereo");
    const std::vector<std::string> stereoRow = rowAfter("Initial Instrument Settings");
    // The stereo row has three cells, with Grid among them and the last cell empty. For 5.1 the
    // cells change to Input, Channel Mode and an empty cell.
    EXPECT_EQ(stereoRow.back(), "-");
    EXPECT_NE(std::find(stereoRow.begin(), stereoRow.end(), "Grid"), stereoRow.end());
    EXPECT_EQ(stereoRow.size(), 3u);
    tap("Cancel");
    auto surround = push<VectorscopeInstrument>("5.1");
    const std::vector<std::string> surroundRow = rowAfter("Initial Instrument Settings");
    EXPECT_EQ(surroundRow, (std::vector<std::string>{"Input", "Channel Mode", "-"}));
    tap("Cancel");
}

TEST_F(AnalyserPagesTest, TheRtasHighBarRebuildsThePageInPlace)
{
    auto rta = push<RtaInstrument>("stereo");
    const std::vector<std::string> before = mainList();
    // The H-Bar field is the second row. After switching it off, every other row is compared with
    // its text from before.
    tap("H-Bar >20kHz\non");
    tap("off");
    EXPECT_FALSE(rta->HighpassFilter.value);
    std::vector<std::string> after = mainList();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[1], "H-Bar >20kHz\noff");
    after[1] = before[1];
    EXPECT_EQ(after, before) << "the other fields keep their values and places";
}

namespace {

// A dialnorm instrument on a digital 5.1 group, its page pushed as the group
// page would; its stored selection is 3 and then 1, and 9 (no such channel).
class DialnormMenuTest : public InstrumentMenuFixture
{
protected:
    void SetUp() override
    {
        InstrumentMenuFixture::SetUp();
        m_dialnorm = std::make_unique<DialnormInstrument>(addAudioGroup("digital", "5.1", "EBU", {}));
        // 3, 1, 9 is unsorted, and 9 names no channel of a 5.1 group, whose channels run from 0 to
        // 5.
        m_dialnorm->SelectedChannels = std::vector<int>{3, 1, 9};
        m_bench.showNewMenu(true);
        menuFrame->showMenuWithMenuLock(m_dialnorm->createMenu(), false);
        runFrames(3);
    }
    void TearDown() override
    {
        InstrumentMenuFixture::TearDown();
        m_dialnorm.reset();
    }
    std::unique_ptr<DialnormInstrument> m_dialnorm;
};

} // namespace

TEST_F(DialnormMenuTest, TheSelectionIsWrittenBackSortedWithoutChannelsTheGroupLacks)
{
    EXPECT_EQ(activePage()->getHelpName().toStdString(), "DialnormMenu");
    EXPECT_EQ(m_dialnorm->SelectedChannels, (std::vector<int>{1, 3})) << "the frame asked whether the page is valid";
    MenuButton *selection = field("Selected channels");
    ASSERT_NE(selection, nullptr);
    tapWidget(selection);
    const Texts toggles = detail();
    ASSERT_GE(toggles.size(), 2u) << ::testing::PrintToString(toggles);
    // all\nactive turns on all six channels of the 5.1 group, 0 to 5. A second tap turns them all
    // off again, which leaves the selection empty when Back writes it.
    tap("all\nactive");
    EXPECT_EQ(m_dialnorm->SelectedChannels, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    tap("all\nactive");
    tap("Back");
    EXPECT_TRUE(m_dialnorm->SelectedChannels.empty()) << "an empty selection is not refused";
}
