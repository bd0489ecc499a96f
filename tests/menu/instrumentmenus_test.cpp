// The instrument pages, opened as a person would: the measuring screen's
// control bar, "Edit\nInstrument" on the focused instrument, touches on the
// fields, Save or Cancel; then the preset file and the reloaded instruments.
#include "instrumentmenufixture.h"
#include "framepicture.h"
#include "screenofframe.h"

#include "instrument/programmeterinstrument.h"
#include "menubase/menupalette.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

using Texts = std::vector<std::string>;

class ProgramMeterMenuTest : public InstrumentMenuFixture
{
protected:
    void SetUp() override
    {
        InstrumentMenuFixture::SetUp();
        m_group = addAudioGroup("digital", "stereo", "EBU", {"ProgramMeterInstrument"});
        m_groupName = m_group->name.getValue();
        storePreset();
    }
    ProgramMeterInstrument *meter() { return instrument<ProgramMeterInstrument>(groupName(), "ProgramMeterInstrument"); }
    QString groupName() const { return m_groupName; }
    void open()
    {
        editInstrument(m_groupName, "ProgramMeterInstrument");
    }

    AudioGroup *m_group = nullptr;
    QString m_groupName;
};

} // namespace

TEST_F(ProgramMeterMenuTest, AChosenOrientationIsSavedToThePresetAndTheScreenRebuilt)
{
    open();
    EXPECT_EQ(title(), "PPM");
    EXPECT_TRUE(matchesTree("programmetermenu"));
    tap("Bar Orientation\nvertical");
    EXPECT_EQ(detail(), (Texts{"vertical", "horizontal"}));
    tap("horizontal");
    EXPECT_NE(button("Bar Orientation\nhorizontal"), nullptr);
    EXPECT_EQ(meter()->BarOrientation.getValue(), BarOrientationHorizontal) << "written at once";
    m_host.m_log.clear();
    tap("Save");
    EXPECT_TRUE(menuFrame->m_menuScreens.empty());
    EXPECT_EQ(m_host.m_log, (std::vector<std::string>{"screen"})) << "the measuring screen is built anew";
    EXPECT_NE(presetFile().find("<BarOrientation>BarOrientationHorizontal</BarOrientation>"), std::string::npos)
        << presetFile();
    captureStdout([] { configManager.load(QStringLiteral("MIX")); });
    ASSERT_NE(meter(), nullptr);
    EXPECT_EQ(meter()->BarOrientation.getValue(), BarOrientationHorizontal);
}

TEST_F(ProgramMeterMenuTest, CancelRestoresThePresetAsItWas)
{
    const std::string stored = presetFile();
    open();
    tap("Numeric\nPPM");
    tap("off");
    EXPECT_EQ(meter()->NumericType.getValue(), NumericTypeOff);
    tap("Spot Correlator\non");
    tap("off");
    tap("Cancel");
    EXPECT_TRUE(menuFrame->m_menuScreens.empty());
    EXPECT_EQ(presetFile(), stored);
    ASSERT_NE(meter(), nullptr);
    EXPECT_EQ(meter()->NumericType.getValue(), NumericTypePpm) << "the stored preset is loaded again";
    EXPECT_TRUE(meter()->SpotCorrelatorEnabled.value);
}

