#include "connectedunitfixture.h"

#include "support/immediateeventsink.h"

#include "config/channelmode/channelmoderegistry.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/meterscale.h"
#include "config/meterscalemanager.h"
#include "dsp/outputdata.h"
#include "dsp/ppmdsp.h"
#include "hardware/mainboard.h"
#include "instrument/monitoringinstrument.h"
#include "dsp/spldsp.h"
#include "instrument/dialnorminstrument.h"
#include "instrument/programmeterinstrument.h"
#include "instrument/splsuminstrument.h"
#include "menubase/action.h"
#include "platform/boardinterface/spiinterface.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cmath>

namespace {

// All inputs play a 1 kHz sine of -20 dBFS.
class LoudnessInstrumentsPresetTest : public ConnectedUnitFixture
{
protected:
    LoudnessInstrumentsPresetTest() : ConnectedUnitFixture("-20") {}

    // The shipped SPL scale, as start-up reads it from "../scale/".
    void SetUp() override
    {
        ConnectedUnitFixture::SetUp();
        if (HasFatalFailure())
            return;
        const QString copy = QString::fromStdString(appPath("scale/Spl.ska"));
        QDir().mkpath(QString::fromStdString(appPath("scale")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_SOURCE_DIR "/device/app/scale/Spl.ska"), copy));
        captureStdout([] { meterScaleManagerInstance.loadScales(); });
        ASSERT_TRUE(meterScaleManagerInstance.getScale(QStringLiteral("Spl"))->isSpl());
    }

    // A group of the mode and standard holding one instrument of each class,
    // saved, loaded back and set up on the processors; the loaded group.
    // The group is made and loaded as on the mainboard of type
    // `loadingBoard`, which decides the classes a group may hold; the
    // processors are those of the standard mainboard.
    AudioGroup *loadGroup(const char *mode, const char *standard, std::initializer_list<const char *> classNames,
                          int loadingBoard = 0)
    {
        mainboardType = loadingBoard;
        auto *group = new AudioGroup;
        group->setDomain(boardControllerInstance.getDomainByName("digital"));
        group->setChannelMode(channelModeRegistry().getChannelModeByName(mode));
        group->setLoudnessType(createLoudnessType(standard, group));
        configManager.addInstrumentGroup(group);
        for (const char *className : classNames) {
            Instrument *created = group->createInstrument(className);
            if (!created)
                return nullptr;
            group->addInstrument(created);
        }
        const QByteArray text = configManager.presetText();
        const bool loadedText = load(text);
        mainboardType = 0;
        if (!loadedText || configManager.instrumentGroups().size() != 1) {
            ADD_FAILURE() << "not loaded: " << configManager.presetText().constData();
            return nullptr;
        }
        auto *loaded = dynamic_cast<AudioGroup *>(configManager.instrumentGroups().first());
        if (!loaded || loaded->getInstruments().size() != classNames.size()) {
            ADD_FAILURE() << "instruments lost: " << text.constData();
            return nullptr;
        }
        m_setup = captureStdout([] {
            dspControllerInstance().createInstrumentsForResourceTest();
            EXPECT_TRUE(dspControllerInstance().bootDSPs());
        });
        return loaded;
    }
    void run(int frames)
    {
        captureStdout([&] {
            for (int frame = 0; frame < frames; ++frame) {
                m_now += 1000000 / 60 + 1;
                fetchDspData();
            }
        });
    }

    std::string m_setup;
};

TEST_F(LoudnessInstrumentsPresetTest, TheSplSumOfAStereoGroupReadsTheSummedSine)
{
    AudioGroup *group = loadGroup("stereo", "SPL", {"ProgramMeterInstrument", "SplSumInstrument"});
    ASSERT_NE(group, nullptr);
    auto *meter = dynamic_cast<ProgramMeterInstrument *>(group->getInstruments().front());
    auto *sum = dynamic_cast<SplSumInstrument *>(group->getInstruments().back());
    ASSERT_TRUE(meter && sum);
    ASSERT_EQ(sum->outputData().size(), 1u) << m_setup;
    run(60);
    // The processor sums the powers of both channels, each as the programme
    // meter's SPL reads it, with the group's downmix gains.
    int gains[2] = {};
    ASSERT_TRUE(group->setupMonoDownmix(gains));
    double power = 0.0;
    for (int channel = 0; channel < 2; ++channel)
        power += gains[channel] / 1048576.0 * std::pow(10.0, dspWordToDbExact(meter->getSplNum(channel)) / 10.0);
    const float sumDb = dspWordToDbExact(sum->getDspDataNum(0));
    EXPECT_NEAR(sumDb, 10.0 * std::log10(power), 0.1);
    EXPECT_GT(sum->getDspData(0), 0);
    // The number is that level in dB SPL, as the programme meter shows it.
    EXPECT_STRNE(sum->getNumDisplayValue(0), "");
    const float shown = std::strtof(sum->getNumDisplayValue(0), nullptr);
    EXPECT_NEAR(shown, sumDb + float(group->getLoudnessType()->getNumericOffset()), 0.11f) << sumDb;
}

