// A preset on a USB stick, taken as README says, on the device folder as
// the run script leaves it: the preset put into the stick's folder of the
// simulated board, the stick plugged with the panel window's key (its line
// "usb plug", given by the window's stand-in), the main menu's "Import
// Preset", then the preset list's "Load Preset". The stick pulled, the main
// menu's stick entries go. Files on the stick named in any case.
#include "assembleddevicefixture.h"
#include "webclientrequest.h"

#include "support/referenceimage.h"

#include <QByteArray>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// The main menu's rows of the stick's entries, on the upright screen:
// "Export Preset", "Import Preset", "Export System Preset".
const int StickEntryRows[] = {241, 260, 279};

class UsbStickOnTheMeter : public AssembledDeviceFixture
{
protected:
    static std::string reference(const std::string &name)
    {
        return std::string(TEST_SOURCE_DIR) + "/tests/application/reference/" + name + ".png";
    }

    // A menu page is light grey in the middle and where its Cancel key
    // lies; the measuring screen's Menu key is dark there.
    static bool menuShown(const QImage &shot)
    {
        return !shot.isNull() && qGray(shot.pixel(136, 300)) > 180 && qGray(shot.pixel(168, 448)) > 180;
    }

    // Whether a key of the menu's bottom bar is shown at (x, y): its dark
    // letters.
    static bool keyShown(const QImage &shot, int x, int y)
    {
        for (int row = y - 4; row <= y + 4; ++row) {
            for (int column = x - 20; column <= x + 20; ++column) {
                if (qGray(shot.pixel(column, row)) < 100)
                    return true;
            }
        }
        return false;
    }

    // A message page: a menu page whose only key is the one in Back's place.
    static bool messageShown(const QImage &shot)
    {
        return menuShown(shot) && keyShown(shot, 104, 454) && !keyShown(shot, 168, 454);
    }

    // Whether the row of the menu page holds a key: its dark letters.
    static bool entryShown(const QImage &shot, int row)
    {
        for (int y = row - 3; y <= row + 3; ++y) {
            for (int x = 24; x < 248; ++x) {
                if (qGray(shot.pixel(x, y)) < 100)
                    return true;
            }
        }
        return false;
    }

    // The screen once it passes `shows`, else the last one.
    QImage screenOnce(const std::function<bool(const QImage &)> &shows)
    {
        QImage shot;
        waitFor([&] {
            shot = screenshot();
            return !shot.isNull() && shows(shot);
        });
        return shot;
    }

    // A touch on a page, and the page it opens, once the screen has changed
    // and then stayed as it is while the program showed a few frames (its
    // work for the touch, done between frames, is done then, however long
    // a loaded machine takes).
    QImage touch(int x, int y)
    {
        const QImage before = screenshot();
        tap(x, y);
        QImage shot = screenOnce([&before](const QImage &shown) { return shown != before; });
        EXPECT_TRUE(shot != before) << "no change after the touch at " << x << ", " << y;
        waitFor([&] {
            EXPECT_TRUE(waitForShownFrames(boardPath(""), 3));
            const QImage again = screenshot();
            const bool still = again == shot;
            shot = again;
            return still;
        });
        return shot;
    }

    // A line of the panel window, as the window writes it for a key, to the
    // panel of the meter's latest start.
    void panelSays(const std::string &line)
    {
        std::string start;
        ASSERT_TRUE(waitFor([&] {
            std::ifstream in(boardPath("panel-starts"));
            return bool(in >> start);
        }));
        std::ofstream out(boardPath("taps-" + start + ".txt"), std::ios::app);
        out << line << '\n';
    }

    // The main menu, opened from the control bar's Menu key.
    QImage openMainMenu()
    {
        tap(168, 448);
        return screenOnce(menuShown);
    }

    // Cancel closes the menu.
    void closeMenu()
    {
        tap(167, 454);
        EXPECT_FALSE(menuShown(screenOnce([](const QImage &shot) { return !menuShown(shot); })));
    }

    // "Import Preset" of the open main menu; on its list the stick's one
    // preset; the unit keeps it in its preset folder as `kept`. Then the
    // message's Back, the list's Back, and Cancel.
    void importFromStick(const std::string &kept, const std::string &preset)
    {
        touch(136, 260);
        touch(82, 62);
        EXPECT_TRUE(waitFor([&] { return readFile(devicePath("configfs/kv5v/preset/" + kept)) == preset; }))
            << m_meter->output();
        touch(104, 454);
        touch(104, 454);
        closeMenu();
    }