TEST_F(ProgramMeterMenuTest, TheKeysPageSwitchesAKeyAndBackReturnsWithNoFieldOpen)
{
    open();
    tap("Bar Orientation\nvertical");
    tap("Configure Keys");
    EXPECT_EQ(title(), "PPM Keys");
    EXPECT_EQ(activePage()->getHelpName().toStdString(), "ProgramMeterMenuButton");
    EXPECT_EQ(activePage()->getHelpFolder().toStdString(), "ProgramMeterMenu");
    EXPECT_TRUE(matchesTree("buttonsmenu"));
    const std::vector<ActionPtr> keys = meter()->getAllActions();
    ASSERT_FALSE(keys.empty());
    const std::string first = keys.front()->m_buttonEnabled.getLabel().toStdString();
    const bool before = keys.front()->m_buttonEnabled.value;
    tap(first + "\n" + (before ? "on" : "off"));
    tap(before ? "off" : "on");
    EXPECT_EQ(keys.front()->m_buttonEnabled.value, !before);
    EXPECT_NE(button(first + "\n" + (before ? "off" : "on")), nullptr) << "the page is rebuilt";
    tap("Back");
    EXPECT_EQ(title(), "PPM");
    EXPECT_EQ(activePage()->m_activeField, nullptr);
    EXPECT_TRUE(detail().empty()) << "no value list open";
    tap("Save");
    captureStdout([] { configManager.load(QStringLiteral("MIX")); });
    EXPECT_EQ(meter()->getAllActions().front()->m_buttonEnabled.value, !before);
}

TEST_F(ProgramMeterMenuTest, AStoredClassicDesignForcesTheSplitArrangementAndOffersNoClassic)
{
    meter()->BarDesign.setValue(BarDesignClassic);
    meter()->BarStyle.setValue(BarStylePpmBar);
    storePreset();
    open();
    EXPECT_EQ(meter()->BarStyle.getValue(), BarStyleTwoBlocksHorizontal);
    EXPECT_NE(button("Bar Arrangement\nPPM/Loud H-Split"), nullptr);
    tap("Bar Style\nsolid");
    EXPECT_EQ(detail(), (Texts{"solid", "segment"})) << "classic is never offered";
    EXPECT_EQ(meter()->BarDesign.getValue(), BarDesignClassic) << "unchanged until a choice";
    EXPECT_EQ(button("Spot Correlator\non"), nullptr) << "no spot correlator with the classic design";
}

// Another scale brings its own default integration time: every build of the
// page while the scale differs from the one it was opened with sets it, so a
// time chosen meanwhile lasts only until the next rebuild; back on the first
// scale, a chosen time stays. (This unit has no scale files: the scale
// list's choice is written as the list writes it, and every name stands for
// the built-in scale, whose default is 10 ms.)
TEST_F(ProgramMeterMenuTest, AScaleChangeResetsTheIntegrationTimeToTheNewScalesDefault)
{
    BarConfig *ppm = meter()->getPpmBarConfig();
    ppm->IntegrationTime.setValue(IntegrationTime1);
    storePreset();
    open();
    ppm = meter()->getPpmBarConfig();
    EXPECT_EQ(ppm->IntegrationTime.getValue(), IntegrationTime1) << "opening the page keeps the time";
    const auto rebuild = [this](bool spotOn) {
        tap(spotOn ? "Spot Correlator\non" : "Spot Correlator\noff");
        tap(spotOn ? "off" : "on");
    };
    ppm->Scale.setValue(QStringLiteral("qBritish2b"));
    rebuild(true);
    EXPECT_EQ(ppm->IntegrationTime.getValue(), IntegrationTime10) << "the new scale's default";
    tap("Integration Time\n10 ms");
    tap("1 ms");
    EXPECT_EQ(ppm->IntegrationTime.getValue(), IntegrationTime1);
    rebuild(false);
    EXPECT_EQ(ppm->IntegrationTime.getValue(), IntegrationTime10) << "again at the next build";
    ppm->Scale.setValue(QStringLiteral("Dig60"));
    tap("Integration Time\n10 ms");
    tap("1 ms");
    rebuild(true);
    EXPECT_EQ(ppm->IntegrationTime.getValue(), IntegrationTime1) << "the page's own scale keeps a chosen time";
}

TEST_F(ProgramMeterMenuTest, TheAdvancedPageOfADigitalMeter)
{
    open();
    tap("Advanced\nSettings");
    EXPECT_EQ(activePage()->getHelpName().toStdString(), "ProgramMeterAdvancedMenu");
    EXPECT_TRUE(matchesTree("programmeteradvancedmenu"));
    EXPECT_NE(button("DC Filter\noff"), nullptr);
    tap("Back");
    EXPECT_EQ(activePage()->getHelpName().toStdString(), "ProgramMeterMenu");
}

