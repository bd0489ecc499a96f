// The device settings and a preset saved on a full disk (the simulated
// board's knob disk.fail): the stored files stay whole, the saves say so and
// report the failure, and once there is room again the next start reads the
// old files as they were.
#include "presetbench.h"

#include "config/globalconfig.h"

#include <QDir>

class FullDisk : public PresetBench
{
protected:
    // The lines of the captured output that warn about `file`.
    static std::string warningsAbout(const std::string &out, const std::string &file)
    {
        std::string lines;
        std::size_t start = 0;
        while (start < out.size()) {
            std::size_t end = out.find('\n', start);
            end = end == std::string::npos ? out.size() : end + 1;
            const std::string line = out.substr(start, end - start);
            if (line.rfind("warning: ", 0) == 0 && line.find(file) != std::string::npos)
                lines += line;
            start = end;
        }
        return lines;
    }
};

TEST_F(FullDisk, SettingsSaveKeepsTheFileAndSaysSo)
{
    globalConfig.StartupPreset.setValue(QStringLiteral("P-01"));
    globalConfig.save(false);
    const QByteArray before = readFile(QStringLiteral("configfs/global.xml"));
    ASSERT_TRUE(before.contains("<StartupPreset>P-01</StartupPreset>"));

    knob("disk.fail", "write");
    globalConfig.Language.setValue(QStringLiteral("de"));
    host.calls.clear();
    startCapture();
    globalConfig.save(false);
    const std::string out = stopCapture();
    EXPECT_EQ(warningsAbout(out, "global.xml"), "warning: \"../../configfs/global.xml\" not written (write: No "
                                                "space left on device): the file stays as it was\n");
    EXPECT_NE(out.find("can't save global config file\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("needsRestart"), std::string::npos) << "a failed save goes no further";
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_TRUE(globalConfig.isChanged());
    EXPECT_EQ(readFile(QStringLiteral("configfs/global.xml")), before);
    EXPECT_EQ(QDir(path(QStringLiteral("configfs"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{"global.xml"});

    // The next start, with room again, reads the old settings.
    knob("disk.fail", "");
    globalConfig.load();
    EXPECT_EQ(globalConfig.StartupPreset.getValue(), QLatin1String("P-01"));
    EXPECT_EQ(globalConfig.Language.getValue(), QLatin1String("en"));
}

TEST_F(FullDisk, PresetSaveKeepsTheFileAndReportsTheFailure)
{
    manager->load(QStringLiteral("DEFAULT"));
    fillGroups(*manager, {"stored"});
    manager->save(QStringLiteral("P-01"));
    const QByteArray before = readPreset(QStringLiteral("P-01.XML"));
    ASSERT_TRUE(before.contains("stored"));

    manager->load(QStringLiteral("P-01"));
    group(*manager, 0)->m_label = QStringLiteral("edited");
    knob("disk.fail", "write");
    startCapture();
    EXPECT_FALSE(manager->save());
    const std::string out = stopCapture();
    EXPECT_EQ(warningsAbout(out, "P-01.XML"), "warning: \"../../configfs/kv5h/preset/P-01.XML\" not written (write: "
                                              "No space left on device): the file stays as it was\n");
    EXPECT_EQ(readPreset(QStringLiteral("P-01.XML")), before);
    EXPECT_TRUE(manager->isChanged());

    knob("disk.fail", "");
    ConfigManager reader;
    reader.load(QStringLiteral("P-01"));
    ASSERT_EQ(reader.instrumentGroups().size(), 1);
    EXPECT_EQ(static_cast<RecordGroup *>(reader.instrumentGroups().at(0))->m_label, QLatin1String("stored"));
    EXPECT_EQ(presetFiles(), QStringList{"P-01.XML"});
}
