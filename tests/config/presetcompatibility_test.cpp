/*
 * Tests ConfigManager's compatibility check of preset files. It checks the message for each kind
 * of head, that results are cached per path until ResetIsCompatibleMap, and how the 7-inch
 * simulation and the screen rotation change the rules. It also covers the rotation-only test used
 * while browsing, the renaming of lower-case files, the refusal of presets beyond the unit's
 * group, instrument, channel and size limits, and the refusal of files that are not regular files.
 * Two helpers build the preset text: one wraps an Info element alone, the other builds a full
 * landscape preset with generated groups.
 */
#include "presetbench.h"

#include "config/globalconfig.h"
#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"
#include "view/linuxfbdev.h"

#include <QDir>
#include <QFile>

#include <memory>

#include <sys/stat.h>

namespace {

// A preset's head with the given "Info" content.
QByteArray presetWithInfo(const QByteArray &info)
{
    // The Info content goes in verbatim, and no InstrumentGroups element is added, so only the
    // head is tested.
    return "<Config>\n<Info>" + info + "</Info>\n</Config>\n";
}

// A single Digital domain with 8 input channels, within the unit's Digital 8/8.
const QByteArray domainsOk = "<Domains><Digital><InputChannelCount>8</InputChannelCount></Digital></Domains>";

// A preset file and the message its test gives.
struct PresetCase
{
    const char *file;
    // A null text means no file is written, as for MISSING. An empty message means the preset is
    // compatible.
    QByteArray text;
    const char *message;
};

} // namespace

class PresetCompatibility : public PresetBench
{
};

