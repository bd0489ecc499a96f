#include "presetbench.h"

#include "config/globalconfig.h"
#include "support/filetext.h"
#include "support/sentpreset.h"

#include <QDir>
#include <QFile>

#include <filesystem>

// The exchange with the USB disk on the simulated board: the board's
// stand-ins for rmmod, mount, sync, umount and insmod, and the folder
// board/stick standing in for the disk's file system, which the mount
// stand-in shows at /usbmnt.
class PresetExchange : public PresetBench
{
protected:
    void SetUp() override
    {
        PresetBench::SetUp();
        if (HasFatalFailure())
            return;
        for (const char *folder : {"bin", "lib", "sbin"})
            std::filesystem::copy(std::string(TEST_SOURCE_DIR) + "/device/board/" + folder, boardPath(folder),
                                  std::filesystem::copy_options::recursive
                                      | std::filesystem::copy_options::overwrite_existing
                                      | std::filesystem::copy_options::copy_symlinks);
        knobs("");
        // The device's presets before the exchange.
        writePreset(QStringLiteral("OLD.XML"), "old landscape");
        writePreset(QStringLiteral("SAME.XML"), "device copy");
        writePreset(QStringLiteral("OLDV.XML"), "old portrait", "kv5v");
        QDir().mkpath(presetFolder() + QStringLiteral("SUB"));
        // The disk.
        stick("configfs/kv5h/preset/NEW.XML", "new landscape");
        stick("configfs/kv5h/preset/SAME.XML", "disk copy");
        stick("configfs/kv5v/preset/NEWV.XML", "new portrait");
        QByteArray settings = readFile(QStringLiteral("configfs/global.xml"));
        settings.replace("<DisplayBrightness>90</DisplayBrightness>", "<DisplayBrightness>55</DisplayBrightness>");
        stick("configfs/global.xml", settings.toStdString());
        stick("configfs/logo.png", "disk logo");
    }

    void knobs(const std::string &more)
    {
        ::writeFile(boardPath("board.conf"), "mount.loop0=/stick\n" + more);
    }
    void stick(const std::string &relative, const std::string &bytes)
    {
        ::writeFile(boardPath("stick/" + relative), bytes);
    }
    std::string commands() { return ::readFile(boardPath("commands.log")); }
    std::string stickFile(const std::string &relative) { return ::readFile(boardPath("stick/" + relative)); }
};

