#include "systempagesfixture.h"

#include "support/sentpreset.h"

#include "menu/presetmenu.h"
#include "menu/presetsmenu.h"
#include "menubase/key.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

using Texts = std::vector<std::string>;

class PresetPages : public SystemPagesFixture
{
protected:
    void openPresetManagement()
    {
        openMainMenu();
        tap("Preset Management");
    }

    // A preset sent to the unit's web server under `fileName`.
    PresetStore::Result send(const char *fileName, const QByteArray &bytes)
    {
        return sentPreset(configManager, m_device->qpath("home"), QString::fromUtf8(fileName), bytes);
    }
};

} // namespace

void SystemPagesFixture::type(const std::string &text)
{
    for (char c : text) {
        const QString label = c == '\b' ? QStringLiteral("<-") : QString(QChar::fromLatin1(c));
        Key *target = nullptr;
        for (Key *key : findWidgets<Key>(activePage()->m_detailContent)) {
            if (key->m_label == label)
                target = key;
        }
        ASSERT_NE(target, nullptr) << "no key " << c;
        tapWidget(target);
    }
}

TEST_F(PresetPages, ANewPresetIsNamedOnTheKeyboardAndSavedUnderThatName)
{
    openPresetManagement();
    EXPECT_EQ(title(), "Internal Presets");
    EXPECT_EQ(localToolbar(), (Texts{"New", "Edit", "Duplicate", "Delete"}));
    EXPECT_EQ(content(), (Texts{"DEFAULT"}));
    tap("New");
    EXPECT_EQ(title(), "Preset");
    EXPECT_EQ(localToolbar(), (Texts{"New\nAudio", "New\nNon Audio"}));
    EXPECT_NE(dumpWidgetTree(activePage()->m_mainList).find("no group defined"), std::string::npos);
    tap("P-01");
    type("\b\b\b\bMIX 1");
    EXPECT_EQ(configManager.getPresetName(), "MIX 1");
    tap("Save");
    EXPECT_EQ(m_device->internalPresetFiles(), QStringList{"MIX 1.XML"});
    EXPECT_EQ(m_host.m_log.back(), "screen") << "Save closes the menu";
}

TEST_F(PresetPages, TheNameOfAnotherStoredPresetHidesBackAndSaveUntilCorrected)
{
    m_device->storePreset("ALPHA");
    openPresetManagement();
    tap("New");
    tap("P-01");
    type("\b\b\b\bALPHA");
    EXPECT_EQ(localToolbar(), (Texts{"Invalid or existing preset name!"}));
    EXPECT_EQ(mainButtons(), (Texts{"Cancel", "Help"}));
    type("2");
    EXPECT_EQ(localToolbar(), (Texts{"New\nAudio", "New\nNon Audio"}));
    EXPECT_EQ(mainButtons(), (Texts{"Save", "Back", "Cancel", "Help"}));
}

// A keyboard on the unit's USB port types what the on-screen one cannot: a
// letter without a Latin-1 capital stays as typed. The name test and the
// file saved agree on it: STRA\u00dfE is another preset than STRASSE, which
// stays as it was.
TEST_F(PresetPages, ALetterWithoutALatin1CapitalIsSavedAsTyped)
{
    m_device->storePreset("STRASSE");
    const QByteArray other = m_device->read("configfs/kv5h/preset/STRASSE.XML");
    openPresetManagement();
    tap("New");
    tap("P-01");
    type("\b\b\b\bSTRA");
    menuFrame->keyPressed(Qt::Key_ssharp);
    runFrames(6);
    type("E");
    EXPECT_EQ(configManager.getPresetName(), QString::fromUtf8("STRA\xc3\x9f" "E"));
    EXPECT_EQ(localToolbar(), (Texts{"New\nAudio", "New\nNon Audio"}));
    tap("Save");
    EXPECT_EQ(m_device->internalPresetFiles(), (QStringList{"STRASSE.XML", "STRA\xc3\x9f" "E.XML"}));
    EXPECT_EQ(m_device->read("configfs/kv5h/preset/STRASSE.XML"), other);
}