TEST_F(ProgramMeterMenuTest, Picture)
{
    open();
    tap("Peakhold\noff");
    EXPECT_TRUE(matchesPicture("programmetermenu"));
}

// The colour kinds of the PPM bars are named whole ("Background", not
// "Backgrou..."), and the kinds' column and the tracks beside it stay inside
// the detail area.
TEST_F(ProgramMeterMenuTest, TheColourKindsShowTheirWholeNames)
{
    open();
    tap("Colors");
    Widget *detail = activePage()->m_detailContent;
    const int detailRight = detail->getScreenX0() + detail->getWidth();
    const QFontMetrics metrics(menuFont());
    for (const char *kind : {"Background", "Peakhold", "Headroom", "Operation Range", "Normal"}) {
        MenuButton *kindButton = button(kind, detail);
        ASSERT_NE(kindButton, nullptr) << kind;
        EXPECT_EQ(MenuButton::fitLine(kind, kindButton->getWidth(), metrics).toStdString(), kind);
        EXPECT_LE(kindButton->getScreenX0() + kindButton->getWidth(), detailRight) << kind;
    }
    for (const char *track : {"L", "R", "on", "off"}) {
        MenuButton *trackButton = button(track, detail);
        ASSERT_NE(trackButton, nullptr) << track;
        EXPECT_GT(trackButton->getScreenX0(), button("Background", detail)->getScreenX0()) << track;
        EXPECT_LE(trackButton->getScreenX0() + trackButton->getWidth(), detailRight) << track;
    }
    EXPECT_TRUE(matchesPicture("programmetercolors"));
}

// Cancel reloads the preset, which deletes every instrument the pages and the
// open slider point to: a slider press queued behind Cancel in the same
// frame is withdrawn with its button and writes nothing (ASan).
TEST_F(ProgramMeterMenuTest, APressQueuedBehindCancelTouchesNoDeletedInstrument)
{
    open();
    tap("Operation Range\n0 dB");
    ASSERT_NE(slider(), nullptr);
    MenuButton *cancel = button("Cancel");
    MenuButton *left = button("<");
    ASSERT_TRUE(cancel && left);
    for (MenuButton *target : {cancel, left}) {
        const int x = target->getScreenX0() + target->getWidth() / 2;
        const int y = target->getScreenY0() + target->getHeight() / 2;
        m_bench.postMousePressed(x, y);
        m_bench.postMouseReleased(x, y);
    }
    runFrames(8);
    EXPECT_TRUE(menuFrame->m_menuScreens.empty());
    ASSERT_NE(meter(), nullptr);
    EXPECT_EQ(meter()->getPpmBarConfig()->OperationIndicatorArea.value, 0);
}

// A key the instrument keeps from the user gets neither field; the
// orientation then shares the row with the remaining keys. A stored link
// to a global key no keyboard defines shows "off" and stays stored.
TEST_F(ProgramMeterMenuTest, OnlyConfigurableKeysGetFieldsAndAStaleLinkStays)
{
    auto *keyboardGroup = addNonAudioGroup({"GlobalKeyboardInstrument"});
    (void)keyboardGroup;
    const std::vector<ActionPtr> keys = meter()->getAllActions();
    ASSERT_EQ(keys.size(), 3u);
    keys[0]->m_userAssignable = false;
    keys[1]->m_globalActionName.setValue(QStringLiteral("GONE"));
    m_bench.showNewMenu(true);
    menuFrame->showMenuWithMenuLock(meter()->createMenu(), false);
    runFrames(3);
    tap("Configure Keys");
    const std::string hidden = keys[0]->m_buttonEnabled.getLabel().toStdString();
    const std::string stale = keys[1]->m_buttonEnabled.getLabel().toStdString();
    for (const std::string &text : mainList())
        EXPECT_NE(text.rfind(hidden + "\n", 0), 0u) << text;
    // The key's switch (off by default), then its link field.
    std::vector<MenuButton *> fields;
    for (MenuButton *candidate : findWidgets<MenuButton>(activePage()->m_mainList))
        if (candidate->m_text.toStdString() == stale + "\noff")
            fields.push_back(candidate);
    ASSERT_EQ(fields.size(), 2u) << ::testing::PrintToString(mainList());
    EXPECT_EQ(keys[1]->m_globalActionName.getValue().toStdString(), "GONE");
    tapWidget(fields.back());
    EXPECT_EQ(detail(), (Texts{"off", "START", "STOP", "RESET"}));
    EXPECT_EQ(keys[1]->m_globalActionName.getValue().toStdString(), "GONE") << "stored until a choice";
    auto *orientation = button("Orientation\nvertical");
    ASSERT_NE(orientation, nullptr);
    EXPECT_EQ(orientation->parent(), fields.front()->parent()) << "no row of its own";
}

