// Each preset folder holds the presets of its screen orientation (kv5h/
// landscape, kv5v/ portrait): a preset is written only into the folder of
// the orientation it is written for, and a folder's list offers only the
// presets that load in its orientation.
#include "presetbench.h"

#include "config/globalconfig.h"
#include "view/linuxfbdev.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

// A list as one line, for the failure messages.
std::string presetLine(const QStringList &names)
{
    return names.join(QLatin1Char(',')).toStdString();
}

} // namespace

class PresetOrientation : public PresetBench
{
protected:
    // The running screen, as the start sets it from the rotation setting.
    void startScreen(bool portrait)
    {
        globalConfig.rotation.setValue(portrait);
        screenRotation = portrait ? 1 : 2;
    }

    // A preset as the manager writes it on a screen of that orientation.
    QByteArray presetFor(bool portrait, const QString &label)
    {
        const int running = screenRotation;
        screenRotation = portrait ? 1 : 2;
        ConfigManager writer;
        fillGroups(writer, {label});
        const QByteArray text = writer.presetText();
        screenRotation = running;
        return text;
    }
};

// With a portrait preset shown, the System menu turns the rotation setting
// to landscape, and its Save writes the settings and the preset before the
// restart: the preset goes into the portrait folder, whose orientation it
// is written for, never into the landscape one.
TEST_F(PresetOrientation, APresetIsSavedIntoTheFolderOfItsOrientation)
{
    startScreen(true);
    globalConfig.UsePowerOffPreset.setValue(true);
    writePreset(QStringLiteral("RADAR.XML"), presetFor(true, QStringLiteral("radar")), "kv5v");
    manager->load(QStringLiteral("RADAR"));
    ASSERT_EQ(presetLine(groupLabels(*manager)), "radar");

    globalConfig.rotation.setValue(false);
    group(*manager, 0)->m_label = QStringLiteral("edited");
    EXPECT_TRUE(manager->save());
    EXPECT_EQ(presetLine(presetFiles("kv5h")), "");
    EXPECT_EQ(presetLine(presetFiles("kv5v")), "RADAR.XML");
    EXPECT_TRUE(readPreset(QStringLiteral("RADAR.XML"), "kv5v").contains("<ScreenRotate>1</ScreenRotate>"));
    EXPECT_TRUE(readPreset(QStringLiteral("RADAR.XML"), "kv5v").contains("edited"));

    // Started again in landscape: the portrait preset is neither listed
    // nor loaded; the landscape folder's first preset is.
    writePreset(QStringLiteral("LEVEL.XML"), presetFor(false, QStringLiteral("level")), "kv5h");
    startScreen(false);
    globalConfig.load();
    ConfigManager restarted;
    EXPECT_EQ(presetLine(restarted.getPresetNames(true, -1)), "LEVEL");
    restarted.load();
    EXPECT_EQ(restarted.getPresetName(), QLatin1String("LEVEL"));
    EXPECT_EQ(presetLine(groupLabels(restarted)), "level");
}

// A preset lying in the folder of the other orientation (as an older
// version saved it there, or as copied from a stick) is not offered by that
// folder's lists, where it could only say "Differing screen rotation"; a
// file that cannot be read as a preset is still offered, to say why it does
// not load. Each orientation's lists are their folder's, whichever screen
// runs.
TEST_F(PresetOrientation, AListOffersOnlyThePresetsOfItsOrientation)
{
    startScreen(false);
    writePreset(QStringLiteral("LEVEL.XML"), presetFor(false, QStringLiteral("level")));
    writePreset(QStringLiteral("RADAR.XML"), presetFor(true, QStringLiteral("radar")));
    writePreset(QStringLiteral("CUT.XML"), presetFor(false, QStringLiteral("cut")).left(100));
    writePreset(QStringLiteral("SCOPE.XML"), presetFor(true, QStringLiteral("scope")), "kv5v");
    writePreset(QStringLiteral("WIDE.XML"), presetFor(false, QStringLiteral("wide")), "kv5v");
    for (const bool portrait : {false, true}) {
        SCOPED_TRACE(portrait);
        startScreen(portrait);
        EXPECT_EQ(presetLine(manager->getInternalPresetNames(0)), "CUT,LEVEL");
        EXPECT_EQ(presetLine(manager->getInternalPresetNames(1)), "SCOPE");
    }
    // A file rewritten in the other orientation leaves the list, and comes
    // back with its own.
    startScreen(false);
    writePreset(QStringLiteral("LEVEL.XML"), presetFor(true, QStringLiteral("level")));
    EXPECT_EQ(presetLine(manager->getInternalPresetNames(0)), "CUT");
    writePreset(QStringLiteral("LEVEL.XML"), presetFor(false, QStringLiteral("level, again")));
    EXPECT_EQ(presetLine(manager->getInternalPresetNames(0)), "CUT,LEVEL");
}

// A file rewritten at the same size within the file system's time
// granularity (a millisecond here, two seconds on a FAT stick) is listed by
// what it holds now, not by what it held before.
TEST_F(PresetOrientation, AFileRewrittenAtTheSameSizeAndTimeIsListedByWhatItHoldsNow)
{
    startScreen(false);
    const QByteArray landscape = presetFor(false, QStringLiteral("level"));
    const QByteArray portrait = presetFor(true, QStringLiteral("level"));
    ASSERT_EQ(portrait.size(), landscape.size());
    writePreset(QStringLiteral("LEVEL.XML"), landscape);
    QFile file(presetFolder("kv5h") + QStringLiteral("LEVEL.XML"));
    const QDateTime written = QFileInfo(file).lastModified();
    ASSERT_EQ(presetLine(manager->getInternalPresetNames(0)), "LEVEL");
    const struct
    {
        const QByteArray &text;
        const char *listed;
    } rewrites[] = {{portrait, ""}, {landscape, "LEVEL"}, {portrait, ""}};
    for (const auto &rewrite : rewrites) {
        SCOPED_TRACE(rewrite.listed);
        writePreset(QStringLiteral("LEVEL.XML"), rewrite.text);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
        file.close();
        EXPECT_EQ(presetLine(manager->getInternalPresetNames(0)), rewrite.listed);
    }
}