// Names that reach the preset manager from outside the keyboard (a remote
// client, a stored setting) are held to the same test before any file is
// written under them.
TEST_F(PresetPages, ANameThatCannotBeAFileNameIsNeverValid)
{
    m_device->storePreset("ALPHA");
    configManager.load(QStringLiteral("ALPHA"));
    const struct
    {
        const char *name;
        bool valid;
    } cases[] = {{"ALPHA", true}, {"BETA", true},     {"", false},      {"DEFAULT", false}, {"default", false},
                 {"A/B", false},  {"..", false},      {"A\tB", false},  {"A\x01", false}};
    for (const auto &c : cases) {
        configManager.presetNameAttribute()->setValue(QString::fromLatin1(c.name));
        EXPECT_EQ(PresetMenu::isPageValidImpl(), c.valid) << c.name;
    }
    QString withNul = QStringLiteral("A");
    withNul += QChar(0);
    configManager.presetNameAttribute()->setValue(withNul);
    EXPECT_FALSE(PresetMenu::isPageValidImpl());
    EXPECT_FALSE(configManager.save());
    EXPECT_EQ(m_device->internalPresetFiles(), QStringList{"ALPHA.XML"});
}

TEST_F(PresetPages, DuplicatingWritesACopyUnderTheNextFreeNameAndKeepsTheOriginal)
{
    m_device->storePreset("ALPHA");
    const QByteArray original = m_device->read("configfs/kv5h/preset/ALPHA.XML");
    openPresetManagement();
    tap("Duplicate");
    tap("ALPHA");
    EXPECT_EQ(m_device->internalPresetFiles(), (QStringList{"ALPHA.XML", "P-01.XML"}));
    EXPECT_EQ(m_device->read("configfs/kv5h/preset/ALPHA.XML"), original);
    EXPECT_EQ(configManager.getPresetName(), "P-01");
    EXPECT_EQ(content(), (Texts{"ALPHA", "P-01"}));
    EXPECT_EQ(button("Edit")->m_selected, true) << "back to editing";
}

TEST_F(PresetPages, DeletingAsksFirstAndNoKeepsThePreset)
{
    m_device->storePreset("ALPHA");
    openPresetManagement();
    tap("Delete");
    tap("ALPHA");
    EXPECT_NE(dumpWidgetTree(menuFrame->m_menuWindow).find("Delete preset?"), std::string::npos);
    tap("No");
    EXPECT_EQ(title(), "Internal Presets");
    EXPECT_EQ(m_device->internalPresetFiles(), QStringList{"ALPHA.XML"});
    tap("Delete");
    tap("ALPHA");
    tap("Yes");
    EXPECT_TRUE(m_device->internalPresetFiles().isEmpty());
    EXPECT_EQ(content(), (Texts{"DEFAULT"}));
    // The built-in preset is neither deleted nor edited.
    tap("Delete");
    tap("DEFAULT");
    EXPECT_EQ(title(), "Internal Presets");
}

