// The presets the device folder ships, made by the program's own writers on
// the mainboard each is for, in the portrait orientation of the unit as it
// leaves the factory: the factory presets that an unnumbered unit lists in
// its portrait preset folder and reads from the program's working folder,
// and the serial test console's test presets. The test makes them again and
// compares them with the shipped files; with INSTRUMENTS_WRITE_DEVICE_FILES=1
// it writes them into device/app/ instead. The other tests load the shipped
// files on a fresh unit.
#include "connectedunitfixture.h"
#include "treefile.h"

#include "config/channelmode/channelmoderegistry.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "config/meterscalemanager.h"
#include "hardware/board/domain.h"
#include "instrument/multicorrelatorinstrument.h"
#include "view/linuxfbdev.h"
#include "view/screengeometry.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <string>

namespace {

const QString DeviceApp = QStringLiteral(TEST_SOURCE_DIR "/device/app/");
const int StandardMainboard = 0;
const int SdiMainboard = 7;

Domain *domain(const char *name)
{
    return boardControllerInstance.getDomainByName(QLatin1String(name));
}

// A group of the mode on the domain's first channels, with the instruments
// of the classes at their grid cells (portrait: 18 columns, 32 rows).
struct Placed
{
    const char *className;
    int x, y, width, height;
};

AudioGroup *addGroup(const char *name, const char *domainName, const char *mode,
                     std::initializer_list<Placed> instruments)
{
    auto *group = new AudioGroup;
    group->setName(QLatin1String(name));
    group->setDomain(domain(domainName));
    group->setChannelMode(channelModeRegistry().getChannelModeByName(QLatin1String(mode)));
    group->setLoudnessType(new SplLoudnessType(group));
    configManager.addInstrumentGroup(group);
    for (const Placed &placed : instruments) {
        Instrument *instrument = group->createInstrument(QLatin1String(placed.className));
        if (!instrument) {
            ADD_FAILURE() << placed.className << " not offered in group " << name;
            continue;
        }
        instrument->RasterX0.value = placed.x;
        instrument->RasterY0.value = placed.y;
        instrument->RasterWidth.value = placed.width;
        instrument->RasterHeight.value = placed.height;
        instrument->Visible.setValue(true);
        if (auto *correlator = dynamic_cast<MulticorrelatorInstrument *>(instrument))
            correlator->BarOrientation.setValue(BarOrientationHorizontal);
        group->addInstrument(instrument);
    }
    return group;
}

// The first two outputs of the domain `to` both play the first input of the
// domain `from`.
void routeToBothSides(const char *from, const char *to)
{
    Domain *source = domain(from);
    Domain *destination = domain(to);
    ASSERT_TRUE(source && destination);
    ASSERT_GE(destination->getOutputChannelCount(), 2) << to;
    for (int channel = 0; channel < 2; ++channel) {
        destination->getOutputChannel(channel, source);
        destination->setInputDomainIndex(channel, 0);
    }
}

// A measuring set-up: the programme meter of a stereo pair above its
// correlator.
const std::initializer_list<Placed> meterAndCorrelator = {{"ProgramMeterInstrument", 0, 0, 18, 24},
                                                         {"MulticorrelatorInstrument", 0, 24, 18, 8}};
// A programme meter over the whole screen.
const std::initializer_list<Placed> meterOnly = {{"ProgramMeterInstrument", 0, 0, 18, 32}};

const struct ShippedPreset
{
    const char *file;
    int mainboard;
    void (*build)();
    // The input channels the preset measures.
    int channels;
} shippedPresets[] = {
    // The standard mainboard routes no outputs: its S/PDIF output plays the
    // analogue input by its output-select lines, which the preset leaves as
    // they are.
    {"bin/0_ANALOG_TO_SPDIF.XML", StandardMainboard, [] { addGroup("ANALOG", "analog", "stereo", meterAndCorrelator); },
     2},
    // The aux input is one channel: its meter, and both sides of the first
    // AES output play it.
    {"bin/0_AUXIN_TO_AES.XML", SdiMainboard,
     [] {
         addGroup("AUX IN", "AuxIn", "single", meterOnly);
         routeToBothSides("AuxIn", "digital");
     },
     1},
    {"testpresets/TEST_ANALOG.XML", StandardMainboard, [] { addGroup("Analog test", "analog", "stereo", meterOnly); },
     2},
    // The six AES3 inputs in order, as a 5.1 group lays them out.
    {"testpresets/TEST_AES.XML", StandardMainboard, [] { addGroup("AES3 test", "digital", "5.1", meterOnly); }, 6},
    {"testpresets/0_CALIBRATION.XML", StandardMainboard,
     [] { addGroup("Calibration", "analog", "stereo", meterOnly); }, 2},
};

// A fresh unnumbered unit of the mainboard in portrait, whose inputs all
// play a 1 kHz sine of -20 dBFS.
class ShippedPresetsTest : public ConnectedUnitFixture, public ::testing::WithParamInterface<int>
{
protected:
    ShippedPresetsTest() : ConnectedUnitFixture("-20", GetParam()) {}

