#include "support/anonymousboardhost.h"
#include "support/freshglobalconfig.h"
#include "support/hardwarefixture.h"

#include "application/initalldefines.h"
#include "application/layerconnections.h"
#include "config/channelmode/channelmoderegistry.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/meterscalemanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "dsp/dsp.h"
#include "dsp/dspcontroller.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/bootenvironment.h"
#include "instrument/barattribute.h"
#include "instrument/instrument.h"
#include "instrument/loudnessbarconfig.h"
#include "instrument/multicorrelatorinstrument.h"
#include "instrument/programmeterinstrument.h"
#include "utility/dspvalueformat.h"
#include "view/linuxfbdev.h"

#include <QFile>
#include <QRect>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>
#include <filesystem>
#include <memory>

namespace {

// The heaviest load the processors accept, as bench/HEAVY.XML holds it for
// bench/meter-figures.sh: on the SDI mainboard, audio groups on all sixteen
// inputs of the programme-meter processor, each with its programme meter
// (loudness bars with a PPM spot), the stereo groups' multicorrelators and
// the radar, every one placed visibly on the portrait raster where it draws
// whole. The loudness sum, range, numeric and status instruments would need
// more of the 272 x 480 screen than these leave.
struct GroupPlan
{
    const char *mode;
    int firstInput;
};

const GroupPlan groupPlans[] = {{"7.1", 0}, {"stereo", 8}, {"stereo", 10}, {"3.1", 12}};

struct Placed
{
    int group;
    const char *className;
    QRect cells;
};

const Placed placements[] = {
    {0, "ProgramMeterInstrument", QRect(0, 0, 18, 7)},
    {1, "ProgramMeterInstrument", QRect(0, 7, 9, 7)},
    {1, "MulticorrelatorInstrument", QRect(0, 14, 9, 3)},
    {2, "ProgramMeterInstrument", QRect(9, 7, 9, 7)},
    {2, "MulticorrelatorInstrument", QRect(9, 14, 9, 3)},
    {3, "ProgramMeterInstrument", QRect(0, 17, 10, 9)},
    {0, "RadarInstrument", QRect(10, 17, 8, 8)},
};

const int portraitRotation = 1;

class BenchHost : public AnonymousBoardHost
{
public:
    BootEnvironment &bootEnvironment() override { return *m_environment; }

    std::unique_ptr<BootEnvironment> m_environment;
};

// A portrait unit on the SDI mainboard with every layer connected, as
// start-up leaves it.
class HeavyPresetTest : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        if (HasFatalFailure())
            return;
        openBoard(7);
        std::filesystem::copy(std::string(TEST_SOURCE_DIR) + "/device/app/scale", appPath("scale"),
                              std::filesystem::copy_options::recursive);
        writeFile(root() + "/board/dev/environment", std::string(0x40000, '\0'));
        std::filesystem::create_directories(root() + "/configfs");
        Dsp::setLatestFrame(0);
        if (!dspValueFormat.isInitialized())
            dspValueFormat.init();
        m_rotation = screenRotation;
        screenRotation = portraitRotation;
        boardControllerInstance.clear();
        captureStdout([] { boardControllerInstance.init(); });
        m_host.m_environment = std::make_unique<BootEnvironment>();
        GlobalConfigHost::install(&m_host);
        connectLayers();
        captureStdout([] {
            initAllDefines();
            registerGlobalConfig();
            globalConfig.load();
            configManager.init();
            configManager.load(QStringLiteral("DEFAULT"));
            configManager.deleteInstrumentGroups();
        });
    }
    void TearDown() override
    {
        captureStdout([] {
            dspControllerInstance().startConfig();
            configManager.deleteInstrumentGroups();
        });
        GlobalConfigHost::install(nullptr);
        boardControllerInstance.clear();
        screenRotation = m_rotation;
        Dsp::setLatestFrame(0);
        // The scales and settings this unit read stay with it: registered
        // settings would reach the next test's presets.
        meterScaleManagerInstance.clear();
        freshGlobalConfig();
        HardwareFixture::TearDown();
    }

    // The groups of the plan with the placed instruments, each accepted by
    // its group's offer or, for the radar that only a stored preset brings,
    // by the processors' resource test.
    void buildPreset()
    {
        std::vector<InstrumentGroup *> groups;
        for (const GroupPlan &plan : groupPlans) {
            auto *group = new AudioGroup;
            group->setDomain(boardControllerInstance.getDomainByName("sdi"));
            group->setChannelMode(channelModeRegistry().getChannelModeByName(plan.mode));
            group->setLoudnessType(createLoudnessType("EBU", group));
            for (int channel = 0; channel < group->getChannelCount(); ++channel)
                group->setDomainIndex(channel, plan.firstInput + channel);
            configManager.addInstrumentGroup(group);
            groups.push_back(group);
        }
        for (const Placed &entry : placements) {
            auto *group = static_cast<AudioGroup *>(groups[size_t(entry.group)]);
            bool accepted = false;
            captureStdout([&] {
                accepted = group->getPossibleInstrumentClassNames().contains(entry.className)
                    || (QLatin1String(entry.className) == QLatin1String("RadarInstrument")
                        && AudioGroup::isInstrumentPossible(entry.className, group));
            });
            ASSERT_TRUE(accepted) << entry.group << " " << entry.className;
            Instrument *instrument = group->createInstrument(entry.className);
            ASSERT_NE(instrument, nullptr) << entry.className;
            place(instrument, entry.cells);
            group->addInstrument(instrument);
        }
    }

    static void place(Instrument *instrument, const QRect &cells)
    {
        instrument->RasterX0.value = cells.x();
        instrument->RasterY0.value = cells.y();
        instrument->RasterWidth.value = cells.width();
        instrument->RasterHeight.value = cells.height();
        instrument->Visible.setValue(true);
        if (auto *meter = dynamic_cast<ProgramMeterInstrument *>(instrument)) {
            if (LoudnessBarConfig *bars = meter->getLoudnessBarConfig()) {
                for (BarAttribute *bar : bars->getBarAttributes())
                    bar->BargraphEnabled.value = true;
            }
            meter->BarStyle.setValue(BarStyleLoudBar2xSpot);
        }
        if (auto *correlator = dynamic_cast<MulticorrelatorInstrument *>(instrument))
            correlator->BarOrientation.setValue(BarOrientationHorizontal);
    }

    BenchHost m_host;
    int m_rotation = 0;
};