// A preset deleted on the unit, or replaced there by a stick's import,
// leaves the names it was sent under no claim: a later preset of its name
// is a new one, and the long name that stores it replaces it from then on,
// though the first name's file, kept in "/home", holds the same bytes; the
// first name replaces nothing.
TEST_F(PresetPages, APresetDeletedOrImportedOverLeavesItsSentNamesNoClaim)
{
    m_device->storePreset("SOURCE");
    m_device->mountStick();
    // Presets told apart by the blank lines after them.
    const QByteArray source = m_device->read("configfs/kv5h/preset/SOURCE.XML");
    const auto preset = [&source](int n) { return source + QByteArray(n, '\n'); };
    const std::string stored = "configfs/kv5h/preset/DELTESTPRESET__.XML";
    const struct
    {
        const char *what;
        std::function<void()> act;
    } ways[] = {
        {"deleted in Preset Management",
         [&] {
             openPresetManagement();
             tap("Delete");
             tap("DELTESTPRESET__");
             tap("Yes");
             EXPECT_EQ(m_device->internalPresetFiles(), QStringList{"SOURCE.XML"});
             tap("Save");
         }},
        {"imported over from the stick, holding the bytes sent",
         [&] {
             m_device->writeStick("zav/kv5h/preset/DELTESTPRESET__.XML", preset(1));
             openMainMenu();
             tap("Import Preset");
             tap("DELTESTPRESET__");
             tap("Yes");
             EXPECT_NE(dumpWidgetTree(menuFrame->m_menuWindow).find("Import successful"), std::string::npos);
             tap("Back");
             tap("Back");
             tap("Cancel");
         }},
    };
    const struct
    {
        const char *sent;
        int preset;
        PresetStore::Outcome outcome;
        int kept; // the preset the folder then holds
    } steps[] = {
        {"DELTESTPRESET__BB.xml", 1, PresetStore::Outcome::Taken, 1},
        {"DELTESTPRESET__BB.xml", 2, PresetStore::Outcome::Taken, 2},
        {"DELTESTPRESET__AA.xml", 3, PresetStore::Outcome::Refused, 2},
        {"DELTESTPRESET__AA.xml", 2, PresetStore::Outcome::Unchanged, 2},
        {"DELTESTPRESET__BB.xml", 4, PresetStore::Outcome::Taken, 4},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.what);
        std::filesystem::remove_all(m_device->path("home"));
        std::filesystem::create_directories(m_device->path("home"));
        std::filesystem::remove(m_device->path(stored));
        ASSERT_EQ(send("DELTESTPRESET__AA.xml", preset(1)).outcome(), PresetStore::Outcome::Taken);
        way.act();
        EXPECT_EQ(m_device->read("home/DELTESTPRESET__AA.xml"), preset(1)) << "the sent file stays in /home";
        for (const auto &step : steps) {
            SCOPED_TRACE(std::string(step.sent) + " with preset " + std::to_string(step.preset));
            const PresetStore::Result result = send(step.sent, preset(step.preset));
            EXPECT_EQ(result.outcome(), step.outcome) << result.problem().text().toStdString();
            EXPECT_EQ(m_device->read(stored).toStdString(), preset(step.kept).toStdString());
        }
        EXPECT_EQ(m_device->read("home/DELTESTPRESET__AA.xml").toStdString(), preset(1).toStdString());
        EXPECT_EQ(m_device->read("home/DELTESTPRESET__BB.xml").toStdString(), preset(4).toStdString());
    }
}

TEST_F(PresetPages, ExportAndImportCopyThroughTheStickAndAskBeforeOverwriting)
{
    m_device->storePreset("ALPHA");
    m_device->mountStick();
    openMainMenu();
    EXPECT_EQ(detail(), (Texts{"Export Preset", "Import Preset", "Export System Preset"}));
    tap("Export Preset");
    EXPECT_EQ(title(), "Export Preset");
    tap("ALPHA");
    EXPECT_NE(dumpWidgetTree(menuFrame->m_menuWindow).find("Export successful"), std::string::npos);
    const QByteArray exported = m_device->read("stick/zav/kv5h/preset/ALPHA.XML");
    EXPECT_EQ(exported, m_device->read("configfs/kv5h/preset/ALPHA.XML"));
    tap("Back");
    tap("ALPHA");
    EXPECT_NE(dumpWidgetTree(menuFrame->m_menuWindow).find("Overwrite preset?"), std::string::npos);
    tap("No");
    tap("Back");

    // A preset from another unit, and a file that is no preset.
    m_device->writeStick("zav/kv5h/preset/BETA.XML", exported);
    m_device->writeStick("zav/kv5h/preset/BROKEN.XML", "<nothing/>");
    tap("Import Preset");
    EXPECT_EQ(content(), (Texts{"ALPHA", "BETA", "BROKEN"}));
    tap("BROKEN");
    EXPECT_NE(dumpWidgetTree(menuFrame->m_menuWindow).find("Incompatible or invalid preset"), std::string::npos);
    tap("Back");
    tap("BETA");
    EXPECT_NE(dumpWidgetTree(menuFrame->m_menuWindow).find("Import successful"), std::string::npos);
    EXPECT_EQ(m_device->internalPresetFiles(), (QStringList{"ALPHA.XML", "BETA.XML"}));
    EXPECT_NE(m_device->commands().find("sync"), std::string::npos);
}

