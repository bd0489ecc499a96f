/*
 * Drives the main menu through SystemPagesFixture: tests open it, tap entries by their text and
 * read back the title, the entry lists and the dumped widget tree. The unit behind the pages is
 * m_device, whose stick folder, configuration folder and command log the tests write and read to
 * check what exporting and importing the system preset did. After changing state, a test taps Info
 * and then Back to have the menu shown again. A requested reboot is first checked with
 * requestedProgramEnd and only carried out by finishProgramEnd.
 */
#include "systempagesfixture.h"

#include "config/globalconfig.h"
#include "hardware/systemutils.h"
#include "platform/simboard/simboard.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace {

using Texts = std::vector<std::string>;

// Adds nothing to SystemPagesFixture; it gives these tests a fixture name of their own.
class MainMenuPage : public SystemPagesFixture
{
};

} // namespace

TEST_F(MainMenuPage, TheMenuKeyOpensItAndItsEntriesFollowThePresetAndTheStick)
{
    openMainMenu();
    EXPECT_EQ(title(), "Main Menu");
    EXPECT_EQ(mainList(), (Texts{"System", "Preset Management", "Info"}));
    // With no stick mounted the detail list is empty; once a stick is mounted it holds the three
    // export and import entries checked at the end.
    EXPECT_EQ(detail(), Texts{});
    tap("Info");
    tap("Back");
    // A stored and loaded preset, the debug setting and a board-setup marker file on the mounted
    // stick together add four entries to the main list.
    m_device->storePreset("ALPHA");
    configManager.load(QStringLiteral("ALPHA"));
    globalConfig.AppDebug.setValue(true);
    m_device->mountStick();
    m_device->writeStick("zav-board-setup.txt", "");
    // Leaving for Info and coming Back shows the menu again, so the lists below reflect the
    // changes made above.
    tap("Info");
    tap("Back");
    EXPECT_EQ(mainList(), (Texts{"System", "Preset Management", "Edit Current Preset", "Edit Current View", "Info",
                                 "Debug Menu", "Board Setup"}));
    EXPECT_EQ(detail(), (Texts{"Export Preset", "Import Preset", "Export System Preset"}));
}

TEST_F(MainMenuPage, TheDebugEntryFollowsTheMarkerFiles)
{
    openMainMenu();
    // The Debug Menu button is absent at first; a zav-debug.txt file on the mounted stick alone
    // makes it appear once the menu is shown again.
    EXPECT_EQ(button("Debug Menu"), nullptr);
    m_device->mountStick();
    m_device->writeStick("zav-debug.txt", "");
    tap("Info");
    tap("Back");
    EXPECT_NE(button("Debug Menu"), nullptr);
}

TEST_F(MainMenuPage, ASystemPresetGoesToTheStickAndComesBackCheckedThenTheUnitReboots)
{
    m_device->mountStick();
    openMainMenu();
    // Export writes zav/global-preset.xml to the stick, and the import below reads that same file
    // back.
    tap("Export System Preset");
    EXPECT_NE(dumpWidgetTree(menuFrame->m_menuWindow).find("System Preset Export successful"), std::string::npos);
    tap("Back");
    // A successful export leaves a file on the stick, so the import entry is now offered.
    ASSERT_NE(button("Import System Preset"), nullptr);

    // Another unit's settings: one value to take over, two to refuse.
    QByteArray settings = m_device->read("stick/zav/global-preset.xml");
    ASSERT_TRUE(settings.contains("<DisplayBrightness>")) << settings.toStdString() << m_device->commands();
    // The replacement matches the current value directly after the opening tag, so it needs the
    // export to write values that way. Brightness 55 is expected to be taken; port 70000 lies
    // above 65535, the largest port number, and is expected to be refused.
    settings.replace(QByteArray("<DisplayBrightness>") + QByteArray::number(globalConfig.DisplayBrightness.value),
                     "<DisplayBrightness>55");
    settings.replace(QByteArray("<StuderPort>") + QByteArray::number(globalConfig.StuderPort.value),
                     "<StuderPort>70000");
    // The current port is kept so the test can show that the refused value left it unchanged.
    const int port = globalConfig.StuderPort.value;
    m_device->writeStick("zav/global-preset.xml", settings);
    tap("Import System Preset");
    const std::string shown = dumpWidgetTree(menuFrame->m_menuWindow);
    EXPECT_NE(shown.find("System Preset Import successful"), std::string::npos);
    EXPECT_NE(shown.find("StuderPort"), std::string::npos) << "the refused value is named";
    EXPECT_EQ(globalConfig.DisplayBrightness.value, 55);
    EXPECT_EQ(globalConfig.StuderPort.value, port);
    // The value that was taken is stored in the configuration folder at once, yet no reboot
    // command has run at this point.
    EXPECT_TRUE(m_device->read("configfs/global.xml").contains("<DisplayBrightness>55<"));
    EXPECT_EQ(m_device->commands().find("reboot"), std::string::npos);
    tap("Back");
    // Asked for; the command runs once the program has shut down.
    EXPECT_EQ(requestedProgramEnd(), ProgramEnd::Reboot);
    // Only now does the requested reboot run, and it appears in the board's command log.
    finishProgramEnd();
    EXPECT_NE(m_device->commands().find("reboot"), std::string::npos) << "through the board's stand-in";
}