// The page's column has room for seven rows and two headings, on the
// 480 x 272 landscape screen and on the default unit's 272 x 480 portrait
// one: every field lies inside the menu window and clear of the detail
// column, whose editors would cover it, and "Configure Keys" is a key of the
// local toolbar, whole on the screen below the window. A digital meter with
// its spot correlator and an analogue VU meter with its lead.
TEST_F(ProgramMeterMenuTest, EveryFieldOfThePageLiesWholeOnTheScreen)
{
    AudioGroup *analogue = addAudioGroup("analog", "stereo", "EBU", {"ProgramMeterInstrument"});
    auto *vu = instrument<ProgramMeterInstrument>(analogue->name.getValue(), "ProgramMeterInstrument");
    ASSERT_NE(vu, nullptr);
    vu->getPpmBarConfig()->Scale.setValue(QStringLiteral("Vu"));
    struct Case
    {
        int width;
        int height;
        int rotation;
        ProgramMeterInstrument *meter;
        const char *lastField;
        const char *picture;
    };
    // The landscape picture of the digital meter is that of the first test.
    const Case cases[] = {{480, 272, 0, meter(), "Spot Correlator", nullptr},
                          {272, 480, 1, meter(), "Spot Correlator", "programmetermenu-portrait"},
                          {480, 272, 0, vu, "Lead", nullptr},
                          {272, 480, 1, vu, "Lead", nullptr}};
    for (const Case &c : cases) {
        const ScreenOfFrame screenOfFrame(m_bench, c.width, c.height, c.rotation);
        m_bench.showNewMenu(true);
        menuFrame->showMenuWithMenuLock(c.meter->createMenu(), false);
        runFrames(3);
        const std::string screen = std::to_string(c.width) + " x " + std::to_string(c.height) + ", "
            + (c.meter->isDigital() ? "digital" : "analogue");
        const QRect window = screenRect(menuFrame->m_menuWindow);
        const QRect detail = screenRect(activePage()->m_detailContent->parent());
        std::vector<std::string> labels;
        for (MenuButton *field : findWidgets<MenuButton>(activePage()->m_mainList)) {
            const std::string text = field->m_text.toStdString();
            labels.push_back(text.substr(0, text.find('\n')));
            EXPECT_TRUE(window.contains(screenRect(field))) << screen << ": " << text;
            EXPECT_FALSE(detail.intersects(screenRect(field))) << screen << ": " << text;
        }
        for (const char *label : {"Bar Orientation", "Numeric", c.lastField, "Scale", "Operation Range"})
            EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end()) << screen << ": " << label;
        MenuButton *keys = button("Configure Keys", menuFrame->m_localToolbar);
        EXPECT_NE(keys, nullptr) << screen;
        if (keys) {
            EXPECT_TRUE(screenRect(menuFrame).contains(screenRect(keys))) << screen;
            EXPECT_FALSE(window.intersects(screenRect(keys))) << screen;
        }
        if (c.picture) {
            EXPECT_TRUE(matchesReference(menuFramePicture(), menuPictureReference(c.picture)));
        }
    }
}