// Every message of the test, for its case, on a landscape 9-inch unit with
// the domains Digital (8/8) and Analog (2/2).
TEST_F(PresetCompatibility, EveryMessageForItsCase)
{
    using Case = PresetCase;
    const QByteArray v1 = "<ConfigVersion>1</ConfigVersion>";
    // Rotations 2 and 0, and a missing rotation, pass on a landscape unit, while 1 and 3 fail. An
    // empty Domains element asks for nothing and passes. A missing ConfigVersion counts as a
    // version conflict. SDI names a domain the unit lacks. WIDE asks Analog for 4 output channels
    // against the unit's 2.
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
    // All files are written before any check, so every case sees the same folder.
    for (const Case &c : cases) {
        if (!c.text.isNull())
            writePreset(QLatin1String(c.file), c.text);
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // getPresetPath(-1) is the landscape folder, the one that writePreset and presetFolder()
        // use.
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
    // With the 7-inch simulation on, ScreenResolution7 matches the unit.
    globalConfig.Simulate7inch.setValue(true);
    std::unique_ptr<ConfigXmlNode> root(parseConfigXml(
        presetWithInfo(v1 + "<ScreenResolution>ScreenResolution7</ScreenResolution>" + domainsOk)));
    // isCompatibleImpl takes an already parsed tree, so it reads no file and uses no cache.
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
    // The file is found under its upper-case name, and its rotation of 1 still fails on the
    // landscape unit.
    EXPECT_EQ(ConfigManager::isCompatible(manager->getPresetPath(-1) + QStringLiteral("LOW.XML")),
              QLatin1String("Differing screen rotation"));
    // After the check, only the renamed LOW.XML is left in the folder.
    EXPECT_EQ(presetFiles(), QStringList{"LOW.XML"});
}

TEST_F(PresetCompatibility, RotationTestOfABrowsedPreset)
{
    // These heads carry only a rotation, with no version or domains, which is enough for the
    // rotation test.
    writePreset(QStringLiteral("WIDE.XML"), presetWithInfo("<ScreenRotate>2</ScreenRotate>"));
    writePreset(QStringLiteral("tall.xml"), presetWithInfo("<ScreenRotate>1</ScreenRotate>"), "kv5v");
    // A passing test also makes WIDE the current preset name.
    EXPECT_TRUE(manager->testPresetForRotationCompatibility(QStringLiteral("WIDE")));
    EXPECT_EQ(manager->getPresetName(), QLatin1String("WIDE"));
    EXPECT_FALSE(manager->testPresetForRotationCompatibility(QStringLiteral("GONE")));
    // The portrait folder is the one browsed last.
    manager->loadNextVertikalPreset();
    EXPECT_EQ(manager->previewRotation(), 1);
    // TALL has rotation 1, which is not the landscape rotation.
    EXPECT_FALSE(manager->testPresetForRotationCompatibility(QStringLiteral("TALL")));
    // The lower-case tall.xml was renamed by the test.
    EXPECT_EQ(presetFiles("kv5v"), QStringList{"TALL.XML"});
    QFile file(presetFolder() + QStringLiteral("WIDE.XML"));
    EXPECT_TRUE(ConfigManager::testFileForRotationCompatibility(&file));
    QFile missing(presetFolder() + QStringLiteral("NONE.XML"));
    EXPECT_FALSE(ConfigManager::testFileForRotationCompatibility(&missing));
}

namespace {

// A landscape preset of `audio` audio groups of `channels` channels and
// `instruments` instruments each, and `nonAudio` non-audio groups.
QByteArray presetWithGroups(int audio, int channels, int instruments, int nonAudio)
{
    // Builds comma-separated channel indices; for example, 3 channels give "0,1,2".
    QByteArray indices;
    for (int channel = 0; channel < channels; ++channel)
        indices += (channel ? "," : "") + QByteArray::number(channel);
    const QByteArray instrument = "<ProgramMeterInstrument><Visible>1</Visible></ProgramMeterInstrument>";
    const QByteArray audioGroup = "<AudioGroup><DomainIndices>" + indices + "</DomainIndices><Instruments>"
                                  + instrument.repeated(instruments) + "</Instruments></AudioGroup>";
    const QByteArray nonAudioGroup = "<NonAudioGroup><Instruments>" + instrument + "</Instruments></NonAudioGroup>";
    // A landscape rotation and domainsOk let every preset pass the head checks, so only the group
    // limits decide.
    return "<Config>\n<Info><ConfigVersion>1</ConfigVersion><ScreenRotate>2</ScreenRotate>" + domainsOk
           + "</Info>\n<InstrumentGroups>" + audioGroup.repeated(audio) + nonAudioGroup.repeated(nonAudio)
           + "</InstrumentGroups>\n</Config>\n";
}

} // namespace

// What the unit can hold loads; a preset beyond it is refused with its reason
// before the groups on the screen go.
TEST_F(PresetCompatibility, PresetsBeyondTheUnitsRoomAreRefused)
{
    using Case = PresetCase;
    // FULL sits at each limit: 8 audio groups of 8 channels and 16 instruments, plus 1 non-audio
    // group. Each other case goes one past a single limit, except HUGE, whose 10000 groups exceed
    // the size limit.
    const Case cases[] = {
        {"FULL.XML", presetWithGroups(8, 8, 16, 1), ""},
        {"NINEAUDIO.XML", presetWithGroups(9, 2, 1, 0), "Too many audio groups (at most 8)"},
        {"TWONONAUDIO.XML", presetWithGroups(1, 2, 1, 2), "Too many non-audio groups (at most 1)"},
        {"SEVENTEEN.XML", presetWithGroups(1, 2, 17, 0), "Too many instruments in a group (at most 16)"},
        {"NINECHANNELS.XML", presetWithGroups(1, 9, 1, 0), "Too many channels in a group (at most 8)"},
        {"HUGE.XML", presetWithGroups(10000, 8, 3, 0), "File too large"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        writePreset(QLatin1String(c.file), c.text);
        EXPECT_EQ(ConfigManager::isCompatible(manager->getPresetPath(-1) + QLatin1String(c.file)),
                  QLatin1String(c.message));
    }
    QFile full(presetFolder() + QStringLiteral("FULL.XML"));
    ASSERT_TRUE(manager->loadFile(&full));
    const int loaded = manager->instrumentGroups().size();
    // 8 audio groups plus 1 non-audio group.
    EXPECT_EQ(loaded, 9);
    for (const Case &c : cases) {
        // Compatible cases have an empty message and are skipped, since only refusals are checked
        // here.
        if (*c.message == 0)
            continue;
        SCOPED_TRACE(c.file);
        QFile file(presetFolder() + QLatin1String(c.file));
        testing::internal::CaptureStdout();
        EXPECT_FALSE(manager->loadFile(&file));
        EXPECT_NE(testing::internal::GetCapturedStdout().find(c.message), std::string::npos);
        // The group count is unchanged, so the groups on the screen were kept.
        EXPECT_EQ(manager->instrumentGroups().size(), loaded);
    }
}

// A FIFO or a device in a preset's place is refused at once: its open never
// waits for a writer, and a device is never read.
TEST_F(PresetCompatibility, OnlyRegularFilesAreRead)
{
    QDir().mkpath(presetFolder());
    const QString fifo = presetFolder() + QStringLiteral("FIFO.XML");
    // A FIFO with no writer; opening it for reading would block.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A symbolic link named like a preset that leads to a device file.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), presetFolder() + QStringLiteral("ZERO.XML")));
    for (const char *name : {"FIFO.XML", "ZERO.XML"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ConfigManager::isCompatible(manager->getPresetPath(-1) + QLatin1String(name)),
                  QLatin1String("File open error"));
        QFile file(presetFolder() + QLatin1String(name));
        EXPECT_FALSE(manager->loadFile(&file));
        EXPECT_FALSE(ConfigManager::testFileForRotationCompatibility(&file));
    }
}