    // The name of the first group's loudness sum, as the web server reads
    // it, once it is `name`; else the last answer.
    QByteArray loudnessSumOnceNamed(const QByteArray &name)
    {
        QByteArray answer;
        waitFor([&] {
            answer = QByteArray::fromBase64(
                webClientRequest(m_port, {"get", "/AudioGroup/1/LoudnessSumInstrument/read"})["body"]
                    .toString()
                    .toLatin1());
            return answer.contains("<Name>" + name + "</Name>");
        });
        return answer;
    }
};

TEST_F(UsbStickOnTheMeter, APresetOnThePluggedStickIsImportedAndLoadedAndThePulledSticksEntriesGo)
{
    const std::string preset = readFile(TEST_SOURCE_DIR "/examples/presets/portrait/radar.xml");
    writeFile(boardPath("stick/zav/kv5v/preset/radar.xml"), preset);
    startMeter();

    // No stick: the main menu offers none of its entries.
    QImage menu = openMainMenu();
    for (int row : StickEntryRows)
        EXPECT_FALSE(entryShown(menu, row)) << "row " << row;
    closeMenu();

    panelSays("usb plug");
    menu = openMainMenu();
    ASSERT_TRUE(menuShown(menu));
    for (int row : StickEntryRows)
        EXPECT_TRUE(entryShown(menu, row)) << "row " << row;

    importFromStick("RADAR.XML", preset);

    // "Load Preset", the imported preset (after the factory preset): the
    // unit shows it.
    touch(104, 448);
    tap(82, 83);
    EXPECT_TRUE(loudnessSumOnceNamed("Radar").contains("<Name>Radar</Name>")) << m_meter->output();
    EXPECT_FALSE(menuShown(screenOnce([](const QImage &shot) { return !menuShown(shot); })));

    // Pulled, the stick is gone from the board and from the main menu.
    panelSays("usb pull");
    EXPECT_TRUE(waitFor([&] { return readFile(boardPath("proc/mounts")).find("/usb/") == std::string::npos; }));
    menu = openMainMenu();
    ASSERT_TRUE(menuShown(menu));
    for (int row : StickEntryRows)
        EXPECT_FALSE(entryShown(menu, row)) << "row " << row;
    closeMenu();
}

// The unit's factory preset, listed among its presets, goes onto the stick
// as the file that loading it reads, the one shipped beside the program; a
// preset-folder file of its name, which loading never reads, stays home.
TEST_F(UsbStickOnTheMeter, TheFactoryPresetIsExportedFromTheFileItLoads)
{
    const std::string shipped = readFile(appPath("bin/0_ANALOG_TO_SPDIF.XML"));
    ASSERT_FALSE(shipped.empty());
    writeFile(devicePath("configfs/kv5v/preset/0_ANALOG_TO_SPDIF.XML"), "never loaded\n");
    startMeter();
    panelSays("usb plug");
    ASSERT_TRUE(menuShown(openMainMenu()));

    // "Export Preset", the factory preset alone on its list.
    touch(136, 241);
    touch(82, 62);
    EXPECT_TRUE(waitFor([&] {
        return readFile(boardPath("stick/zav/kv5v/preset/0_ANALOG_TO_SPDIF.XML")) == shipped;
    })) << m_meter->output();
}