    void SetUp() override
    {
        ConnectedUnitFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (const char *image : {"dsp/MULTICOR.PBL", "dsp-sdi/MULTICOR.PBL"})
            writeImage(appPath(image), 16);
        // The shipped scales, where start-up reads them, for the scale
        // names the instruments keep.
        const QDir scales(QStringLiteral(TEST_SOURCE_DIR "/device/app/scale"));
        QDir().mkpath(QString::fromStdString(appPath("scale")));
        for (const QString &name : scales.entryList({"*.ska"}, QDir::Files))
            QFile::copy(scales.filePath(name), QString::fromStdString(appPath("scale/")) + name);
        captureStdout([] { meterScaleManagerInstance.loadScales(); });
        // The portrait unit: its screen and its preset folder.
        usePortraitUnit();
    }

    QByteArray presetText(const ShippedPreset &preset)
    {
        captureStdout([] { configManager.deleteInstrumentGroups(); });
        preset.build();
        return configManager.presetText();
    }

    bool loadFile(const QString &path)
    {
        QFile file(path);
        bool loaded = false;
        captureStdout([&] { loaded = configManager.loadFile(&file); });
        return loaded;
    }

    // Sets the loaded preset up on the processors and runs them for a second.
    void runProcessors()
    {
        captureStdout([this] {
            dspControllerInstance().createInstrumentsForResourceTest();
            EXPECT_TRUE(dspControllerInstance().bootDSPs());
            for (int frame = 0; frame < 60; ++frame) {
                m_now += 1000000 / 60 + 1;
                dspControllerInstance().fetchTaskListData();
            }
        });
    }

    // The level in dB that the second processor measures at its input
    // (silence: -999), which the test console reads.
    static float measuredLevel(int channel)
    {
        return dspWordToDbExact(dspControllerInstance().getData(1, 4, channel));
    }
};

TEST_P(ShippedPresetsTest, ShippedPresetsAreWhatTheWritersMake)
{
    for (const ShippedPreset &preset : shippedPresets) {
        if (preset.mainboard != GetParam())
            continue;
        compareOrWriteTreeFile(DeviceApp + QLatin1String(preset.file), presetText(preset));
    }
}

// Every preset that a fresh unnumbered unit of either mainboard lists is one
// that the preset list offers to load (its compatibility test passes) and
// that loads under its name and measures its input.
TEST_P(ShippedPresetsTest, EveryPresetAFreshUnitListsLoads)
{
    // The program's working folder as the device folder ships it.
    const QDir shipped(DeviceApp + "bin");
    for (const QString &file : shipped.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(shipped.filePath(file), QString::fromStdString(appPath("bin/")) + file));
    const QStringList names = configManager.getPresetNames(true, -1);
    ASSERT_EQ(names, QStringList{GetParam() == SdiMainboard ? "0_AUXIN_TO_AES" : "0_ANALOG_TO_SPDIF"});
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(ConfigManager::isCompatible(configManager.getPresetFile(name)), QString());
        captureStdout([&] { configManager.load(name); });
        EXPECT_EQ(configManager.loadedPresetName(), name);
        EXPECT_EQ(configManager.getPresetName(), name);
        ASSERT_EQ(configManager.instrumentGroups().size(), 1);
        auto *group = dynamic_cast<AudioGroup *>(configManager.instrumentGroups().first());
        ASSERT_TRUE(group && group->getDomain());
        ASSERT_FALSE(group->getInstruments().empty());
        runProcessors();
        for (int channel = 0; channel < group->getChannelCount(); ++channel)
            EXPECT_GT(measuredLevel(channel), -40.0) << "channel " << channel;
    }
}

// The test console's presets load on the portrait unit and measure the
// inputs its commands read: every channel it reads shows the sine, each at
// the same level.
TEST_P(ShippedPresetsTest, TheTestConsolesPresetsMeasureTheChannelsItReads)
{
    if (GetParam() != StandardMainboard)
        GTEST_SKIP() << "the test console's presets are made for the standard mainboard's inputs";
    for (const ShippedPreset &preset : shippedPresets) {
        const QString file = QLatin1String(preset.file);
        if (!file.startsWith(QLatin1String("testpresets/")))
            continue;
        SCOPED_TRACE(preset.file);
        ASSERT_TRUE(loadFile(DeviceApp + file));
        ASSERT_EQ(configManager.instrumentGroups().size(), 1);
        auto *group = dynamic_cast<AudioGroup *>(configManager.instrumentGroups().first());
        ASSERT_TRUE(group && group->getDomain());
        EXPECT_EQ(group->getChannelCount(), preset.channels);
        runProcessors();
        const float first = measuredLevel(0);
        EXPECT_GT(first, -40.0);
        for (int channel = 1; channel < preset.channels; ++channel)
            EXPECT_NEAR(measuredLevel(channel), first, 0.5) << "channel " << channel;
    }
}

INSTANTIATE_TEST_SUITE_P(Mainboards, ShippedPresetsTest, ::testing::Values(StandardMainboard, SdiMainboard),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(info.param == SdiMainboard ? "Sdi" : "Standard");
                         });

} // namespace
