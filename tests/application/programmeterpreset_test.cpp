#include "connectedunitfixture.h"

#include "application/initalldefines.h"
#include "application/layerconnections.h"
#include "config/boardglobalconfighost.h"
#include "config/channelmode/channelmoderegistry.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/meterscale.h"
#include "config/meterscalemanager.h"
#include "config/presetinstrument.h"
#include "dsp/dsp.h"
#include "dsp/dspcontroller.h"
#include "dsp/outputdata.h"
#include "dsp/ppmdsp.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/board/cycloneucorvane.h"
#include "hardware/board/domain.h"
#include "instrument/programmeterinstrument.h"
#include "menu/presetmenu.h"
#include "platform/simboard/simspidsp.h"
#include "utility/dspvalueformat.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// All inputs play a 1 kHz sine of -18 dBFS.
class ProgramMeterPresetTest : public ConnectedUnitFixture
{
protected:
    ProgramMeterPresetTest() : ConnectedUnitFixture("-18") {}
};

TEST_F(ProgramMeterPresetTest, ALoadedPresetsProgramMeterReadsTheBoardsSine)
{
    auto *group = new AudioGroup;
    group->setDomain(boardControllerInstance.getDomainByName("analog"));
    group->setChannelMode(channelModeRegistry().getChannelModeByName("stereo"));
    group->setLoudnessType(createLoudnessType("EBU", group));
    Instrument *created = group->createInstrument("ProgramMeterInstrument");
    ASSERT_NE(dynamic_cast<ProgramMeterInstrument *>(created), nullptr);
    group->addInstrument(created);
    configManager.addInstrumentGroup(group);
    const QByteArray saved = configManager.presetText();
    EXPECT_TRUE(saved.contains("<ProgramMeterInstrument")) << saved.constData();

    ASSERT_TRUE(load(saved));
    ASSERT_EQ(configManager.instrumentGroups().size(), 1);
    auto *loaded = dynamic_cast<AudioGroup *>(configManager.instrumentGroups().first());
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->getInstruments().size(), 1u);
    auto *meter = dynamic_cast<ProgramMeterInstrument *>(loaded->getInstruments().front());
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->dspAudioGroup(), static_cast<DspAudioGroup *>(loaded));

    // The controller takes the preset's group and its meter, sets both up
    // on the processors and boots them.
    const std::string output = captureStdout([] {
        dspControllerInstance().createInstrumentsForResourceTest();
        EXPECT_TRUE(dspControllerInstance().bootDSPs());
    });
    ASSERT_NE(loaded->ppmDsp(), nullptr) << output;
    ASSERT_EQ(loaded->m_ppmOutputData.size(), 2) << output;
    EXPECT_EQ(meter->getPpmDspNumber(), 0);
    EXPECT_EQ(meter->getPpmDspIndex(1), meter->getPpmDspIndex(0) + 1);
    int fetched = 0;
    for (int frame = 0; frame < 60; ++frame) {
        m_now += 1000000 / 60 + 1;
        fetchDspData();
        fetched += dspControllerInstance().frameCount();
    }
    EXPECT_EQ(fetched, 60) << "one frame a fetch";
    // The meter reads the sine at the group's inputs, in its number and on
    // its bar: the bar word is the position of -18 dB on the meter's scale.
    const MeterScale *scale = meterScaleManagerInstance.getScale(meter->getPpmBarConfig()->Scale.value);
    ASSERT_NE(scale, nullptr);
    for (int channel = 0; channel < 2; ++channel) {
        EXPECT_NEAR(dspWordToDbExact(meter->getPpmBalNum(channel)), -18.0f, 0.1f) << channel;
        const int perMille = int(std::lround(meter->getPpmBal(channel) * 1000.0 / 8388607.0));
        EXPECT_NEAR(scale->positionToDb(perMille), -18.0f, 0.2f) << channel;
    }
}

// The built-in preset, as a fresh unit starts with it: its group listens to
// the AES inputs ("digital"; the standard mainboard lists its S/PDIF
// inputs, also digital, before them), its programme meter is visible on
// grid cells, and the preset manager sees the real instruments.
TEST_F(ProgramMeterPresetTest, TheBuiltInPresetShowsItsProgrammeMeter)
{
    captureStdout([] { configManager.load(QStringLiteral("DEFAULT")); });
    ASSERT_EQ(configManager.instrumentGroups().size(), 1);
    auto *group = dynamic_cast<AudioGroup *>(configManager.instrumentGroups().first());
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->getDomain(), nullptr);
    EXPECT_EQ(group->getDomain()->name.getValue().toStdString(), "digital");
    ASSERT_FALSE(group->getInstruments().empty());
    const Instrument *meter = group->getInstruments().front();
    EXPECT_EQ(meter->getClassName(), QStringLiteral("ProgramMeterInstrument"));
    EXPECT_TRUE(meter->Visible.value);
    EXPECT_GT(meter->RasterWidth.value, 0);
    EXPECT_GT(meter->RasterHeight.value, 0);

    const QList<PresetInstrument *> seen = group->instruments();
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.front()->className(), QStringLiteral("ProgramMeterInstrument"));
    EXPECT_EQ(seen.front()->kind(), PresetInstrument::OtherInstrument);
    seen.front()->setVisible(false);
    EXPECT_FALSE(meter->Visible.value);
}

} // namespace

// Duplicating a group in the preset editor first rehearses the copy on the
// processors: its channels are taken once more on the programme-meter
// processor, and a copy that no longer fits there is refused.
TEST_F(ProgramMeterPresetTest, ADuplicateIsRefusedWhenTheProcessorsAreFull)
{
    const auto addGroup = [](const char *mode) {
        auto *group = new AudioGroup;
        group->setDomain(boardControllerInstance.getDomainByName("digital"));
        group->setChannelMode(channelModeRegistry().getChannelModeByName(mode));
        group->setLoudnessType(createLoudnessType("EBU", group));
        group->addInstrument(group->createInstrument("ProgramMeterInstrument"));
        configManager.addInstrumentGroup(group);
        return group;
    };
    AudioGroup *surround = addGroup("5.1");
    const int channels = surround->getChannelCount();
    ASSERT_EQ(channels, 6);
    bool possible = false;
    captureStdout([&] { possible = PresetMenu::isDuplicateAudioGroupPossible(surround); });
    EXPECT_TRUE(possible);
    ASSERT_NE(dspControllerInstance().currentPpmDsp(), nullptr);
    EXPECT_EQ(dspControllerInstance().currentPpmDsp()->nextInputChannel(), 2 * channels)
        << "the copy's channels are taken";

    // 6 + 3 x 2 channels leave 4 of the processor's 16 inputs free.
    AudioGroup *stereo = nullptr;
    for (int i = 0; i < 3; ++i)
        stereo = addGroup("stereo");
    captureStdout([&] { possible = PresetMenu::isDuplicateAudioGroupPossible(surround); });
    EXPECT_FALSE(possible) << "a second surround group no longer fits";
    captureStdout([&] { possible = PresetMenu::isDuplicateAudioGroupPossible(stereo); });
    EXPECT_TRUE(possible);
    EXPECT_EQ(dspControllerInstance().currentPpmDsp()->nextInputChannel(), 14);
}