TEST_F(PresetExchange, DiskPresetsAndSettingsReplaceTheDevicesAndTheDiskIsGivenBack)
{
    startCapture();
    EXPECT_TRUE(manager->copyNewPresetsFromUSB());
    const std::string out = stopCapture();
    EXPECT_EQ(commands(), "rmmod g_file_storage.ko\n"
                          "mount -t vfat /dev/loop0 /usbmnt/\n"
                          "sync\n"
                          "umount /usbmnt\n"
                          "insmod /lib/modules/g_file_storage.ko file=/usb/backing_file removable=1 stall=0 ro=0\n");
    EXPECT_EQ(out.find("warning"), std::string::npos) << out;
    // Exactly the disk's files; sub-folders stay, nothing is left over.
    EXPECT_EQ(presetFiles(), (QStringList{"NEW.XML", "SAME.XML"}));
    EXPECT_EQ(readPreset(QStringLiteral("SAME.XML")), QByteArray("disk copy"));
    EXPECT_TRUE(QDir(presetFolder() + QStringLiteral("SUB")).exists());
    EXPECT_EQ(presetFiles("kv5v"), QStringList{"NEWV.XML"});
    EXPECT_EQ(QDir(path(QStringLiteral("configfs/kv5h"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"preset"});
    // The disk's settings are in force, stored on the device and written back.
    EXPECT_EQ(globalConfig.DisplayBrightness.value, 55);
    EXPECT_TRUE(readFile(QStringLiteral("configfs/global.xml")).contains("<DisplayBrightness>55<"));
    EXPECT_EQ(stickFile("configfs/global.xml"), readFile(QStringLiteral("configfs/global.xml")).toStdString());
    EXPECT_EQ(readFile(QStringLiteral("configfs/logo.png")), QByteArray("disk logo"));
    // Unmounted again, and the program ends for its restart.
    EXPECT_FALSE(QFileInfo(path(QStringLiteral("board/usbmnt"))).isSymLink());
    EXPECT_TRUE(host.calls.contains(QStringLiteral("exitApplication")));
    globalConfig.DisplayBrightness.value = 90;
    globalConfig.save(false);
}

TEST_F(PresetExchange, MissingDiskFilesKeepTheDevicesAndTheLogoIsNeverReplaced)
{
    std::filesystem::remove_all(boardPath("stick/configfs/kv5v"));
    std::filesystem::remove(boardPath("stick/configfs/global.xml"));
    ::writeFile(path(QStringLiteral("configfs/logo.png")).toStdString(), "device logo");
    const QByteArray settings = readFile(QStringLiteral("configfs/global.xml"));
    EXPECT_TRUE(manager->copyNewPresetsFromUSB());
    EXPECT_EQ(presetFiles("kv5v"), QStringList{"OLDV.XML"});
    EXPECT_EQ(presetFiles(), (QStringList{"NEW.XML", "SAME.XML"}));
    EXPECT_EQ(readFile(QStringLiteral("configfs/logo.png")), QByteArray("device logo"));
    EXPECT_EQ(readFile(QStringLiteral("configfs/global.xml")), settings);
    EXPECT_EQ(stickFile("configfs/global.xml"), settings.toStdString());
}

// A disk's file whose name is no UTF-8 (written under Latin-1) has no name
// a path opens it by: it is skipped, said so, as a name that is no single
// file name is, and the other files are exchanged.
TEST_F(PresetExchange, ADiskFileWhoseNameIsNoUtf8IsSkippedAndSaidSo)
{
    stick("configfs/kv5h/preset/caf\xe9.xml", "latin-1 name");
    startCapture();
    EXPECT_TRUE(manager->copyNewPresetsFromUSB());
    const std::string out = stopCapture();
    EXPECT_NE(out.find("warning: ConfigManager::replaceFolder: \"caf\xc3\xa9.xml\" (read as Latin-1) skipped: its "
                       "name is not UTF-8 text\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(presetFiles(), (QStringList{"NEW.XML", "SAME.XML"}));
    EXPECT_EQ(stickFile("configfs/kv5h/preset/caf\xe9.xml"), "latin-1 name");
    globalConfig.DisplayBrightness.value = 90;
    globalConfig.save(false);
}

// A failing step is reported, later steps that need it are skipped, and
// the device's folders stay as they were; the program ends in every case.
TEST_F(PresetExchange, FailingProgramsAreReportedAndChangeNothingTheyGuard)
{
    struct Case
    {
        const char *fail;
        const char *lastCommand;
        bool copied;
    };
    const Case cases[] = {
        {"rmmod", "rmmod g_file_storage.ko\n", false},
        {"mount", "mount -t vfat /dev/loop0 /usbmnt/\n", false},
        {"mount:32", "mount -t vfat /dev/loop0 /usbmnt/\n", false},
        {"sync", "insmod /lib/modules/g_file_storage.ko file=/usb/backing_file removable=1 stall=0 ro=0\n", true},
        {"umount", "umount /usbmnt\n", true},
        {"insmod", "insmod /lib/modules/g_file_storage.ko file=/usb/backing_file removable=1 stall=0 ro=0\n", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fail);
        knobs(std::string("bin.fail=") + c.fail + "\n");
        std::filesystem::remove(boardPath("commands.log"));
        host.calls.clear();
        startCapture();
        EXPECT_FALSE(manager->copyNewPresetsFromUSB());
        const std::string out = stopCapture();
        EXPECT_NE(out.find("warning: ConfigManager::copyNewPresetsFromUSB: the exchange with the USB disk failed"),
                  std::string::npos);
        const std::string log = commands();
        EXPECT_EQ(log.substr(log.size() - std::string(c.lastCommand).size()), c.lastCommand);
        EXPECT_EQ(presetFiles().contains(QStringLiteral("NEW.XML")), c.copied);
        EXPECT_EQ(presetFiles().contains(QStringLiteral("OLD.XML")), !c.copied);
        EXPECT_TRUE(host.calls.contains(QStringLiteral("exitApplication")));
        // Back to the state before for the next case.
        if (QFileInfo(path(QStringLiteral("board/usbmnt"))).isSymLink()) {
            QFile::remove(path(QStringLiteral("board/usbmnt")));
        }
        writePreset(QStringLiteral("OLD.XML"), "old landscape");
        QFile::remove(presetFolder() + QStringLiteral("NEW.XML"));
    }
    globalConfig.DisplayBrightness.value = 90;
    globalConfig.save(false);
}

// The disk's presets replace the device's as new ones that no name sent: a
// preset an upload stored has no sent name after the exchange, though the
// disk's file holds the very bytes sent. That name then replaces nothing,
// and sending the preset's bytes under it again makes it the sent name.
TEST_F(PresetExchange, TheDisksPresetsHaveNoSentNames)
{
    const QString home = path(QStringLiteral("board/home"));
    const QString day = QStringLiteral("Loudness for the day.xml");
    const QString file = QStringLiteral("LOUDNESS FOR TH.XML");
    const QByteArray sent = presetText(1);
    const QByteArray other = presetText(2);
    QDir().mkpath(home);
    // The device's settings stay in force.
    std::filesystem::remove(boardPath("stick/configfs/global.xml"));
    ASSERT_EQ(sentPreset(*manager, home, day, sent).outcome(), PresetStore::Outcome::Taken);
    stick("configfs/kv5h/preset/" + file.toStdString(), sent.toStdString());
    EXPECT_TRUE(manager->copyNewPresetsFromUSB());
    ASSERT_EQ(readPreset(file), sent);

    EXPECT_EQ(sentPreset(*manager, home, day, other).outcome(), PresetStore::Outcome::Refused);
    EXPECT_EQ(readPreset(file), sent);
    EXPECT_EQ(sentPreset(*manager, home, day, sent).outcome(), PresetStore::Outcome::Taken);
    EXPECT_EQ(sentPreset(*manager, home, day, other).outcome(), PresetStore::Outcome::Taken);
    EXPECT_EQ(readPreset(file), other);
}

TEST_F(PresetExchange, ProgramsCountAsFailedOnOutputOrStatus)
{
    struct Case
    {
        const char *script;
        bool errorOutputFails;
        bool ok;
    };
    const Case cases[] = {
        {"exit 0", true, true},
        {"echo hello; exit 0", false, false},
        {"echo oops >&2; exit 0", true, false},
        {"echo oops >&2; exit 0", false, true},
        {"exit 3", true, false},
        {"kill -9 $$", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        ::writeFile(boardPath("bin/probe"), std::string("#!/bin/sh\n") + c.script + "\n");
        std::filesystem::permissions(boardPath("bin/probe"), std::filesystem::perms::owner_all);
        EXPECT_EQ(ConfigManager::runProcess(QStringLiteral("/bin/probe"), QString(), c.errorOutputFails), c.ok);
    }
    EXPECT_FALSE(ConfigManager::runProcess(QStringLiteral("/bin/none"), QString(), true));

    // Arguments are split at every single space; empty pieces stay.
    ::writeFile(boardPath("bin/args"), "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\" >> \"$0.log\"; done\n");
    std::filesystem::permissions(boardPath("bin/args"), std::filesystem::perms::owner_all);
    EXPECT_TRUE(ConfigManager::runProcess(QStringLiteral("/bin/args"), QStringLiteral("-t vfat  /dev/loop0"), true));
    EXPECT_EQ(::readFile(boardPath("bin/args.log")), "[-t][vfat][][/dev/loop0]");
}
