#include "presetbench.h"

#include "config/globalconfig.h"
#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"
#include "hardware/boardsensors.h"
#include "view/linuxfbdev.h"
#include "view/screengeometry.h"

#include <QDir>
#include <QFile>

#include <memory>
#include <string>

class PresetFiles : public PresetBench
{
protected:
    static std::string joined(const QStringList &texts) { return texts.join(QLatin1Char('|')).toStdString(); }
    // A preset of groups with these labels, saved under `name`.
    void savePreset(const QString &name, const QStringList &groupLabels)
    {
        ConfigManager writer;
        fillGroups(writer, groupLabels);
        writer.load(QStringLiteral("DEFAULT"));
        fillGroups(writer, groupLabels);
        writer.save(name);
    }
};

TEST_F(PresetFiles, NamesAreUpperCaseFileNamesWithTheXmlEnding)
{
    EXPECT_EQ(ConfigManager::getPresetFilename(QStringLiteral("p-01")), QLatin1String("P-01.XML"));
    EXPECT_EQ(ConfigManager::getPresetName(QStringLiteral("b.xml")), QLatin1String("B"));
    EXPECT_EQ(ConfigManager::getPresetName(QStringLiteral("notes.txt")), QLatin1String("NOTES.TXT"));
    writePreset(QStringLiteral("b.xml"), "x");
    writePreset(QStringLiteral("A.XML"), "x");
    writePreset(QStringLiteral("notes.txt"), "x");
    QDir().mkpath(presetFolder() + QStringLiteral("SUB.XML"));
    EXPECT_EQ(manager->getPresetNames(false, -1), (QStringList{"A", "B"}));
    // A letter without a Latin-1 capital stays as it is: ß would become
    // "SS", another preset's name, ÿ and µ a character that no Latin-1
    // settings file holds.
    EXPECT_EQ(ConfigManager::getPresetFilename(QString::fromUtf8("gro\xc3\x9f\xc3\xbf\xc2\xb5\xc3\xa9")),
              QString::fromUtf8("GRO\xc3\x9f\xc3\xbf\xc2\xb5\xc3\x89.XML"));
    writePreset(QString::fromUtf8("stra\xc3\x9f" "e.xml"), "x");
    writePreset(QStringLiteral("STRASSE.XML"), "x");
    EXPECT_EQ(manager->getPresetNames(false, -1), (QStringList{"A", "B", "STRASSE", "STRA\xc3\x9f" "E"}));
    EXPECT_EQ(manager->getPresetFile(QString::fromUtf8("STRA\xc3\x9f" "E")),
              manager->getPresetPath(-1) + QString::fromUtf8("stra\xc3\x9f" "e.xml"));
    EXPECT_EQ(manager->getPresetPath(-1), QLatin1String("../../configfs/kv5h/preset/"));
    EXPECT_EQ(manager->getPresetPath(1), QLatin1String("../../configfs/kv5v/preset/"));
    EXPECT_EQ(manager->getPresetPathWithoutEnding(), QLatin1String("../../configfs/kv5h/"));

    // An empty or missing folder lists the built-in preset only when asked to.
    EXPECT_EQ(manager->getPresetNames(true, 1), QStringList{"DEFAULT"});
    EXPECT_TRUE(manager->getPresetNames(false, 1).isEmpty());
    EXPECT_FALSE(QDir(presetFolder("kv5v")).exists());
}

TEST_F(PresetFiles, NewNameIsTheFirstFreeNumberAndTheListHasNoLimit)
{
    for (const char *name : {"P-01.XML", "P-02.XML", "P-04.XML"})
        writePreset(QLatin1String(name), "x");
    manager->load(QStringLiteral("DEFAULT"));
    manager->createNewPresetName();
    EXPECT_EQ(manager->getPresetName(), QLatin1String("P-03"));
    EXPECT_EQ(manager->loadState(), int(ConfigManager::NewPreset));
    EXPECT_EQ(manager->cancelPresetName(), QLatin1String("DEFAULT"));
    EXPECT_TRUE(manager->loadedPresetName().isEmpty());

    // 32 presets (the preset menu's limit) and beyond: all listed, the next
    // name follows them.
    for (int n = 1; n <= 40; ++n)
        writePreset(QStringLiteral("P-%1.XML").arg(n, 2, 10, QLatin1Char('0')), "x");
    EXPECT_EQ(manager->getPresetNames(false, -1).size(), 40);
    manager->createNewPresetName();
    EXPECT_EQ(manager->getPresetName(), QLatin1String("P-41"));
    EXPECT_TRUE(manager->cancelPresetName().isEmpty());
}