// The stick's import list holds the stick's files only: the unit's factory
// preset, read from the file shipped with it, is none of them. A stick's
// file of the factory preset's name is listed and refused on a message
// page: imported, it would lie in the preset folder where loading never
// looks. Nothing is copied, and the stick's file stays as it is.
TEST_F(UsbStickOnTheMeter, TheImportListHoldsTheSticksFilesAndRefusesTheFactoryPresetsName)
{
    const std::string preset = readFile(TEST_SOURCE_DIR "/examples/presets/portrait/radar.xml");
    const std::string stick = "stick/zav/kv5v/preset/";
    writeFile(boardPath(stick + "radar.xml"), preset);
    startMeter();
    panelSays("usb plug");
    ASSERT_TRUE(menuShown(openMainMenu()));

    // "Import Preset": the stick's one preset, alone on its list.
    QImage list = touch(136, 260);
    EXPECT_TRUE(entryShown(list, 62));
    EXPECT_FALSE(entryShown(list, 83));
    touch(104, 454);

    // The stick's file of the factory preset's name, first on the list.
    writeFile(boardPath(stick + "0_analog_to_spdif.xml"), preset);
    list = touch(136, 260);
    EXPECT_TRUE(entryShown(list, 83));
    EXPECT_FALSE(entryShown(list, 106));
    touch(82, 62);
    EXPECT_TRUE(messageShown(screenOnce(messageShown)));
    EXPECT_FALSE(std::filesystem::exists(devicePath("configfs/kv5v/preset/0_ANALOG_TO_SPDIF.XML")));
    EXPECT_EQ(filesIn("board/" + stick), (std::vector<std::string>{"0_analog_to_spdif.xml", "radar.xml"}));
    EXPECT_EQ(m_meter->output().find("import: extern:"), std::string::npos) << m_meter->output();
}

// A preset holding an instrument this unit does not make (one of a unit that
// has more), imported from the stick and loaded from the list: the loading
// says on a message page what the preset is loaded without, as the log
// does, and its OK leaves the menu as loading does, without saving: the
// preset shows what the unit knows, and its file stays as imported.
TEST_F(UsbStickOnTheMeter, APresetLoadedFromTheListSaysWhatItIsLoadedWithout)
{
    const std::string preset = presetWithAnalyser();
    writeFile(boardPath("stick/zav/kv5v/preset/rta.xml"), preset);
    startMeter();
    panelSays("usb plug");
    ASSERT_TRUE(menuShown(openMainMenu()));

    importFromStick("RTA.XML", preset);

    // "Load Preset", the imported preset.
    touch(104, 448);
    tap(82, 83);
    EXPECT_TRUE(m_meter->waitForOutput(
        "ConfigManager::readGroups: RTA loaded without RtaInstrument, which this unit does not make\n", 60))
        << m_meter->output();
    EXPECT_TRUE(messageShown(screenOnce(messageShown)));
    tap(104, 454);
    EXPECT_FALSE(menuShown(screenOnce([](const QImage &shot) { return !menuShown(shot); })));
    EXPECT_TRUE(loudnessSumOnceNamed("Radar").contains("<Name>Radar</Name>")) << m_meter->output();
    EXPECT_TRUE(readFile(devicePath("configfs/kv5v/preset/RTA.XML")) == preset);
}

// Files on the stick named in any case, as other systems write them: each
// is listed under its name in capitals, takes that name on the stick when
// imported (the unit keeps it as NAME.XML), and the imported preset loads.
// A stick that refuses the rename (here a folder of the name is in the
// way, as a read-only stick refuses any) gives the file under its own name.
TEST_F(UsbStickOnTheMeter, PresetFilesNamedInAnyCaseAreImported)
{
    const std::string preset = readFile(TEST_SOURCE_DIR "/examples/presets/portrait/radar.xml");
    const std::string stick = "stick/zav/kv5v/preset/";
    // Listed in this order, a row each.
    const struct
    {
        const char *file;
        const char *onStick;
        const char *kept;
        int row;
    } files[] = {{"sticklow.XML", "STICKLOW.XML", "STICKLOW.XML", 62},
                 {"STICKRADAR.xml", "STICKRADAR.XML", "STICKRADAR.XML", 83},
                 {"StickWide.Xml", "STICKWIDE.XML", "STICKWIDE.XML", 106},
                 {"StickZoom.xml", "StickZoom.xml", "STICKZOOM.XML", 129}};
    for (const auto &file : files)
        writeFile(boardPath(stick + file.file), preset);
    std::filesystem::create_directory(boardPath(stick + "STICKZOOM.XML"));
    startMeter();
    panelSays("usb plug");
    ASSERT_TRUE(menuShown(openMainMenu()));

    // "Import Preset", each preset, the message's Back.
    touch(136, 260);
    for (const auto &file : files) {
        touch(82, file.row);
        EXPECT_TRUE(waitFor([&] { return readFile(devicePath("configfs/kv5v/preset/") + file.kept) == preset; }))
            << file.file << "\n" << m_meter->output();
        touch(104, 454);
    }
    EXPECT_EQ(filesIn("board/" + stick),
              (std::vector<std::string>{"STICKLOW.XML", "STICKRADAR.XML", "STICKWIDE.XML", "STICKZOOM.XML",
                                        "StickZoom.xml"}));
    // The list's Back, and Cancel.
    touch(104, 454);
    closeMenu();

    // "Load Preset", the preset of the stick's capitals file (after the
    // unit's factory preset).
    touch(104, 448);
    tap(82, 106);
    EXPECT_TRUE(loudnessSumOnceNamed("Radar").contains("<Name>Radar</Name>")) << m_meter->output();
}