// A stick's preset file, its name and ending in any case, is listed under
// the upper-case name and imported from that very file, which takes the
// name NAME.XML on the stick; a file written in another case again is the
// one an export replaces, no second one beside it.
TEST_F(PresetPages, AStickFileInAnyCaseIsImportedAndExportedOverItself)
{
    m_device->storePreset("ALPHA");
    const QByteArray preset = m_device->read("configfs/kv5h/preset/ALPHA.XML");
    m_device->mountStick();
    const QDir stick(m_device->qpath("stick/zav/kv5h/preset"));
    openMainMenu();
    for (const char *file : {"STICKRADAR.xml", "StickRadar.Xml", "stickradar.XML"}) {
        SCOPED_TRACE(file);
        QDir(stick).removeRecursively();
        QFile::remove(m_device->qpath("configfs/kv5h/preset/STICKRADAR.XML"));
        m_device->writeStick(std::string("zav/kv5h/preset/") + file, preset);
        tap("Import Preset");
        EXPECT_EQ(content(), (Texts{"STICKRADAR"}));
        tap("STICKRADAR");
        EXPECT_NE(dumpWidgetTree(menuFrame->m_menuWindow).find("Import successful"), std::string::npos)
            << dumpWidgetTree(menuFrame->m_menuWindow);
        EXPECT_EQ(m_device->read("configfs/kv5h/preset/STICKRADAR.XML").toStdString(), preset.toStdString());
        EXPECT_EQ(stick.entryList(QDir::Files).join(QLatin1Char('|')).toStdString(), "STICKRADAR.XML");
        tap("Back");
        tap("Back");

        QDir(stick).removeRecursively();
        m_device->writeStick(std::string("zav/kv5h/preset/") + file, "changed on the stick");
        tap("Export Preset");
        tap("STICKRADAR");
        tap("Yes");
        EXPECT_NE(dumpWidgetTree(menuFrame->m_menuWindow).find("Export successful"), std::string::npos);
        EXPECT_EQ(stick.entryList(QDir::Files).join(QLatin1Char('|')).toStdString(), file);
        EXPECT_EQ(m_device->read(std::string("stick/zav/kv5h/preset/") + file).toStdString(), preset.toStdString());
        tap("Back");
        tap("Back");
    }
}