TEST_F(PresetFiles, SavedLoadedAndSavedAgainIsByteIdentical)
{
    manager->load(QStringLiteral("DEFAULT"));
    fillGroups(*manager, {"one", "two", "three"});
    group(*manager, 0)->addInstrument(QStringLiteral("GlobalKeyboardInstrument"))
        .addAction(QStringLiteral("Key1"), QString(), 2, PresetAction::KeyFunctionInstrumentValue)
        .m_label = QStringLiteral("Start <all> & \"go\"");
    group(*manager, 1)->addInstrument(QStringLiteral("LoudnessSumInstrument")).addAction(QStringLiteral("Start"),
                                                                                       QStringLiteral("Key1"));
    group(*manager, 2)->addInstrument(QStringLiteral("InfoInstrument")).m_visible = false;
    manager->save(QStringLiteral("round"));
    const QByteArray first_ = readPreset(QStringLiteral("ROUND.XML"));
    ASSERT_FALSE(first_.isEmpty());
    EXPECT_TRUE(first_.contains("<ScreenRotate>2</ScreenRotate>"));
    EXPECT_TRUE(first_.contains("<Digital>"));
    EXPECT_TRUE(first_.contains("<OutputRouting>"));

    ConfigManager reader;
    domains.routing.clear();
    reader.load(QStringLiteral("ROUND"));
    EXPECT_EQ(groupLabels(reader), (QStringList{"one", "two", "three"}));
    EXPECT_EQ(domains.routing, QLatin1String("1 2 3 4"));
    EXPECT_FALSE(reader.isChanged());
    EXPECT_EQ(reader.presetText(), first_);
    reader.save(QStringLiteral("AGAIN"));
    EXPECT_EQ(readPreset(QStringLiteral("AGAIN.XML")), first_);
}

