// A preset on a USB stick, taken as README says, on the device folder as
// the run script leaves it: the preset put into the stick's folder of the
// simulated board, the stick plugged with the panel window's key (its line
// "usb plug", given by the window's stand-in), the main menu's "Import
// Preset", then the preset list's "Load Preset". The stick pulled, the main
// menu's stick entries go. Files on the stick named in any case.
#include "assembleddevicefixture.h"
#include "webclientrequest.h"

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
    // A menu page is light grey in the middle and where its Cancel key
    // lies; the measuring screen's Menu key is dark there.
    static bool menuShown(const QImage &shot)
    {
        return !shot.isNull() && qGray(shot.pixel(136, 300)) > 180 && qGray(shot.pixel(168, 448)) > 180;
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
    // and stands still.
    QImage touch(int x, int y)
    {
        const QImage before = screenshot();
        tap(x, y);
        QImage shot = screenOnce([&before](const QImage &shown) { return shown != before; });
        EXPECT_TRUE(shot != before) << "no change after the touch at " << x << ", " << y;
        waitFor([&] {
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

    // "Import Preset"; on its list (the unit's factory preset first) the
    // stick's preset; the unit keeps it in its preset folder.
    touch(136, 260);
    touch(82, 83);
    EXPECT_TRUE(waitFor([&] { return readFile(devicePath("configfs/kv5v/preset/RADAR.XML")) == preset; }))
        << m_meter->output();
    // The message's Back, the list's Back, and Cancel.
    touch(104, 454);
    touch(104, 454);
    closeMenu();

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

// Files on the stick named in any case, as other systems write them: each
// is listed under its name in capitals, takes that name on the stick when
// imported (the unit keeps it as NAME.XML), and the imported preset loads.
// A stick that refuses the rename (here a folder of the name is in the
// way, as a read-only stick refuses any) gives the file under its own name.
TEST_F(UsbStickOnTheMeter, PresetFilesNamedInAnyCaseAreImported)
{
    const std::string preset = readFile(TEST_SOURCE_DIR "/examples/presets/portrait/radar.xml");
    const std::string stick = "stick/zav/kv5v/preset/";
    // Listed after the unit's factory preset, in this order, a row each.
    const struct
    {
        const char *file;
        const char *onStick;
        const char *kept;
        int row;
    } files[] = {{"sticklow.XML", "STICKLOW.XML", "STICKLOW.XML", 83},
                 {"STICKRADAR.xml", "STICKRADAR.XML", "STICKRADAR.XML", 106},
                 {"StickWide.Xml", "STICKWIDE.XML", "STICKWIDE.XML", 129},
                 {"StickZoom.xml", "StickZoom.xml", "STICKZOOM.XML", 152}};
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

    // "Load Preset", the preset of the stick's capitals file.
    touch(104, 448);
    tap(82, 106);
    EXPECT_TRUE(loudnessSumOnceNamed("Radar").contains("<Name>Radar</Name>")) << m_meter->output();
}

} // namespace
