#include "presetbench.h"

#include "config/globalconfig.h"
#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"
#include "view/linuxfbdev.h"

#include <QFile>

#include <memory>

namespace {

// A preset's head with the given "Info" content.
QByteArray presetWithInfo(const QByteArray &info)
{
    return "<Config>\n<Info>" + info + "</Info>\n</Config>\n";
}

const QByteArray domainsOk = "<Domains><Digital><InputChannelCount>8</InputChannelCount></Digital></Domains>";

} // namespace

class PresetCompatibility : public PresetBench
{
};

// Every message of the test, for its case, on a landscape 9-inch unit with
// the domains Digital (8/8) and Analog (2/2).
TEST_F(PresetCompatibility, EveryMessageForItsCase)
{
    struct Case
    {
        const char *file;
        QByteArray text;
        const char *message;
    };
    const QByteArray v1 = "<ConfigVersion>1</ConfigVersion>";
    const Case cases[] = {
        {"GOOD.XML", presetWithInfo(v1 + "<ScreenRotate>2</ScreenRotate>" + domainsOk), ""},
        {"ROT0.XML", presetWithInfo(v1 + "<ScreenRotate>0</ScreenRotate>" + domainsOk), ""},
        {"NOROT.XML", presetWithInfo(v1 + domainsOk), ""},
        {"FEWER.XML", presetWithInfo(v1 + "<Domains/>"), ""},
        {"RES9.XML", presetWithInfo(v1 + "<ScreenResolution>ScreenResolution9</ScreenResolution>" + domainsOk), ""},
        {"MYDEFAULT.XML", presetWithInfo(v1 + domainsOk), "File name \"DEFAULT\" not allowed"},
        {"MISSING.XML", QByteArray(), "File open error"},
        {"EMPTY.XML", "no element at all", "File corrupted"},
        {"NOINFO.XML", "<Config><InstrumentGroups/></Config>", "File corrupted"},
        {"NODOMAINS.XML", presetWithInfo(v1), "File corrupted"},
        {"V2.XML", presetWithInfo("<ConfigVersion>2</ConfigVersion>" + domainsOk), "Version conflict"},
        {"V0.XML", presetWithInfo(domainsOk), "Version conflict"},
        {"ROT1.XML", presetWithInfo(v1 + "<ScreenRotate>1</ScreenRotate>" + domainsOk), "Differing screen rotation"},
        {"ROT3.XML", presetWithInfo(v1 + "<ScreenRotate>3</ScreenRotate>" + domainsOk), "Differing screen rotation"},
        {"RES7.XML", presetWithInfo(v1 + "<ScreenResolution>ScreenResolution7</ScreenResolution>" + domainsOk),
         "Differing screen resolution"},
        {"SDI.XML", presetWithInfo(v1 + "<Domains><Digital/><Sdi/><Analog/></Domains>"),
         "Required input domain interface not found: Sdi"},
        {"WIDE.XML",
         presetWithInfo(v1 + "<Domains><Analog><InputChannelCount>2</InputChannelCount>"
                             "<OutputChannelCount>4</OutputChannelCount></Analog></Domains>"),
         "Required input channel count not found: Analog"},
    };
    for (const Case &c : cases) {
        if (!c.text.isNull())
            writePreset(QLatin1String(c.file), c.text);
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = manager->getPresetPath(-1) + QLatin1String(c.file);
        startCapture();
        EXPECT_EQ(ConfigManager::isCompatible(file), QLatin1String(c.message));
        stopCapture();
        EXPECT_TRUE(debugLines().contains(QStringLiteral("isCompatible full scan")));
        // The answer is kept: the second test reads nothing.
        QFile::remove(presetFolder() + QLatin1String(c.file));
        startCapture();
        EXPECT_EQ(ConfigManager::isCompatible(file), QLatin1String(c.message));
        stopCapture();
        EXPECT_FALSE(debugLines().contains(QStringLiteral("isCompatible full scan")));
    }

    // A load runs the test afresh.
    ConfigManager::ResetIsCompatibleMap();
    globalConfig.Simulate7inch.setValue(true);
    std::unique_ptr<ConfigXmlNode> root(parseConfigXml(
        presetWithInfo(v1 + "<ScreenResolution>ScreenResolution7</ScreenResolution>" + domainsOk)));
    EXPECT_EQ(ConfigManager::isCompatibleImpl(root.get()), QString());
    globalConfig.Simulate7inch.setValue(false);
    EXPECT_EQ(ConfigManager::isCompatibleImpl(root.get()), QLatin1String("Differing screen resolution"));

    // A portrait unit turns the rotation rule round.
    screenRotation = 1;
    std::unique_ptr<ConfigXmlNode> portrait(
        parseConfigXml(presetWithInfo(v1 + "<ScreenRotate>3</ScreenRotate>" + domainsOk)));
    EXPECT_EQ(ConfigManager::isCompatibleImpl(portrait.get()), QString());
    EXPECT_TRUE(ConfigManager::isRotationCompatible(portrait.get()));
    screenRotation = 2;
    EXPECT_FALSE(ConfigManager::isRotationCompatible(portrait.get()));
}

TEST_F(PresetCompatibility, LowerCaseFileIsRenamedAndTested)
{
    writePreset(QStringLiteral("low.xml"),
                presetWithInfo("<ConfigVersion>1</ConfigVersion><ScreenRotate>1</ScreenRotate>" + domainsOk));
    EXPECT_EQ(ConfigManager::isCompatible(manager->getPresetPath(-1) + QStringLiteral("LOW.XML")),
              QLatin1String("Differing screen rotation"));
    EXPECT_EQ(presetFiles(), QStringList{"LOW.XML"});
}

TEST_F(PresetCompatibility, RotationTestOfABrowsedPreset)
{
    writePreset(QStringLiteral("WIDE.XML"), presetWithInfo("<ScreenRotate>2</ScreenRotate>"));
    writePreset(QStringLiteral("tall.xml"), presetWithInfo("<ScreenRotate>1</ScreenRotate>"), "kv5v");
    EXPECT_TRUE(manager->testPresetForRotationCompatibility(QStringLiteral("WIDE")));
    EXPECT_EQ(manager->getPresetName(), QLatin1String("WIDE"));
    EXPECT_FALSE(manager->testPresetForRotationCompatibility(QStringLiteral("GONE")));
    // The portrait folder is the one browsed last.
    manager->loadNextVertikalPreset();
    EXPECT_EQ(manager->previewRotation(), 1);
    EXPECT_FALSE(manager->testPresetForRotationCompatibility(QStringLiteral("TALL")));
    EXPECT_EQ(presetFiles("kv5v"), QStringList{"TALL.XML"});
    QFile file(presetFolder() + QStringLiteral("WIDE.XML"));
    EXPECT_TRUE(ConfigManager::testFileForRotationCompatibility(&file));
    QFile missing(presetFolder() + QStringLiteral("NONE.XML"));
    EXPECT_FALSE(ConfigManager::testFileForRotationCompatibility(&missing));
}
