// The menus of a unit set to German, with the translation file the build
// compiles: the key bar, the main menu, every system page and its help, the
// preset and group pages and every instrument menu ask the translator only
// for texts it has in German, and every German text stands whole on its
// button.
#include "germanlanguage.h"
#include "groupmenusfixture.h"
#include "instrumentmenufixture.h"
#include "instrumentmenupagecases.h"

#include "hardware/board/board.h"
#include "menu/adccorrectionmenu.h"
#include "menu/debuggpiomenu.h"
#include "menu/debugmenu.h"
#include "menu/directoryselectionmenu.h"
#include "menu/downmixweightingsmenu.h"
#include "menu/helpmenu.h"
#include "menu/infomenu.h"
#include "menu/loudnesschannelweightingsmenu.h"
#include "menu/loudnessdefaultmenu.h"
#include "menu/loudnesslabelmenu.h"
#include "menu/menulockmenu.h"
#include "menu/outputroutingmenu.h"
#include "menu/viewmenu.h"
#include "menubase/controlbar.h"
#include "menubase/labeledbutton.h"
#include "menu/mytextbrowser.h"
#include "menu/textbrowserwidget.h"

#include <functional>
#include <memory>
#include <utility>

namespace {

using GermanTexts = std::vector<std::string>;

// The texts of the control bar's keys below the root.
GermanTexts keyTexts(Widget *root)
{
    GermanTexts texts;
    for (Button *key : findWidgets<Button>(root))
        texts.push_back(key->m_text.toStdString());
    return texts;
}

// A fixture of the menu pages on a unit set to German. The menu frame is made
// again once the translator is in, as start-up makes it (the frame's Help key
// keeps the text it was made with).
template <class Fixture>
class InGerman : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        // The help browser opens its page at its first paint.
        this->m_bench.createBackBuffer(480, 272);
        this->m_bench.deleteMenuFrame();
        m_german = std::make_unique<GermanLanguage>(this->m_device->path("app"));
        this->m_bench.createMenuFrame();
        ASSERT_TRUE(m_german->loaded()) << "no " TEST_BINARY_DIR "/language/de/instruments.qm";
    }
    void TearDown() override
    {
        m_german.reset();
        Fixture::TearDown();
    }

    // The main menu from the German key bar's Menu key.
    void openGermanMainMenu()
    {
        this->showControlbar();
        this->tapText(this->m_host.m_screen, "Menü");
    }

    std::unique_ptr<GermanLanguage> m_german;
};

using GermanSystemPages = InGerman<SystemPagesFixture>;

} // namespace

TEST_F(GermanSystemPages, TheKeyBarAndTheMainMenuAreGerman)
{
    showControlbar();
    EXPECT_EQ(keyTexts(m_host.m_screen), (GermanTexts{"Instrument\nbearbeiten", "Voreinst.\nladen", "Menü", "Hilfe"}));
    EXPECT_TRUE(m_german->speaksGerman(m_host.m_screen, "key bar"));
    tapText(m_host.m_screen, "Menü");
    EXPECT_EQ(title(), "Hauptmenü");
    EXPECT_EQ(mainList(), (GermanTexts{"System", "Voreinstellungen", "Info"}));
    EXPECT_EQ(mainButtons(), (GermanTexts{"Speichern", "Zurück", "Abbrechen", "Hilfe"}));
    EXPECT_TRUE(m_german->speaksGerman(menuFrame, "main menu"));
    EXPECT_TRUE(matchesReference(menuFramePicture(), menuPictureReference("mainmenu-de")));
}

TEST_F(GermanSystemPages, EverySystemPageAndItsHelpAreGerman)
{
    openGermanMainMenu();
    tap("System");
    EXPECT_EQ(title(), "System");
    EXPECT_EQ(localToolbar(), (GermanTexts{"Allgemein", "Audio", "Abhören", "Netzwerk", "Spezial"}));
    for (const char *page : {"Audio", "Abhören", "Netzwerk", "Spezial", "Allgemein"}) {
        tap(page);
        EXPECT_TRUE(m_german->speaksGerman(menuFrame, page));
    }
    // The language is chosen by its own name.
    std::string language;
    for (LabeledButton *row : findWidgets<LabeledButton>(menuFrame))
        if (row->m_text == QStringLiteral("Sprache"))
            language = row->m_button->m_text.toStdString();
    EXPECT_EQ(language, "deutsch");
    EXPECT_TRUE(matchesReference(menuFramePicture(), menuPictureReference("systemmenu-de")));

    for (const char *page : {"Zusatzinfos", "Menüsperre"}) {
        tap("Allgemein");
        tap(page);
        EXPECT_TRUE(m_german->speaksGerman(menuFrame, page));
        tap("Zurück");
    }

    // The page's help, from the German help pages, umlauts and all.
    tap("Hilfe");
    EXPECT_EQ(title(), "Hilfe");
    runFrames(3);
    const auto browsers = findWidgets<TextBrowserWidget>(menuFrame);
    ASSERT_EQ(browsers.size(), 1u);
    ASSERT_NE(browsers.front()->m_browser, nullptr);
    const std::string text = browsers.front()->m_browser->toPlainText().toStdString();
    EXPECT_NE(text.find("Allgemeine Einstellungen des Geräts."), std::string::npos) << text;
    EXPECT_NE(text.find("Sprache der Menüs und der Hilfe"), std::string::npos) << text;
    EXPECT_TRUE(m_german->speaksGerman(menuFrame, "help"));
    EXPECT_TRUE(matchesReference(menuFramePicture(), menuPictureReference("help-de")));
}

