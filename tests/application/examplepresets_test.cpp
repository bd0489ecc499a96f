// The example presets of examples/presets/: the instruments that no menu
// creates, each in a preset of its own for the portrait and the landscape
// screen of the mainboard it runs on: the loudness radar on the standard
// mainboard, the vectorscope on the SDI mainboard (the only one whose FPGA
// feeds the vectorscope's processor and carries its points), made by the
// program's own writers. The test makes them again and compares them with
// the files in the tree (INSTRUMENTS_WRITE_DEVICE_FILES=1 writes them
// instead), and takes each into the preset folder as an upload does: it is
// stored, loaded with its instrument, and each instrument finds its
// processor.
#include "connectedunitfixture.h"
#include "treefile.h"

#include "config/channelmode/channelmoderegistry.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/meterscalemanager.h"
#include "dsp/dspcontroller.h"
#include "hardware/board/domain.h"
#include "instrument/instrument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <string>

namespace {

const QString ExampleFolder = QStringLiteral(TEST_SOURCE_DIR "/examples/presets/");

// An instrument at its cells of the layout grid.
struct Cells
{
    const char *className;
    int x, y, width, height;
};

struct ExamplePreset
{
    const char *file;
    int mainboard; // 0 the standard one, 7 the SDI mainboard
    bool portrait;
    const char *domain;
    const char *groupName;
    const char *loudnessType;
    // The instrument the example is for comes first.
    std::initializer_list<Cells> instruments;
};

// Portrait: 18 columns by 32 rows; landscape: 32 by 18. A stereo input:
// the analogue one of the standard mainboard, the first pair of the SDI
// input. The vectorscope is alone in its group: a programme meter or a
// loudness instrument beside it would take both processor cores.
const ExamplePreset examplePresets[] = {
    {"sdi/portrait/vectorscope.xml", 7, true, "sdi", "Vectorscope", "EBU", {{"VectorscopeInstrument", 0, 0, 18, 32}}},
    {"sdi/landscape/vectorscope.xml", 7, false, "sdi", "Vectorscope", "EBU", {{"VectorscopeInstrument", 0, 0, 32, 18}}},
    {"portrait/radar.xml", 0, true, "analog", "Radar", "EBU",
     {{"RadarInstrument", 0, 0, 18, 18}, {"LoudnessSumInstrument", 0, 18, 18, 14}}},
    {"landscape/radar.xml", 0, false, "analog", "Radar", "EBU",
     {{"RadarInstrument", 0, 0, 18, 18}, {"LoudnessSumInstrument", 18, 0, 14, 18}}},
};

// A unit of the mainboard of the test's parameter whose inputs play a 1 kHz
// sine of -20 dBFS, with the shipped scales and the processor images.
class ExamplePresetsTest : public ConnectedUnitFixture, public ::testing::WithParamInterface<int>
{
protected:
    ExamplePresetsTest() : ConnectedUnitFixture("-20", GetParam()) {}

    void SetUp() override
    {
        ConnectedUnitFixture::SetUp();
        if (HasFatalFailure())
            return;
        const std::string images = GetParam() == 7 ? "dsp-sdi/" : "dsp/";
        for (const char *image : {"MULTICOR.PBL", "VECSCOPE.PBL", "VECDUAL.PBL"})
            writeImage(appPath(images + image), 16);
        const QDir scales(QStringLiteral(TEST_SOURCE_DIR "/device/app/scale"));
        QDir().mkpath(QString::fromStdString(appPath("scale")));
        for (const QString &name : scales.entryList({"*.ska"}, QDir::Files))
            QFile::copy(scales.filePath(name), QString::fromStdString(appPath("scale/")) + name);
        captureStdout([] { meterScaleManagerInstance.loadScales(); });
        QDir().mkpath(QString::fromStdString(boardPath("home")));
    }

    void useOrientation(bool portrait)
    {
        if (portrait && !m_screenBefore)
            usePortraitUnit();
    }

    QByteArray exampleText(const ExamplePreset &example)
    {
        captureStdout([] { configManager.deleteInstrumentGroups(); });
        auto *group = new AudioGroup;
        group->setName(QLatin1String(example.groupName));
        group->setDomain(boardControllerInstance.getDomainByName(QLatin1String(example.domain)));
        group->setChannelMode(channelModeRegistry().getChannelModeByName(QStringLiteral("stereo")));
        group->setLoudnessType(createLoudnessType(QLatin1String(example.loudnessType), group));
        configManager.addInstrumentGroup(group);
        for (const Cells &cells : example.instruments) {
            Instrument *instrument = group->createInstrument(QLatin1String(cells.className));
            if (!instrument) {
                ADD_FAILURE() << cells.className << " not made in " << example.file;
                continue;
            }
            instrument->RasterX0.value = cells.x;
            instrument->RasterY0.value = cells.y;
            instrument->RasterWidth.value = cells.width;
            instrument->RasterHeight.value = cells.height;
            instrument->Visible.setValue(true);
            group->addInstrument(instrument);
        }
        return configManager.presetText();
    }
};

TEST_P(ExamplePresetsTest, ExamplesAreWhatTheWritersMake)
{
    for (const bool portrait : {false, true}) {
        useOrientation(portrait);
        for (const ExamplePreset &example : examplePresets) {
            if (example.portrait != portrait || example.mainboard != GetParam())
                continue;
            SCOPED_TRACE(example.file);
            compareOrWriteTreeFile(ExampleFolder + QLatin1String(example.file), exampleText(example));
        }
    }
}

// Each example, sent to a unit of its orientation, is taken into the preset
// folder and loaded with the instrument it is for, which the processors
// then serve.
TEST_P(ExamplePresetsTest, EachExampleIsTakenAndRuns)
{
    for (const bool portrait : {false, true}) {
        useOrientation(portrait);
        for (const ExamplePreset &example : examplePresets) {
            if (example.portrait != portrait || example.mainboard != GetParam())
                continue;
            SCOPED_TRACE(example.file);
            const QString sent = QString::fromStdString(boardPath("home/")) + QFileInfo(example.file).fileName();
            ASSERT_TRUE(QFile::copy(ExampleFolder + QLatin1String(example.file), sent));
            QString reason;
            captureStdout([&] { reason = configManager.storePresetFile(sent).problem().text(); });
            EXPECT_EQ(reason, QString());
            QFile::remove(sent);
            EXPECT_EQ(configManager.getPresetName(), QFileInfo(example.file).baseName().toUpper());
            ASSERT_EQ(configManager.instrumentGroups().size(), 1);
            auto *group = dynamic_cast<AudioGroup *>(configManager.instrumentGroups().first());
            ASSERT_TRUE(group);
            QStringList classes;
            for (Instrument *instrument : group->getInstruments())
                classes << instrument->getClassName();
            EXPECT_EQ(classes.size(), int(example.instruments.size()));
            EXPECT_TRUE(classes.contains(QLatin1String(example.instruments.begin()->className)))
                << classes.join(' ').toStdString();
            bool booted = false;
            const std::string said = captureStdout([&] {
                dspControllerInstance().createInstrumentsForResourceTest();
                booted = dspControllerInstance().bootDSPs();
            });
            EXPECT_TRUE(booted);
            // Every instrument finds its processor on the standard board.
            EXPECT_EQ(said.find("warning"), std::string::npos) << said;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Mainboards, ExamplePresetsTest, ::testing::Values(0, 7),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return info.param == 7 ? "Sdi" : "Standard";
                         });

} // namespace