TEST_F(MainMenuPage, AFailedExportOrUnreadableImportShowsItsReason)
{
    m_device->mountStick();
    // A plain file named zav, where the export needs a folder, makes the export fail.
    m_device->writeStick("zav", "a file where the folder goes");
    openMainMenu();
    tap("Export System Preset");
    EXPECT_NE(dumpWidgetTree(menuFrame->m_menuWindow).find("System Preset Export failed"), std::string::npos);
    tap("Back");
    // The blocking file is removed so that writeStick can create the zav folder for the unreadable
    // import file.
    std::filesystem::remove(m_device->path("stick/zav"));
    m_device->writeStick("zav/global-preset.xml", "not a settings file <");
    // The menu is shown again so that it finds the new file and offers Import System Preset.
    tap("Info");
    tap("Back");
    tap("Import System Preset");
    EXPECT_NE(dumpWidgetTree(menuFrame->m_menuWindow).find("System Preset Import failed"), std::string::npos);
    tap("Back");
    // A failed import asks for nothing, so no reboot command reaches the log.
    EXPECT_EQ(m_device->commands().find("reboot"), std::string::npos) << "nothing was taken over";
}

// On a full disk the import cannot store what it read: it says so as the
// export does, every setting stays as it was, and Back reboots nothing.
TEST_F(MainMenuPage, AnImportThatCannotBeStoredFailsAndAsksForNoReboot)
{
    m_device->mountStick();
    m_device->writeStick("zav/global-preset.xml", "<GlobalConfig>\n"
                                                  "\t<Language>de</Language>\n"
                                                  "\t<DisplayBrightness>50</DisplayBrightness>\n"
                                                  "\t<MenuLockPin>MenuLockPin5533</MenuLockPin>\n"
                                                  "</GlobalConfig>\n");
    const QByteArray settings = m_device->read("configfs/global.xml");
    const int brightness = globalConfig.DisplayBrightness.value;
    // Setting disk.fail to write makes storing fail. It is cleared right after the page is read,
    // so later steps and the next test can write normally.
    SimBoard::instance()->config().set("disk.fail", "write");
    openMainMenu();
    tap("Import System Preset");
    const std::string shown = dumpWidgetTree(menuFrame->m_menuWindow);
    SimBoard::instance()->config().set("disk.fail", "");
    EXPECT_NE(shown.find("System Preset Import failed"), std::string::npos) << shown;
    EXPECT_NE(shown.find("The settings could not be stored"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("reboot"), std::string::npos) << shown;
    // None of the file's values is taken: the language stays en rather than de, and brightness and
    // the lock PIN keep their old values.
    EXPECT_EQ(globalConfig.Language.getValue(), QLatin1String("en"));
    EXPECT_EQ(globalConfig.DisplayBrightness.value, brightness);
    EXPECT_EQ(globalConfig.MenuLockPin.getValue(), MenuLockPinOff);
    // The stored settings file is byte for byte what it was before the import.
    EXPECT_EQ(m_device->read("configfs/global.xml"), settings);
    tap("Back");
    // Although the file's language differs, the failed import requests no restart or reboot.
    EXPECT_EQ(requestedProgramEnd(), ProgramEnd::None);
    EXPECT_EQ(title(), "Main Menu");
}

// What the message page says of each system preset on the stick: a file
// that is not one whole settings tree, text before it included, is damaged;
// a settings file of another kind (a preset under the system preset's name)
// is none; both change nothing and ask for no reboot. A value that is no
// value of its setting is named among those kept, and the rest is taken.
TEST_F(MainMenuPage, TheImportMessageSaysWhyAFileIsRefusedOrAValueKept)
{
    m_device->mountStick();
    openMainMenu();
    tap("Export System Preset");
    tap("Back");
    const QByteArray exported = m_device->read("stick/zav/global-preset.xml");
    // The exported file is the base for two of the cases, so it must hold touch switched on.
    ASSERT_TRUE(exported.contains("<Touch>1</Touch>")) << exported.toStdString();
    // Each case gives a trace name, the file to put on the stick, the text the message page must
    // show, and the program end that Back must request.
    const struct
    {
        const char *what;
        QByteArray file;
        const char *shown;
        ProgramEnd end;
    } cases[] = {
        {"a preset", "<Config>\n\t<Info>\n\t\t<ConfigVersion>1</ConfigVersion>\n\t</Info>\n</Config>\n",
         "System Preset Import failed\nThe file is not a system preset", ProgramEnd::None},
        {"text before the export", "garbage text here " + exported,
         "System Preset Import failed\nThe file is cut short or damaged", ProgramEnd::None},
        {"touch neither on nor off", QByteArray(exported).replace("<Touch>1</Touch>", "<Touch>2</Touch>"),
         "System Preset Import successful\nPress Back to reboot\nKept the old values of: Touch", ProgramEnd::Reboot},
    };
    // Each case reads the stored settings again, so a value taken by an earlier case does not
    // count as a change.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray settings = m_device->read("configfs/global.xml");
        m_device->writeStick("zav/global-preset.xml", c.file);
        tap("Import System Preset");
        const std::string shown = dumpWidgetTree(menuFrame->m_menuWindow);
        EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
        // Touch stays on in every case, both in memory and when stored: in the first two cases
        // because nothing is taken, and in the third because 2 is kept out.
        EXPECT_TRUE(globalConfig.touchEnabled);
        EXPECT_TRUE(m_device->read("configfs/global.xml").contains("<Touch>1</Touch>"));
        // Only the cases that refuse the whole file compare the whole stored file; in the third
        // case the rest of the file is taken and stored.
        if (c.end == ProgramEnd::None) {
            EXPECT_EQ(m_device->read("configfs/global.xml"), settings);
        }
        // Back leaves the message for the main menu and requests the end this case expects.
        tap("Back");
        EXPECT_EQ(requestedProgramEnd(), c.end);
        EXPECT_EQ(title(), "Main Menu");
    }
}