// A stick's file the unit does not take says why in German: one whose name
// holds a control character, named by its code, and one whose name is no
// UTF-8, listed read as Latin-1, imported or loaded where it lies.
TEST_F(GermanSystemPages, TheSticksRefusedNamesSayWhyInGerman)
{
    m_device->storePreset("ALPHA");
    const QByteArray preset = m_device->read("configfs/kv5h/preset/ALPHA.XML");
    m_device->mountStick();
    m_device->writeStick("zav/kv5h/preset/caf\xe9.xml", preset);
    m_device->writeStick("zav/kv5h/preset/tab\tkey.xml", preset);
    const struct
    {
        const char *list; // the main menu's entry, then the toolbar's key
        const char *listed;
        const char *reason;
    } refusals[] = {
        {"Voreinst. importieren", "CAF\xc3\x89",
         "Der Name der Datei CAF\xc3\x89 auf dem USB-Stick ist kein UTF-8-Text (er wird hier als Latin-1 gelesen "
         "angezeigt), daher kann das Ger\xc3\xa4t die Datei nicht \xc3\xb6" "ffnen; geben Sie der Datei auf dem "
         "USB-Stick einen anderen Namen"},
        {"Voreinst. importieren", "TAB\tKEY",
         "TAB\tKEY enth\xc3\xa4lt U+0009, ein unsichtbares Zeichen, das ein Voreinstellungsname nicht enthalten kann; "
         "geben Sie der Datei auf dem USB-Stick einen anderen Namen"},
        {"Extern", "CAF\xc3\x89",
         "Der Name der Datei CAF\xc3\x89 ist kein UTF-8-Text (er wird hier als Latin-1 gelesen angezeigt), daher kann "
         "das Ger\xc3\xa4t die Datei nicht \xc3\xb6" "ffnen; geben Sie der Datei einen anderen Namen"},
    };
    for (const auto &r : refusals) {
        SCOPED_TRACE(r.reason);
        openGermanMainMenu();
        if (std::string(r.list) == "Extern")
            tap("Voreinstellungen");
        tap(r.list);
        tap(r.listed);
        const std::string shown = dumpWidgetTree(menuFrame->m_menuWindow);
        EXPECT_NE(shown.find(r.reason), std::string::npos) << shown;
        EXPECT_TRUE(m_german->speaksGerman(menuFrame, r.listed));
        tap("Zur\xc3\xbc" "ck");
        tap("Abbrechen");
    }
    EXPECT_EQ(m_device->internalPresetFiles(), QStringList{"ALPHA.XML"});
}

namespace {

using GermanGroupPages = InGerman<GroupMenusFixture>;

} // namespace

// A new preset with an EBU R128 stereo group built by touches, through every
// page the way leads past.
TEST_F(GermanGroupPages, ThePresetAndGroupPagesAreGerman)
{
    openGermanMainMenu();
    tap("Voreinstellungen");
    EXPECT_TRUE(m_german->speaksGerman(menuFrame, "preset list"));
    tap("Neu");
    EXPECT_TRUE(m_german->speaksGerman(menuFrame, "preset editor"));
    tap("Neu\nAudio");
    EXPECT_EQ(title(), "Audiogruppe");
    EXPECT_TRUE(m_german->speaksGerman(menuFrame, "audio group, domains"));
    tapStartingWith("AES", activePage()->m_detailContent);
    EXPECT_TRUE(m_german->speaksGerman(menuFrame, "audio group, modes"));
    EXPECT_NE(button("undefiniert", activePage()->m_mainList), nullptr) << "the Mode row, before a mode is chosen";
    tap("Stereo");
    EXPECT_EQ(title(), "Lautheit wählen");
    EXPECT_TRUE(m_german->speaksGerman(menuFrame, "loudness standards"));
    tap("EBU R128");
    EXPECT_EQ(title(), "Audiogruppe");
    EXPECT_TRUE(m_german->speaksGerman(menuFrame, "audio group, instruments to add"));
    tap("PPM");
    tapRow("Routing");
    EXPECT_TRUE(m_german->speaksGerman(menuFrame, "routing"));
    tap("Zurück");
    tapRow("Lautheit");
    EXPECT_TRUE(m_german->speaksGerman(menuFrame, "loudness"));
    tapRow("Zeit & Gate");
    EXPECT_TRUE(m_german->speaksGerman(menuFrame, "time and gate"));
    tap("Zurück");
    tap("Zurück");
    tap("Instrument\nbearbeiten");
    tap("PPM");
    EXPECT_TRUE(m_german->speaksGerman(menuFrame, "programme meter"));
}