// A system preset file on the stick that is not read whole (cut short
// inside an element, damaged, or with text before its settings) or that is
// no system preset (a preset copied under its name) is refused on a message
// page, saying which: the settings file and the boot environment stay as
// they were, and Back asks for no reboot. The file the export wrote is
// taken only when it is whole.
TEST_F(UsbStickOnTheMeter, ADamagedSystemPresetIsRefusedAndChangesNothing)
{
    startMeter();
    panelSays("usb plug");
    ASSERT_TRUE(menuShown(openMainMenu()));
    // "Export System Preset", and the message's Back: the main menu then
    // offers "Import System Preset" below it.
    tap(136, 279);
    EXPECT_TRUE(messageShown(screenOnce(messageShown)));
    const std::string exported = readFile(boardPath("stick/zav/global-preset.xml"));
    ASSERT_GT(exported.size(), 700u) << m_meter->output();
    const auto importOffered = [](const QImage &shot) { return menuShown(shot) && entryShown(shot, 298); };
    tap(104, 454);
    ASSERT_TRUE(importOffered(screenOnce(importOffered)));
    const std::string settings = readFile(devicePath("configfs/global.xml"));
    const std::string environment = readFile(boardPath("dev/environment"));
    ASSERT_FALSE(settings.empty());
    const std::string damaged = "settings file not taken (not one whole settings tree";
    const struct
    {
        const char *what;
        std::string file;
        std::string said;
    } cases[] = {
        {"cut short", exported.substr(0, 700), damaged},
        {"broken", "<Config><broken", damaged},
        {"text before", "garbage text here " + exported, damaged},
        {"a preset", readFile(TEST_SOURCE_DIR "/examples/presets/portrait/radar.xml"),
         "settings file not taken (not a system preset: root element <Config>)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(boardPath("stick/zav/global-preset.xml"), c.file);
        const size_t before = m_meter->output().size();
        // "Import System Preset".
        tap(136, 298);
        EXPECT_TRUE(messageShown(screenOnce(messageShown)));
        EXPECT_TRUE(waitFor([&] { return m_meter->output().find(c.said, before) != std::string::npos; }))
            << m_meter->output().substr(before);
        EXPECT_EQ(readFile(devicePath("configfs/global.xml")), settings);
        EXPECT_EQ(readFile(boardPath("dev/environment")), environment);
        // Back: the main menu again, and no reboot.
        tap(104, 454);
        EXPECT_TRUE(importOffered(screenOnce(importOffered)));
        EXPECT_EQ(readFile(boardPath("commands.log")).find("reboot"), std::string::npos);
    }
    closeMenu();
}

// An export whose touch setting is neither on nor off: the import keeps
// touch on and names it among the values kept, so the message's Back is
// pressed by touch as ever and reboots the unit, which comes up with touch.
TEST_F(UsbStickOnTheMeter, ATouchValueNeitherOnNorOffKeepsTouchOn)
{
    startMeter();
    panelSays("usb plug");
    ASSERT_TRUE(menuShown(openMainMenu()));
    tap(136, 279);
    EXPECT_TRUE(messageShown(screenOnce(messageShown)));
    std::string exported = readFile(boardPath("stick/zav/global-preset.xml"));
    const size_t touch = exported.find("<Touch>1</Touch>");
    ASSERT_NE(touch, std::string::npos) << exported;
    writeFile(boardPath("stick/zav/global-preset.xml"), exported.replace(touch, 16, "<Touch>2</Touch>"));
    const auto importOffered = [](const QImage &shot) { return menuShown(shot) && entryShown(shot, 298); };
    tap(104, 454);
    ASSERT_TRUE(importOffered(screenOnce(importOffered)));

    // "Import System Preset": taken, Touch kept.
    tap(136, 298);
    EXPECT_TRUE(messageShown(screenOnce(messageShown)));
    EXPECT_TRUE(m_meter->waitForOutput("loadGlobalImport: Touch rejected: \"2\"\n", 60)) << m_meter->output();
    EXPECT_NE(readFile(devicePath("configfs/global.xml")).find("<Touch>1</Touch>"), std::string::npos);
    // Back, by touch: the unit reboots.
    tap(104, 454);
    EXPECT_TRUE(m_meter->waitForOutput("ending the program for a reboot\n", 60)) << m_meter->output();
    EXPECT_EQ(m_meter->waitForExit(60), 0) << m_meter->output();
    EXPECT_NE(readFile(boardPath("commands.log")).find("reboot"), std::string::npos);
}

// A stick file whose name the unit cannot keep (a character beyond
// Latin-1, a control character) is listed and refused on a message page,
// nothing copied; so is one whose name is no UTF-8 (a stick written under
// Latin-1), listed with its name read as Latin-1 and refused saying so. A
// decomposed name is imported composed (ÉCLAIR), and loaded it is the start
// preset, in the settings' Latin-1.
TEST_F(UsbStickOnTheMeter, AStickNameIsImportedComposedAndOneTheUnitCannotKeepIsRefused)
{
    const std::string preset = readFile(TEST_SOURCE_DIR "/examples/presets/portrait/radar.xml");
    const std::string stick = "stick/zav/kv5v/preset/";
    for (const char *file : {"caf\xe9.xml", "e\xcc\x81" "clair.xml", "smile\xf0\x9f\x98\x80.xml", "tab\tkey.xml"})
        writeFile(boardPath(stick + file), preset);
    startMeter();
    panelSays("usb plug");
    ASSERT_TRUE(menuShown(openMainMenu()));

    // "Import Preset": CAFÉ, E and its accent, SMILE, TAB and its key.
    const auto listShown = [](const QImage &shot) { return !shot.isNull() && !messageShown(shot) && entryShown(shot, 129); };
    touch(136, 260);
    EXPECT_TRUE(matchesReference(pictureOnceItShows([this] { return screenshot(); }, reference("usbstick-names")),
                                 reference("usbstick-names")));
    // CAFÉ says that its name is no UTF-8; SMILE and TAB name their
    // characters. Nothing is copied; the message's Back gives the list.
    const struct
    {
        int row;
        const char *picture; // the message page's, or none
    } refused[] = {{62, "usbstick-notutf8"}, {106, nullptr}, {129, nullptr}};
    for (const auto &r : refused) {
        SCOPED_TRACE(r.row);
        tap(82, r.row);
        const QImage message = screenOnce(messageShown);
        EXPECT_TRUE(messageShown(message));
        if (r.picture) {
            EXPECT_TRUE(matchesReference(pictureOnceItShows([this] { return screenshot(); }, reference(r.picture)),
                                         reference(r.picture)));
        }
        tap(104, 454);
        EXPECT_TRUE(listShown(screenOnce(listShown)));
    }
    EXPECT_EQ(filesIn("configfs/kv5v/preset/"), std::vector<std::string>{});
    EXPECT_EQ(m_meter->output().find("import: extern:"), std::string::npos) << m_meter->output();
    // The decomposed name, imported.
    tap(82, 83);
    EXPECT_TRUE(waitFor([&] { return readFile(devicePath("configfs/kv5v/preset/\xc3\x89" "CLAIR.XML")) == preset; }))
        << m_meter->output();
    EXPECT_EQ(filesIn("configfs/kv5v/preset/"), std::vector<std::string>{"\xc3\x89" "CLAIR.XML"});
    EXPECT_EQ(filesIn("board/" + stick).size(), 4u);
    EXPECT_TRUE(messageShown(screenOnce(messageShown)));
    touch(104, 454);
    touch(104, 454);
    closeMenu();

    // "Load Preset", the imported preset (after the factory preset).
    touch(104, 448);
    tap(82, 83);
    EXPECT_TRUE(loudnessSumOnceNamed("Radar").contains("<Name>Radar</Name>")) << m_meter->output();
    EXPECT_TRUE(waitFor([&] {
        return readFile(devicePath("configfs/global.xml")).find("<StartupPreset>\xc9" "CLAIR</StartupPreset>")
            != std::string::npos;
    })) << readFile(devicePath("configfs/global.xml"));
}

} // namespace