// A file whose name and ending are written in any case (a stick's, copied
// from another system) is listed under its upper-case name, once, and is
// that name's file; loaded, it takes the name NAME.XML, under which it is
// saved and deleted. Of files that differ only in case, the unit's own
// spelling is the preset's, else the first in character-code order; the
// others stay. A folder that refuses the rename (here a folder of the name
// is in the way, as a read-only stick refuses any) keeps the file under
// its own name, and the preset is still loaded, saved and deleted.
TEST_F(PresetFiles, AFileInAnyCaseIsTheOneItsListedNameReadsAndWrites)
{
    struct Case
    {
        const char *name;
        QStringList files;
        QString preset;
        const char *found;
        const char *used;
        bool renameRefused;
    };
    const Case cases[] = {
        {"small letters", {"p-01.xml"}, "P-01", "p-01.xml", "P-01.XML", false},
        {"capitals, small ending", {"STICKRADAR.xml"}, "STICKRADAR", "STICKRADAR.xml", "STICKRADAR.XML", false},
        {"mixed", {"StickRadar.Xml"}, "STICKRADAR", "StickRadar.Xml", "STICKRADAR.XML", false},
        {"small, capital ending", {"stickradar.XML"}, "STICKRADAR", "stickradar.XML", "STICKRADAR.XML", false},
        {"the unit's spelling among others", {"StickRadar.Xml", "STICKRADAR.XML", "stickradar.xml"}, "STICKRADAR",
         "STICKRADAR.XML", "STICKRADAR.XML", false},
        {"first in code order", {"stickradar.XML", "StickRadar.Xml", "STICKRADAR.xml"}, "STICKRADAR",
         "STICKRADAR.xml", "STICKRADAR.XML", false},
        {"rename refused", {"StickWide.Xml"}, "STICKWIDE", "StickWide.Xml", "StickWide.Xml", true},
        {"a letter without a Latin-1 capital", {"Gro\xc3\x9f" "e \xc2\xb5s.xml"}, "GRO\xc3\x9f" "E \xc2\xb5S",
         "Gro\xc3\x9f" "e \xc2\xb5s.xml", "GRO\xc3\x9f" "E \xc2\xb5S.XML", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(presetFolder()).removeRecursively();
        for (const QString &file : c.files) {
            ConfigManager writer;
            fillGroups(writer, {file});
            writePreset(file, writer.presetText());
        }
        if (c.renameRefused) {
            ASSERT_TRUE(QDir(presetFolder()).mkdir(c.preset + QStringLiteral(".XML")));
        }
        const QString found = QString::fromUtf8(c.found);
        const QString used = QString::fromUtf8(c.used);
        QStringList files = c.files;
        files.sort();
        EXPECT_EQ(joined(manager->getPresetNames(false, -1)), c.preset.toStdString());
        EXPECT_EQ(manager->getPresetFile(c.preset).toStdString(), (manager->getPresetPath(-1) + found).toStdString());
        EXPECT_EQ(ConfigManager::isCompatible(manager->getPresetFile(c.preset)).toStdString(), "");
        EXPECT_EQ(joined(presetFiles()), joined(files)) << "listed and tested, the file keeps its name";

        manager->load(c.preset);
        EXPECT_EQ(joined(groupLabels(*manager)), found.toStdString());
        EXPECT_EQ(manager->loadedPresetName().toStdString(), c.preset.toStdString());
        files.replace(files.indexOf(found), used);
        files.sort();
        EXPECT_EQ(joined(presetFiles()), joined(files));

        group(*manager, 0)->m_label = QStringLiteral("saved");
        EXPECT_TRUE(manager->save());
        EXPECT_EQ(joined(presetFiles()), joined(files)) << "no file beside it";
        EXPECT_TRUE(readPreset(used).contains("<Label>saved</Label>"));
        EXPECT_FALSE(manager->isChanged());

        // Only the saved file goes; the list's first preset is loaded in its
        // place, and one of the others takes the name NAME.XML in turn.
        manager->deletePreset(c.preset);
        const QStringList left = presetFiles();
        EXPECT_EQ(left.size(), c.files.size() - 1);
        for (const QString &file : left)
            EXPECT_FALSE(readPreset(file).contains("<Label>saved</Label>")) << file.toStdString();
    }
}

TEST_F(PresetFiles, SavingRemovesTheLoadedFileOnlyOnATrueRename)
{
    savePreset(QStringLiteral("A"), {"a"});
    ASSERT_EQ(presetFiles(), QStringList{"A.XML"});

    // Saved under the loaded name (in any case): the file is replaced, never
    // removed.
    manager->load(QStringLiteral("A"));
    group(*manager, 0)->m_label = QStringLiteral("changed");
    EXPECT_TRUE(manager->save());
    EXPECT_EQ(presetFiles(), QStringList{"A.XML"});
    group(*manager, 0)->m_label = QStringLiteral("again");
    manager->save(QStringLiteral("a"));
    EXPECT_EQ(presetFiles(), QStringList{"A.XML"});
    EXPECT_TRUE(readPreset(QStringLiteral("A.XML")).contains("again"));

    // A true rename: the new file is written, then the old one goes.
    manager->load(QStringLiteral("A"));
    manager->save(QStringLiteral("B"));
    EXPECT_EQ(presetFiles(), QStringList{"B.XML"});
    EXPECT_TRUE(manager->isChanged());
    EXPECT_EQ(manager->loadedPresetName(), QLatin1String("A"));

    // With AppDebug the loaded file's last state stays as ".BAK".
    manager->load(QStringLiteral("B"));
    globalConfig.AppDebug.setValue(true);
    const QByteArray before = readPreset(QStringLiteral("B.XML"));
    group(*manager, 0)->m_label = QStringLiteral("newer");
    manager->save(QStringLiteral("C"));
    globalConfig.AppDebug.setValue(false);
    globalConfig.save(false);
    EXPECT_EQ(presetFiles(), (QStringList{"B.XML.BAK", "C.XML"}));
    EXPECT_EQ(readPreset(QStringLiteral("B.XML.BAK")), before);
}

// A tree the writer refuses (deeper than the reader takes) is reported as a
// failed save and leaves the file as it was.
TEST_F(PresetFiles, PresetTheWriterRefusesLeavesTheFile)
{
    savePreset(QStringLiteral("A"), {"a"});
    const QByteArray before = readPreset(QStringLiteral("A.XML"));
    manager->load(QStringLiteral("A"));
    RecordGroup::extraDepth = configXmlMaxDepth + 1;
    startCapture();
    EXPECT_FALSE(manager->save());
    stopCapture();
    EXPECT_EQ(readPreset(QStringLiteral("A.XML")), before);
    manager->save(QStringLiteral("B"));
    EXPECT_EQ(presetFiles(), QStringList{"A.XML"});
}

// With AppDebug a save first keeps the loaded file's last state as ".BAK";
// a backup that cannot be kept (a folder in its place) stops the save: the
// file is not written over, and the save fails and says why.
TEST_F(PresetFiles, ABackupThatCannotBeKeptStopsTheSave)
{
    savePreset(QStringLiteral("A"), {"a"});
    const QByteArray before = readPreset(QStringLiteral("A.XML"));
    ASSERT_TRUE(QDir().mkpath(presetFolder() + QStringLiteral("A.XML.BAK")));
    manager->load(QStringLiteral("A"));
    globalConfig.AppDebug.setValue(true);
    group(*manager, 0)->m_label = QStringLiteral("changed");
    startCapture();
    const bool saved = manager->save();
    const std::string out = stopCapture();
    globalConfig.AppDebug.setValue(false);
    globalConfig.save(false);
    EXPECT_FALSE(saved);
    EXPECT_EQ(readPreset(QStringLiteral("A.XML")), before);
    EXPECT_NE(out.find("A.XML.BAK\" not written (rename: Is a directory)"), std::string::npos) << out;
    EXPECT_NE(out.find("the preset is not saved, since its backup could not be kept"), std::string::npos) << out;
    EXPECT_TRUE(manager->isChanged());
}

TEST_F(PresetFiles, BuiltInPresetIsBuiltNeverWritten)
{
    struct Case
    {
        int rotation;
        int columns;
        int rows;
        QRect meter;
        QRect correlator;
    };
    const Case cases[] = {
        {2, 32, 18, QRect(8, 0, 16, 12), QRect(8, 12, 16, 6)},
        {1, 18, 32, QRect(0, 0, 18, 26), QRect(0, 26, 18, 6)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rotation);
        screenRotation = c.rotation;
        gridColumns = c.columns;
        gridRows = c.rows;
        factory.defaultLayouts.clear();
        manager->load(QStringLiteral("DEFAULT"));
        ASSERT_EQ(factory.defaultLayouts.size(), 1u);
        EXPECT_EQ(factory.defaultLayouts[0].programMeter, c.meter);
        EXPECT_EQ(factory.defaultLayouts[0].multicorrelator, c.correlator);
        EXPECT_EQ(groupLabels(*manager), QStringList{"default"});
        EXPECT_EQ(group(*manager, 0)->m_identifier, 0);
        EXPECT_EQ(manager->loadedPresetName(), QLatin1String("DEFAULT"));
        EXPECT_EQ(manager->loadState(), int(ConfigManager::PresetLoaded));
    }

    // Saving it saves the device settings only.
    EXPECT_FALSE(manager->save());
    startCapture();
    manager->save(QStringLiteral("default"));
    EXPECT_NE(stopCapture().find("not a valid preset name"), std::string::npos);
    EXPECT_TRUE(presetFiles().isEmpty());

    // Without a domain the groups there stay.
    domains.domains.clear();
    fillGroups(*manager, {"kept"});
    manager->load(QStringLiteral("DEFAULT"));
    EXPECT_EQ(groupLabels(*manager), QStringList{"kept"});
}

TEST_F(PresetFiles, NamesThatWouldLeaveTheFolderAreRefused)
{
    savePreset(QStringLiteral("GOOD"), {"good"});
    manager->load(QStringLiteral("GOOD"));
    const QString names[] = {
        QStringLiteral("../../global"), QStringLiteral("A/B"), QStringLiteral(".."),
        QStringLiteral("A") + QChar(0) + QStringLiteral("B"), QStringLiteral("A\nB"), QString(252, QLatin1Char('L')),
        QString(),
    };
    for (const QString &name : names) {
        SCOPED_TRACE(name.left(20).toStdString());
        startCapture();
        manager->save(name);
        manager->load(name);
        manager->deletePreset(name);
        const std::string out = stopCapture();
        EXPECT_NE(out.find("is not a valid preset name"), std::string::npos) << out;
        EXPECT_EQ(manager->getPresetName(), QLatin1String("GOOD"));
        EXPECT_EQ(groupLabels(*manager), QStringList{"good"});
        EXPECT_EQ(presetFiles(), QStringList{"GOOD.XML"});
        EXPECT_EQ(QDir(path(QStringLiteral("configfs"))).entryList(QDir::Files), QStringList{"global.xml"});
    }
    // The longest name that fits a file name is taken.
    manager->save(QString(251, QLatin1Char('L')));
    EXPECT_EQ(presetFiles().size(), 1);
    EXPECT_EQ(presetFiles().value(0).size(), 255);
}

// A file that is missing, unreadable, corrupt or made for another device
// leaves the preset on the screen as it was, and says why.
TEST_F(PresetFiles, RefusedFileLeavesTheCurrentPreset)
{
    savePreset(QStringLiteral("GOOD"), {"good"});
    manager->load(QStringLiteral("GOOD"));
    const int startsBefore = processors.starts;

    struct Case
    {
        const char *name;
        QByteArray text;
        const char *message;
    };
    QByteArray portrait = readPreset(QStringLiteral("GOOD.XML"));
    portrait.replace("<ScreenRotate>2<", "<ScreenRotate>1<");
    const Case cases[] = {
        {"EMPTY", "", "preset not loaded: File corrupted"},
        {"NOINFO", "<Config><InstrumentGroups><AudioGroup/></InstrumentGroups></Config>",
         "incompatible preset, not loaded: File corrupted"},
        {"TURNED", portrait, "incompatible preset, not loaded: Differing screen rotation"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writePreset(QLatin1String(c.name) + QStringLiteral(".XML"), c.text);
        startCapture();
        manager->load(QLatin1String(c.name));
        const std::string out = stopCapture();
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_EQ(groupLabels(*manager), QStringList{"good"});
        EXPECT_EQ(manager->getPresetName(), QLatin1String("GOOD"));
        EXPECT_EQ(manager->loadedPresetName(), QLatin1String("GOOD"));
        EXPECT_EQ(manager->loadState(), int(ConfigManager::PresetLoaded));
        EXPECT_FALSE(manager->isChanged());
    }
    EXPECT_EQ(processors.starts, startsBefore);

    // An unreadable file.
    writePreset(QStringLiteral("LOCKED.XML"), presetText(1));
    QFile(presetFolder() + QStringLiteral("LOCKED.XML")).setPermissions(QFileDevice::Permissions());
    if (!QFile(presetFolder() + QStringLiteral("LOCKED.XML")).open(QIODevice::ReadOnly)) {
        startCapture();
        manager->load(QStringLiteral("LOCKED"));
        EXPECT_NE(stopCapture().find("preset not loaded: File open error"), std::string::npos);
        EXPECT_EQ(groupLabels(*manager), QStringList{"good"});
    }

    // A missing file changes only the name, so that Save writes it.
    manager->load(QStringLiteral("MISSING"));
    EXPECT_EQ(groupLabels(*manager), QStringList{"good"});
    EXPECT_EQ(manager->getPresetName(), QLatin1String("MISSING"));
    EXPECT_TRUE(manager->isChanged());
    EXPECT_TRUE(manager->save());
    EXPECT_TRUE(QFile::exists(presetFolder() + QStringLiteral("MISSING.XML")));
}

TEST_F(PresetFiles, RefusedFileWithNothingShownGivesTheBuiltInPreset)
{
    writePreset(QStringLiteral("TURNED.XML"), "<Config><Info><ConfigVersion>1</ConfigVersion>"
                                              "<ScreenRotate>3</ScreenRotate><Domains/></Info></Config>");
    startCapture();
    manager->load(QStringLiteral("TURNED"));
    EXPECT_NE(stopCapture().find("incompatible preset, not loaded: Differing screen rotation"), std::string::npos);
    EXPECT_EQ(manager->getPresetName(), QLatin1String("DEFAULT"));
    EXPECT_EQ(groupLabels(*manager), QStringList{"default"});
}

TEST_F(PresetFiles, GroupsAreReadInFileOrderOnceTheProcessorsAreReset)
{
    writePreset(QStringLiteral("G.XML"),
                "<Config><Info><ConfigVersion>1</ConfigVersion><ScreenRotate>0</ScreenRotate><Domains/></Info>"
                "<InstrumentGroups><AudioGroup><Label>a</Label></AudioGroup><Mystery/>"
                "<NonAudioGroup><Label>n</Label><IdentifierColorIndex>7</IdentifierColorIndex></NonAudioGroup>"
                "</InstrumentGroups><InstrumentGroups><AudioGroup><Label>second</Label></AudioGroup>"
                "</InstrumentGroups></Config>");
    fillGroups(*manager, {"old1", "old2"});
    processors.groupsAlive.clear();
    manager->load(QStringLiteral("G"));
    EXPECT_EQ(groupLabels(*manager), (QStringList{"a", "n"}));
    EXPECT_EQ(group(*manager, 1)->m_identifier, 7);
    // The processors were reset while the old groups still existed.
    ASSERT_FALSE(processors.groupsAlive.empty());
    EXPECT_EQ(processors.groupsAlive.front(), 2);
}

TEST_F(PresetFiles, FactoryFlagsOfTheInfo)
{
    const QByteArray head = "<Config><Info><ConfigVersion>1</ConfigVersion><Domains/>";
    writePreset(QStringLiteral("CAL.XML"), head + "<isCalibrationPreset>1</isCalibrationPreset></Info></Config>");
    writePreset(QStringLiteral("SPDIF.XML"), head + "<isAnalogSpdifPreset>1</isAnalogSpdifPreset></Info></Config>");
    writePreset(QStringLiteral("PLAIN.XML"), head + "</Info></Config>");
    analogSpdifPresetLoaded = false;
    storeAdcCorrectionValue(0, 1.5f);
    startCapture();
    manager->load(QStringLiteral("CAL"));
    EXPECT_NE(stopCapture().find("Load calibration preset getAdcCalibration10(0): 0.000000"), std::string::npos);
    EXPECT_TRUE(calibrationPresetLoaded);
    EXPECT_EQ(getAdcCorrectionValue(0), 0.0f);
    manager->load(QStringLiteral("SPDIF"));
    EXPECT_FALSE(calibrationPresetLoaded);
    EXPECT_TRUE(analogSpdifPresetLoaded);
    manager->load(QStringLiteral("PLAIN"));
    EXPECT_TRUE(analogSpdifPresetLoaded);
}

TEST_F(PresetFiles, ChangeTestAndCancel)
{
    savePreset(QStringLiteral("A"), {"a"});
    savePreset(QStringLiteral("B"), {"b"});
    manager->load(QStringLiteral("A"));
    EXPECT_FALSE(manager->isChanged());
    group(*manager, 0)->m_label = QStringLiteral("edited");
    EXPECT_TRUE(manager->isChanged());
    manager->onCancel();
    EXPECT_EQ(groupLabels(*manager), QStringList{"a"});

    // A new preset cancels back to the one loaded before it.
    manager->deleteInstrumentGroups();
    manager->createNewPresetName();
    EXPECT_EQ(manager->getPresetName(), QLatin1String("P-01"));
    manager->onCancel();
    EXPECT_EQ(manager->getPresetName(), QLatin1String("A"));
    EXPECT_EQ(groupLabels(*manager), QStringList{"a"});

    // Deleting the loaded preset loads the first one left.
    manager->deletePreset(QStringLiteral("A"));
    EXPECT_EQ(manager->getPresetName(), QLatin1String("B"));
    EXPECT_EQ(groupLabels(*manager), QStringList{"b"});
    manager->deletePreset(QStringLiteral("B"));
    EXPECT_EQ(manager->getPresetName(), QLatin1String("DEFAULT"));

    // Nothing loaded and no cancel name: no groups, nothing loaded.
    ConfigManager fresh;
    fillGroups(fresh, {"x"});
    fresh.onCancel();
    EXPECT_TRUE(fresh.instrumentGroups().isEmpty());
    EXPECT_EQ(fresh.loadState(), int(ConfigManager::NothingLoaded));
}

TEST_F(PresetFiles, StartPresetIsTheStartupPresetOrTheFirst)
{
    savePreset(QStringLiteral("A"), {"a"});
    savePreset(QStringLiteral("B"), {"b"});
    globalConfig.StartupPreset.setValue(QStringLiteral("B"));
    manager->load();
    EXPECT_EQ(groupLabels(*manager), QStringList{"b"});
    ConfigManager other;
    globalConfig.StartupPreset.setValue(QStringLiteral("GONE"));
    other.load();
    EXPECT_EQ(other.getPresetName(), QLatin1String("A"));
    globalConfig.StartupPreset.setValue(QString());
    globalConfig.save(false);
}

TEST_F(PresetFiles, PresetsOnTheUsbStickAndFactoryPresets)
{
    writeFile(QStringLiteral("board/proc/mounts"), "/dev/sda1 /usb/a vfat rw 0 0\n");
    QDir().mkpath(path(QStringLiteral("board/usb/a/zav/kv5h/preset")));
    host.usbStick = true;
    globalConfig.InternalPreset.setValue(false);
    EXPECT_EQ(manager->getPresetPath(1), QLatin1String("/usb/a/zav/kv5h/preset/"));
    EXPECT_EQ(manager->getPresetPathWithoutEnding(), QLatin1String("/usb/a/zav/kv5h/"));
    writeFile(QStringLiteral("board/usb/a/zav/kv5h/preset/STICK.XML"), presetText(1));
    EXPECT_EQ(ConfigManager::getExternalPresetNames(), QStringList{"STICK"});
    manager->load(QStringLiteral("STICK"));
    EXPECT_EQ(manager->instrumentGroups().size(), 1);
    globalConfig.InternalPreset.setValue(true);
    EXPECT_EQ(manager->getPresetPath(1), QLatin1String("../../configfs/kv5v/preset/"));

    // An unnumbered device on the standard mainboard offers the factory
    // preset in its own portrait folder only, and reads it from the working
    // folder. The stick's portrait folder lists only what the stick holds.
    globalConfig.AppSerialNumber.setValue(QStringLiteral("999"));
    QDir().mkpath(path(QStringLiteral("board/usb/a/zav/kv5v/preset")));
    writeFile(QStringLiteral("board/usb/a/zav/kv5v/preset/RADAR.XML"), "x");
    EXPECT_EQ(joined(ConfigManager::getPresetNames(QStringLiteral("/usb/a/zav/kv5v/preset/"))), "RADAR");
    host.usbStick = false;
    EXPECT_EQ(manager->getPresetNames(true, 1), QStringList{"0_ANALOG_TO_SPDIF"});
    EXPECT_EQ(manager->getPresetNames(true, 0), QStringList{"DEFAULT"});
    // Only a file of the factory preset's own name, in any case, wherever it
    // lies; a name or a folder that merely holds it is its own.
    const struct
    {
        const char *file;
        const char *read;
    } files[] = {
        {"../../configfs/kv5v/preset/0_analog_to_spdif.xml", "0_ANALOG_TO_SPDIF.XML"},
        {"/usb/a/zav/kv5h/preset/0_AuxIn_To_Aes.Xml", "0_AUXIN_TO_AES.XML"},
        {"../../configfs/kv5v/preset/X0_ANALOG_TO_SPDIF.XML", nullptr},
        {"../../configfs/kv5v/preset/MY0_AUXIN_TO_AES.XML", nullptr},
        {"../../configfs/kv5v/preset/0_ANALOG_TO_SPDIF.XML.BAK", nullptr},
        {"../../configfs/kv5v/0_analog_to_spdif/RADAR.XML", nullptr},
    };
    for (const auto &f : files) {
        QFile file(QLatin1String(f.file));
        ConfigManager::redirectFactoryPreset(file);
        EXPECT_EQ(file.fileName().toStdString(), f.read ? f.read : f.file);
    }
    globalConfig.AppSerialNumber.setValue(QStringLiteral("1000"));
    EXPECT_EQ(manager->getPresetNames(true, 1), QStringList{"DEFAULT"});
}