// The lying screen's list has four columns of eight rows: it takes the
// most columns that show every name whole, down to the fewest its names
// need; where even those cut a name, the name stands in two lines, broken
// after a "_", "-" or space where both lines fit.
TEST_F(PresetPages, APresetListShowsNamesWholeInTheFewestColumnsOrBrokenAfterASeparator)
{
    const QStringList eight = {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"};
    struct Case
    {
        const char *name;
        QStringList presets;
        Texts shown;
    };
    // Names as long as a stick's file may give them, beyond the keyboard's
    // fifteen letters.
    const Case cases[] = {
        {"whole only in one column", {"A1", "MWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMW"},
         {"A1", "MWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMW"}},
        {"broken after _", eight + QStringList{"MWMWMWMWMWMWMWMW_MWMWMWMWMWMWMWM"},
         {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "MWMWMWMWMWMWMWMW_\nMWMWMWMWMWMWMWM"}},
        {"broken after -", eight + QStringList{"MWMWMWMWMWMW-MWMWMWMWMWMWMWMWMWM"},
         {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "MWMWMWMWMWMW-\nMWMWMWMWMWMWMWMWMWM"}},
        {"broken after a space", eight + QStringList{"MWMWMWMWMWMWMWMWMWM MWMWMWMWMWMW"},
         {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "MWMWMWMWMWMWMWMWMWM \nMWMWMWMWMWMW"}},
    };
    const QString folder = m_device->qpath("configfs/kv5h/preset/");
    openPresetManagement();
    for (const Case &c : cases) {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (const QString &name : c.presets) {
            QFile file(folder + name + QStringLiteral(".XML"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("<Config/>");
        }
        tap("Edit");
        EXPECT_EQ(content(), c.shown) << c.name;
    }
}

TEST_F(PresetPages, AFailedCopyIsReportedAndNotShownAsSuccess)
{
    m_device->storePreset("ALPHA");
    m_device->mountStick();
    // The stick's preset folder cannot be made: a file stands in its way.
    m_device->writeStick("zav/kv5h", "a file");
    openMainMenu();
    tap("Export Preset");
    tap("ALPHA");
    const std::string shown = dumpWidgetTree(menuFrame->m_menuWindow);
    EXPECT_EQ(shown.find("Export successful"), std::string::npos);
    EXPECT_NE(shown.find("Export failed"), std::string::npos);
}

TEST_F(PresetPages, LoadingFromTheControlBarLoadsTheChosenPresetAndClosesTheMenu)
{
    m_device->storePreset("ALPHA");
    m_device->storePreset("BETA");
    showControlbar();
    tapText(m_host.m_screen, "Load\nPreset");
    EXPECT_EQ(localToolbar(), Texts{});
    EXPECT_EQ(mainButtons(), (Texts{"Cancel", "Help"})) << "no Back, no Save while loading";
    tap("BETA");
    EXPECT_EQ(configManager.getPresetName(), "BETA");
    EXPECT_EQ(configManager.loadedPresetName(), "BETA");
    EXPECT_EQ(m_host.m_log.back(), "screen");
}

TEST_F(PresetPages, BackFromAChangedPresetAsksAndOnlyYesWrites)
{
    openPresetManagement();
    tap("New");
    tap("Back");
    EXPECT_NE(dumpWidgetTree(menuFrame->m_menuWindow).find("Save preset?"), std::string::npos);
    tap("No");
    EXPECT_EQ(title(), "Internal Presets");
    EXPECT_TRUE(m_device->internalPresetFiles().isEmpty());
    tap("New");
    tap("Back");
    tap("Yes");
    EXPECT_EQ(title(), "Internal Presets");
    EXPECT_EQ(m_device->internalPresetFiles(), QStringList{"P-01.XML"});
}

TEST_F(PresetPages, TheFolderChooserListsThePresetFoldersAndSwitchesToOne)
{
    globalConfig.AppDebug.setValue(true);
    m_device->storePreset("ALPHA");
    std::filesystem::create_directories(m_device->path("configfs/kv5h/archive"));
    openPresetManagement();
    tap("Directory");
    EXPECT_EQ(title(), "Directory Selection Menu");
    EXPECT_EQ(dumpWidgetTree(menuFrame->m_menuWindow->m_content),
              "Group 6,15 456x194\n"
              "  Subtitle 6,6 444x11 \"Select Directory\"\n"
              "  Group 6,21 444x167\n"
              "    Group 6,6 105x155\n"
              "      LabeledButton 0,0 95x19 \"1\"\n"
              "        ExpandingSpacer 1,1 38x17\n"
              "        MenuButton 43,1 51x17 \"archive\"\n"
              "      LabeledButton 0,23 95x19 \"2\"\n"
              "        ExpandingSpacer 1,1 38x17\n"
              "        MenuButton 43,1 51x17 selected \"preset\"\n"
              "      ExpandingSpacer 0,46 95x109\n"
              "    Group 115,6 105x155\n"
              "      ExpandingSpacer 10,0 85x155\n"
              "    Group 224,6 105x155\n"
              "      ExpandingSpacer 10,0 85x155\n"
              "    Group 333,6 105x155\n"
              "      ExpandingSpacer 10,0 95x155\n");
    tap("archive");
    EXPECT_EQ(globalConfig.PresetPathEnding.getValue(), "archive");
    EXPECT_EQ(title(), "Internal Presets");
    EXPECT_EQ(content(), (Texts{"DEFAULT"})) << "the other folder holds no preset";
}

// A stick's file that the unit cannot keep under its name is listed,
// refused saying why, and left as it is: the built-in preset's name, and on
// an unnumbered unit a factory preset's name in any case (the unit reads
// those from the files shipped with it, never from the preset folder). A
// name that merely holds a factory preset's is a preset of its own.
TEST_F(PresetPages, AStickPresetNamedDefaultAFactoryPresetOrLeavingTheFolderIsRefused)
{
    globalConfig.AppSerialNumber.setValue(QStringLiteral("999"));
    m_device->storePreset("ALPHA");
    const QByteArray preset = m_device->read("configfs/kv5h/preset/ALPHA.XML");
    m_device->mountStick();
    m_device->writeStick("zav/kv5h/preset/DEFAULT.XML", "<GlobalConfig/>");
    m_device->writeStick("zav/kv5h/preset/0_analog_to_spdif.xml", preset);
    m_device->writeStick("zav/kv5h/preset/0_AUXIN_TO_AES.XML", preset);
    m_device->writeStick("zav/kv5h/preset/X0_ANALOG_TO_SPDIF.XML", preset);
    const struct
    {
        const char *name;
        const char *reason;
    } refused[] = {
        {"0_ANALOG_TO_SPDIF", "0_ANALOG_TO_SPDIF is a factory preset of this unit; give the file on the USB stick "
                              "another name"},
        {"0_AUXIN_TO_AES", "0_AUXIN_TO_AES is a factory preset of this unit; give the file on the USB stick another "
                           "name"},
        {"DEFAULT", "Invalid preset name"},
    };
    openMainMenu();
    tap("Import Preset");
    EXPECT_EQ(content(), (Texts{"0_ANALOG_TO_SPDIF", "0_AUXIN_TO_AES", "DEFAULT", "X0_ANALOG_TO_SPDIF"}));
    for (const auto &r : refused) {
        tap(r.name);
        EXPECT_NE(dumpWidgetTree(menuFrame->m_menuWindow).find(r.reason), std::string::npos) << r.name;
        tap("Back");
    }
    const auto files = [](const QStringList &names) { return names.join(QLatin1Char('|')).toStdString(); };
    EXPECT_EQ(files(m_device->internalPresetFiles()), "ALPHA.XML");
    EXPECT_EQ(files(QDir(m_device->qpath("stick/zav/kv5h/preset")).entryList(QDir::Files, QDir::Name)),
              "0_AUXIN_TO_AES.XML|0_analog_to_spdif.xml|DEFAULT.XML|X0_ANALOG_TO_SPDIF.XML");
    tap("X0_ANALOG_TO_SPDIF");
    EXPECT_NE(dumpWidgetTree(menuFrame->m_menuWindow).find("Import successful"), std::string::npos);
    EXPECT_EQ(files(m_device->internalPresetFiles()), "ALPHA.XML|X0_ANALOG_TO_SPDIF.XML");
    tap("Back");
    // A name that would leave the folder is refused before any path is built.
    auto *page = static_cast<PresetsMenu *>(activePage());
    page->m_presetNames = QStringList{QStringLiteral("../X")};
    page->onPreset(0);
    runFrames(3);
    EXPECT_NE(dumpWidgetTree(menuFrame->m_menuWindow).find("Invalid preset name"), std::string::npos);
    EXPECT_EQ(files(m_device->internalPresetFiles()), "ALPHA.XML|X0_ANALOG_TO_SPDIF.XML");
}

// A stick's file name is judged as a sent one is: composed first (the
// decomposed file is ÉCLAIR), and refused on a message page, nothing
// copied, for a character beyond Latin-1 (even one whose capital is a
// Latin-1 letter: "ı" never becomes "I") or one that cannot be seen, a
// control character too, named by its code. A name whose bytes are no
// UTF-8 (a stick written under Latin-1) is listed read as Latin-1 and
// refused saying so: no path opens its file. A file whose name opens
// stands for it where both read the same (ÜBER), and is the one imported.
// The file stays listed and on the stick. A stick's name keeps its length:
// 24 characters are imported whole. Loaded where it lies, a name the
// settings cannot hold, or one that is no UTF-8, is refused too, and never
// reaches them.
TEST_F(PresetPages, AStickFileWhoseNameTheUnitCannotKeepIsRefusedNamingTheCharacter)
{
    m_device->storePreset("ALPHA");
    const QByteArray preset = m_device->read("configfs/kv5h/preset/ALPHA.XML");
    m_device->mountStick();
    const struct
    {
        const char *file;
        const char *listed;
        const char *reason; // empty: imported as `kept`
        const char *kept;
    } files[] = {
        {"smile\xf0\x9f\x98\x80.xml", "SMILE\xf0\x9f\x98\x80",
         "SMILE\xf0\x9f\x98\x80 holds U+1F600, which a preset name cannot hold (Latin-1 characters only); give the "
         "file on the USB stick another name",
         nullptr},
        {"AB\xc2\xad" "C.xml", "AB\xc2\xad" "C",
         "AB\xc2\xad" "C holds U+00AD, a character that cannot be seen, which a preset name cannot hold; give the file "
         "on the USB stick another name",
         nullptr},
        {"\xc4\xb1nfo.xml", "\xc4\xb1NFO",
         "\xc4\xb1NFO holds U+0131, which a preset name cannot hold (Latin-1 characters only); give the file on the "
         "USB stick another name",
         nullptr},
        {"e\xcc\x81" "clair.xml", "E\xcc\x81" "CLAIR", "", "\xc3\x89" "CLAIR.XML"},
        {"Loudness for the evening.xml", "LOUDNESS FOR THE EVENING", "", "LOUDNESS FOR THE EVENING.XML"},
        {"tab\tkey.xml", "TAB\tKEY",
         "TAB\tKEY holds U+0009, a character that cannot be seen, which a preset name cannot hold; give the file on "
         "the USB stick another name",
         nullptr},
        {"line\nfeed.xml", "LINE\nFEED",
         "LINE\nFEED holds U+000A, a character that cannot be seen, which a preset name cannot hold; give the file on "
         "the USB stick another name",
         nullptr},
        {"caf\xe9.xml", "CAF\xc3\x89",
         "The name of the file CAF\xc3\x89 on the USB stick is not UTF-8 text (it is shown read as Latin-1), so the "
         "unit cannot open the file; give the file on the USB stick another name",
         nullptr},
        {"\xc3\xbc" "ber.xml", "\xc3\x9c" "BER", "", "\xc3\x9c" "BER.XML"},
    };
    for (const auto &f : files)
        m_device->writeStick(std::string("zav/kv5h/preset/") + f.file, preset);
    m_device->writeStick("zav/kv5h/preset/\xfc" "ber.xml", "<not the preset listed/>");
    openMainMenu();
    tap("Import Preset");
    QStringList internal = m_device->internalPresetFiles();
    for (const auto &f : files) {
        SCOPED_TRACE(f.file);
        tap(f.listed);
        const std::string shown = dumpWidgetTree(menuFrame->m_menuWindow);
        if (f.kept) {
            internal << QString::fromUtf8(f.kept);
            internal.sort();
        }
        EXPECT_NE(shown.find(f.kept ? "Import successful" : f.reason), std::string::npos) << shown;
        EXPECT_EQ(m_device->internalPresetFiles(), internal);
        tap("Back");
    }
    EXPECT_EQ(m_device->internalPresetFiles(), (QStringList{"ALPHA.XML", "LOUDNESS FOR THE EVENING.XML",
                                                            "\xc3\x89" "CLAIR.XML", "\xc3\x9c" "BER.XML"}));
    EXPECT_EQ(m_device->read("configfs/kv5h/preset/\xc3\x9c" "BER.XML"), preset);
    const Texts names = content();
    for (const auto &f : files)
        EXPECT_EQ(std::count(names.begin(), names.end(), f.listed), 1) << f.listed;
    EXPECT_EQ(names.size(), std::size(files));
    const std::filesystem::directory_iterator onStick(m_device->path("stick/zav/kv5h/preset"));
    EXPECT_EQ(std::distance(begin(onStick), end(onStick)), std::ptrdiff_t(std::size(files)) + 1);
    tap("Back");
    tap("Cancel");

    // Loaded from the stick where it lies: refused, the start preset kept.
    globalConfig.UsePowerOffPreset.setValue(true);
    const QString startup = globalConfig.StartupPreset.getValue();
    const struct
    {
        const char *listed;
        const char *reason;
    } loaded[] = {
        {"SMILE\xf0\x9f\x98\x80", "The name SMILE\xf0\x9f\x98\x80 holds U+1F600, which a preset name cannot hold"},
        {"TAB\tKEY", "The name TAB\tKEY holds U+0009, which a preset name cannot hold"},
        {"CAF\xc3\x89", "The name of the file CAF\xc3\x89 is not UTF-8 text (it is shown read as Latin-1), so the unit "
                        "cannot open the file; give the file another name"},
    };
    openPresetManagement();
    tap("External");
    for (const auto &l : loaded) {
        tap(l.listed);
        const std::string shown = dumpWidgetTree(menuFrame->m_menuWindow);
        EXPECT_NE(shown.find(l.reason), std::string::npos) << shown;
        tap("Back");
    }
    EXPECT_EQ(globalConfig.StartupPreset.getValue(), startup);
    EXPECT_FALSE(m_device->read("configfs/global.xml").contains("SMILE"));
}

// A keyboard on the unit's USB port types Latin-1 characters that cannot be
// seen (the soft hyphen, a control character): no preset takes such a name.
TEST_F(PresetPages, ATypedCharacterThatCannotBeSeenMakesNoPresetName)
{
    for (const int character : {0xAD, 0x85}) {
        SCOPED_TRACE(character);
        openPresetManagement();
        tap("New");
        tap("P-01");
        type("\b\b\b\bAB");
        menuFrame->keyPressed(character);
        runFrames(6);
        type("C");
        EXPECT_EQ(localToolbar(), (Texts{"Invalid or existing preset name!"}));
        EXPECT_EQ(mainButtons(), (Texts{"Cancel", "Help"}));
        tap("Cancel");
    }
    EXPECT_EQ(m_device->internalPresetFiles(), QStringList{});
}

// The unit holds 32 presets: at 32, Import Preset leaves the main menu and
// New and Duplicate leave the preset management, one below they are offered.
TEST_F(PresetPages, ThirtyTwoPresetsHideImportNewAndDuplicate)
{
    m_device->mountStick();
    // One preset saved as the menus save it, the others copies of its file
    // (a save per preset would take the test's time in the board's sync).
    m_device->storePreset(QStringLiteral("P01"));
    int stored = 1;
    const int builtIn = configManager.getInternalPresetNames(-1).size() - stored;
    const QString folder = m_device->qpath("configfs/kv5h/preset/");
    const auto fillTo = [&](int count) {
        while (builtIn + stored < count) {
            const QString name = QStringLiteral("P%1.XML").arg(++stored, 2, 10, QLatin1Char('0'));
            ASSERT_TRUE(QFile::copy(folder + QStringLiteral("P01.XML"), folder + name));
        }
    };
    struct Case
    {
        int presets;
        Texts detail;
        Texts toolbar;
    };
    const Case cases[] = {
        {31, {"Export Preset", "Import Preset", "Export System Preset"}, {"New", "Edit", "Duplicate", "Delete", "External"}},
        {32, {"Export Preset", "Export System Preset"}, {"Edit", "Delete", "External"}},
    };
    for (const Case &c : cases) {
        fillTo(c.presets);
        ASSERT_EQ(configManager.getInternalPresetNames(-1).size(), c.presets);
        openMainMenu();
        EXPECT_EQ(detail(), c.detail) << c.presets << " presets";
        tap("Preset Management");
        EXPECT_EQ(localToolbar(), c.toolbar) << c.presets << " presets";
    }
}