// The pages the walk above does not pass: the loudness standard's weighting,
// label and default pages, the downmix, the view editor, the service pages,
// the output routing, the folder choice and the lock's keypad.
TEST_F(GermanGroupPages, TheOtherPagesAreGerman)
{
    storeAudioGroupPreset(QStringLiteral("MIX"), QStringLiteral("digital"), QStringLiteral("5.1"),
                          QStringLiteral("Custom"));
    configManager.load(QStringLiteral("MIX"));
    AudioGroup *group = audioGroup();
    ASSERT_NE(group, nullptr);
    Board *analogue = nullptr;
    for (int i = 0; Board *board = boardControllerInstance.getBoard(i); ++i)
        if (board->getAnalogInputCount() > 0 && !analogue)
            analogue = board;
    ASSERT_NE(analogue, nullptr);
    const std::pair<const char *, std::function<MenuScreen *()>> pages[] = {
        {"channel weighting", [group] { return new LoudnessChannelWeightingsMenu(group); }},
        {"downmix weighting", [group] { return new DownmixWeightingsMenu(group); }},
        {"loudness default", [group] { return new LoudnessDefaultMenu(group); }},
        {"loudness labels", [group] { return new LoudnessLabelMenu(group); }},
        {"view editor", [] { return new ViewMenu; }},
        {"info", [] { return new InfoMenu; }},
        {"debug", [] { return new DebugMenu(&boardControllerInstance); }},
        {"gpio", [] { return new DebugGpioMenu(cycloneInstance); }},
        {"adc correction", [analogue] { return new AdcCorrectionMenu(analogue, cycloneInstance); }},
        {"output routing", [] { return new OutputRoutingMenu(&boardControllerInstance); }},
        {"directory selection", [] { return new DirectorySelectionMenu; }},
        {"menu lock", [] { return new MenuLockMenu; }},
    };
    showControlbar();
    m_bench.showNewMenu(true);
    for (const auto &[name, make] : pages) {
        menuFrame->showMenuWithMenuLock(make(), false);
        runFrames(3);
        EXPECT_TRUE(m_german->speaksGerman(menuFrame, name));
    }
}

namespace {

class GermanInstrumentMenus : public InGerman<InstrumentMenuFixture>, public ::testing::WithParamInterface<PageCase>
{
protected:
    void SetUp() override
    {
        InGerman<InstrumentMenuFixture>::SetUp();
        // The time-code reader is a class of the debug mode.
        globalConfig.AppDebug.value = true;
    }
    void TearDown() override
    {
        InGerman<InstrumentMenuFixture>::TearDown();
        globalConfig.AppDebug.value = false;
    }
};

} // namespace

// Each instrument's page and, where the instrument has keys, the page that
// places them; the instrument's keys on the measuring screen's bar.
TEST_P(GermanInstrumentMenus, ThePageAndTheKeysAreGerman)
{
    const PageCase &page = GetParam();
    InstrumentGroup *group = addGroup(page.domain, page.mode, page.standard,
                                      page.make ? QStringList() : QStringList{page.className});
    std::unique_ptr<Instrument> made;
    Instrument *instrument = nullptr;
    if (page.make) {
        made.reset(page.make(group));
        instrument = made.get();
        showControlbar();
        m_bench.showNewMenu(true);
        menuFrame->showMenuWithMenuLock(made->createMenu(), false);
        runFrames(3);
    } else {
        storePreset();
        // The German key bar's "Edit\nInstrument"; the preset's reload
        // makes the group anew.
        const QString groupName = group->name.getValue();
        m_host.m_focusGroup = groupName;
        m_host.m_focusClass = page.className;
        showControlbar();
        tapText(m_host.m_screen, "Instrument\nbearbeiten");
        instrument = this->instrument(groupName, page.className);
    }
    ASSERT_NE(activePage(), nullptr);
    ASSERT_NE(instrument, nullptr);
    EXPECT_TRUE(m_german->speaksGerman(menuFrame, page.name));
    MenuButton *keys = field("Tasten");
    if (!keys)
        keys = button("Tasten\neinrichten");
    if (keys) {
        tapWidget(keys);
        EXPECT_EQ(title(), instrument->getLabel().toStdString() + " Tasten");
        EXPECT_TRUE(m_german->speaksGerman(menuFrame, std::string(page.name) + ", keys"));
    }

    // The instrument's own keys, as the control bar shows them; a bar of
    // its own, since the menu took the measuring screen down.
    const std::unique_ptr<Controlbar> bar(new Controlbar(0, 212, 480, 60, nullptr));
    bar->resetActions();
    for (const ActionPtr &action : instrument->getCurrentControlbarActions())
        bar->m_actions.push_back(action);
    bar->update();
    EXPECT_TRUE(m_german->speaksGerman(bar.get(), std::string(page.name) + ", key bar"));
}

INSTANTIATE_TEST_SUITE_P(EachMenu, GermanInstrumentMenus, ::testing::ValuesIn(instrumentMenuPageCases),
                         pageCaseName);