TEST_F(LoudnessInstrumentsPresetTest, DialnormMeasuresTheLeqOfItsChannelsUnderItsKeys)
{
    ImmediateEventSink sink;
    AudioGroup *group = loadGroup("5.1", "SPL", {"ProgramMeterInstrument", "DialnormInstrument"});
    ASSERT_NE(group, nullptr);
    auto *meter = dynamic_cast<ProgramMeterInstrument *>(group->getInstruments().front());
    auto *dialnorm = dynamic_cast<DialnormInstrument *>(group->getInstruments().back());
    ASSERT_TRUE(meter && dialnorm);
    ASSERT_NE(dialnorm->splDsp(), nullptr) << m_setup;
    ASSERT_NE(dialnorm->outputData(), nullptr);
    const int *control = dialnorm->splDsp()->leqDialnormControl() + dialnorm->leqDialnormGroupIndex();
    EXPECT_EQ(*control, DialnormInstrument::LeqResetStopped);
    EXPECT_FALSE(dialnorm->isRunning());
    dialnorm->initActionCallbacks();
    auto press = [&](const char *name) {
        for (const ActionPtr &action : dialnorm->getAllActions()) {
            if (action->m_name.getValue() == QLatin1String(name))
                captureStdout([&] { action->press(); });
        }
    };
    // Stopped: nothing integrated yet.
    run(30);
    EXPECT_EQ(dialnorm->getSplLeq(), 0);
    press("Start");
    EXPECT_EQ(*control, DialnormInstrument::LeqRunning);
    run(120);
    // The Leq of the selected channels (L and R) with the group's mono
    // downmix weights: the power sum of what the programme meter reads.
    int gains[6] = {};
    ASSERT_TRUE(group->setupMonoDownmix(gains));
    double power = 0.0;
    for (int channel = 0; channel < 2; ++channel)
        power += gains[channel] / 1048576.0 * std::pow(10.0, dspWordToDbExact(meter->getSplNum(channel)) / 10.0);
    const int word = dialnorm->getSplLeq();
    EXPECT_NEAR(dspWordToDbExact(word), 10.0 * std::log10(power), 0.1) << word;
    press("Reset");
    // The restart bit goes out once; the group keeps integrating.
    EXPECT_EQ(*control, DialnormInstrument::LeqRunning);
    EXPECT_TRUE(dialnorm->isRunning());
    run(1);
    EXPECT_NEAR(dspWordToDbExact(dialnorm->getSplLeq()), 10.0 * std::log10(power), 0.1);
    press("Stop");
    EXPECT_EQ(*control, DialnormInstrument::LeqStopped);
    EXPECT_FALSE(dialnorm->isRunning());
    press("Reset");
    run(5);
    EXPECT_EQ(dialnorm->getSplLeq(), 0) << "a reset while stopped empties the Leq";
}

// The monitoring block's gain word of a gain in dB (Q20).
int gainWord(double db)
{
    return int(float(std::pow(10.0, db / 20.0)) * 1048576.0f);
}

TEST_F(LoudnessInstrumentsPresetTest, AMonitoringLevelReachesTheProcessorsMonitoringBlock)
{
    // Only the SDI mainboard offers the instrument; its programme-meter
    // processor has the monitoring block.
    AudioGroup *group = loadGroup("stereo", "EBU", {"MonitoringInstrument"}, 7);
    ASSERT_NE(group, nullptr);
    auto *monitoring = dynamic_cast<MonitoringInstrument *>(group->getInstruments().front());
    ASSERT_NE(monitoring, nullptr);
    PpmDsp *processor = dspControllerInstance().currentPpmDsp();
    ASSERT_NE(processor, nullptr) << m_setup;
    mainboardType = 7;
    // The block's words as sent to the processor (command 15).
    auto sentWords = [this] {
        int words = 0;
        for (const SimSpiDsp::Record &record : spi().records()) {
            if ((record.request == SpiDspWriteRequest || record.request == SpiDspWriteRunningRequest)
                && record.command == 15)
                words = record.words;
        }
        return words;
    };
    // The unit's limit (the device settings were read with the preset).
    const float maximum = globalConfig.MonitoringMaximumSplLevel.value;
    globalConfig.MonitoringMaximumSplLevel.value = 78.0f;
    spi().clearRecords();
    captureStdout([&] { monitoring->setLevel(72.0f, true); });
    EXPECT_EQ(sentWords(), PpmDsp::DownmixWords);
    // 72 dB(A) SPL: 6 dB below the unity level, the second gain 3.5 dB lower.
    const int *block = processor->downmix();
    EXPECT_EQ(block[1], gainWord(-6.0));
    EXPECT_EQ(block[2], gainWord(-9.5));
    EXPECT_EQ(block[4], 1048576); // the first channel to the left
    spi().clearRecords();
    monitoring->m_mute = true;
    captureStdout([&] { monitoring->updateLevelForDimMute(); });
    EXPECT_EQ(sentWords(), PpmDsp::DownmixWords);
    EXPECT_EQ(block[1], 0);
    EXPECT_EQ(block[2], 0);
    globalConfig.MonitoringMaximumSplLevel.value = maximum;
    mainboardType = 0;
}

} // namespace