TEST_F(HeavyPresetTest, TheBenchPresetLoadsWithEveryInstrumentPlacedAndServedByTheProcessors)
{
    QFile file(QStringLiteral(TEST_SOURCE_DIR "/bench/HEAVY.XML"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    bool loaded = false;
    captureStdout([&] { loaded = configManager.loadFile(&file); });
    ASSERT_TRUE(loaded);
    const QList<PresetGroup *> groups = configManager.instrumentGroups();
    ASSERT_EQ(groups.size(), int(std::size(groupPlans)));
    int inputs = 0;
    for (size_t index = 0; index < std::size(groupPlans); ++index) {
        auto *group = dynamic_cast<AudioGroup *>(groups.at(int(index)));
        ASSERT_NE(group, nullptr) << index;
        EXPECT_EQ(group->getChannelMode()->name.getValue(), QLatin1String(groupPlans[index].mode));
        EXPECT_EQ(group->getDomainIndex(0), groupPlans[index].firstInput);
        inputs += group->getChannelCount();
    }
    EXPECT_EQ(inputs, 16);
    for (const Placed &entry : placements) {
        auto *group = dynamic_cast<AudioGroup *>(groups.at(entry.group));
        Instrument *instrument = group->getInstrumentByClassName(entry.className);
        ASSERT_NE(instrument, nullptr) << entry.group << " " << entry.className;
        EXPECT_TRUE(instrument->Visible.value) << entry.className;
        EXPECT_EQ(QRect(instrument->RasterX0.value, instrument->RasterY0.value, instrument->RasterWidth.value,
                        instrument->RasterHeight.value),
                  entry.cells)
            << entry.group << " " << entry.className;
    }
    // Every instrument is set up on the processors: none is refused.
    const std::string setup = captureStdout([] { dspControllerInstance().createInstrumentsForResourceTest(); });
    EXPECT_EQ(setup.find("warning"), std::string::npos) << setup;
}

// Writes bench/HEAVY.XML again with the program's own preset writer, run as
// HEAVY_PRESET_OUT=<file> test_application --gtest_also_run_disabled_tests
// --gtest_filter='*WritesTheBenchPreset'.
TEST_F(HeavyPresetTest, DISABLED_WritesTheBenchPreset)
{
    buildPreset();
    const char *out = std::getenv("HEAVY_PRESET_OUT");
    ASSERT_NE(out, nullptr) << "HEAVY_PRESET_OUT names the file to write";
    QFile file(QString::fromLocal8Bit(out));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(configManager.presetText());
}

} // namespace
