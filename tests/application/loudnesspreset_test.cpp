#include "connectedunitfixture.h"
#include "support/filetext.h"
#include "support/immediateeventsink.h"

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
#include "dsp/dsp.h"
#include "dsp/dspcontroller.h"
#include "dsp/outputdata.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/board/cycloneucorvane.h"
#include "dsp/integratedoutputdata.h"
#include "dsp/lraoutputdata.h"
#include "instrument/loudnessnumericinstrument.h"
#include "instrument/loudnesssuminstrument.h"
#include "instrument/lrainstrument.h"
#include "instrument/radarinstrument.h"
#include "menubase/action.h"
#include "platform/simboard/simframerate.h"
#include "platform/simboard/simspidsp.h"
#include "utility/dspvalueformat.h"
#include "utility/microseconds.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// All inputs play a 1 kHz sine of -23 dBFS: a stereo programme of -23 LUFS.
class LoudnessPresetTest : public ConnectedUnitFixture
{
protected:
    LoudnessPresetTest() : ConnectedUnitFixture("-23") {}

    // The program's clock runs with the simulated frames: the integrated
    // loudness takes a block every so many microseconds, which must be the
    // programme's time, not the (much faster) test's.
    void SetUp() override
    {
        ConnectedUnitFixture::SetUp();
        simulatedNow = &m_now;
        setMicrosecondClock([] { return *simulatedNow; });
    }
    void TearDown() override
    {
        setMicrosecondClock(nullptr);
        simulatedNow = nullptr;
        ConnectedUnitFixture::TearDown();
    }

    // A preset whose one stereo EBU group on `domain` holds the loudness sum,
    // numeric and range instruments and, unless `withRadar` is false, a
    // radar, saved and loaded by the preset manager: the loaded group.
    AudioGroup *loadLoudnessGroup(const char *domain, float dbFor0dbfs = 15.0f, bool withRadar = true)
    {
        captureStdout([] { configManager.deleteInstrumentGroups(); });
        auto *group = new AudioGroup;
        group->setDomain(boardControllerInstance.getDomainByName(domain));
        group->setChannelMode(channelModeRegistry().getChannelModeByName("stereo"));
        group->setLoudnessType(createLoudnessType("EBU", group));
        group->DbFor0dbfs.value = dbFor0dbfs;
        std::vector<const char *> names = {"LoudnessSumInstrument", "LoudnessNumericInstrument", "LraInstrument"};
        if (withRadar)
            names.push_back("RadarInstrument");
        for (const char *name : names) {
            Instrument *created = group->createInstrument(name);
            EXPECT_NE(created, nullptr) << name;
            group->addInstrument(created);
        }
        configManager.addInstrumentGroup(group);
        if (!load(configManager.presetText()) || configManager.instrumentGroups().size() != 1)
            return nullptr;
        auto *loaded = dynamic_cast<AudioGroup *>(configManager.instrumentGroups().first());
        EXPECT_TRUE(loaded && loaded->getInstruments().size() == names.size());
        return loaded;
    }

    // The loaded group's instruments; all null when the preset did not load.
    struct Loaded
    {
        AudioGroup *group = nullptr;
        LoudnessSumInstrument *sum = nullptr;
        LoudnessNumericInstrument *numeric = nullptr;
        LraInstrument *range = nullptr;
        RadarInstrument *radar = nullptr;
        bool isComplete() const { return group && sum && numeric && range && radar; }
    };
    Loaded loadLoudnessInstruments(const char *domain, float dbFor0dbfs = 15.0f)
    {
        AudioGroup *group = loadLoudnessGroup(domain, dbFor0dbfs);
        if (!group)
            return Loaded();
        return {group, find<LoudnessSumInstrument>(group), find<LoudnessNumericInstrument>(group),
                find<LraInstrument>(group), find<RadarInstrument>(group)};
    }

    // Momentary, short-term and integrated loudness of the sum and numeric
    // instruments read `lufs`: their words carry the level plus the loudness
    // type's offset (EBU: LU against -23 LUFS).
    static void expectLevels(const Loaded &loaded, float lufs)
    {
        const float offset = loaded.group->getLoudnessType()->getLoudnessOffset();
        for (LoudnessInstrument *instrument : {static_cast<LoudnessInstrument *>(loaded.sum),
                                               static_cast<LoudnessInstrument *>(loaded.numeric)}) {
            EXPECT_NEAR(dspWordToDbExact(instrument->getMomentaryNum()) - offset, lufs, 0.1f);
            EXPECT_NEAR(dspWordToDbExact(instrument->getShortNum()) - offset, lufs, 0.1f);
            EXPECT_NEAR(instrument->getIntegratedDb() - offset, lufs, 0.1f);
        }
    }

    template <class T>
    static T *find(const AudioGroup *group)
    {
        for (Instrument *instrument : group->getInstruments()) {
            if (auto *typed = dynamic_cast<T *>(instrument))
                return typed;
        }
        return nullptr;
    }

    // The processors configured for the preset's groups and booted; the
    // instruments the frames then advance.
    std::vector<Instrument *> configure(AudioGroup *group)
    {
        const std::string output = captureStdout([&] {
            dspControllerInstance().createInstrumentsForResourceTest();
            EXPECT_TRUE(dspControllerInstance().bootDSPs());
        });
        std::vector<Instrument *> instruments(group->getInstruments().begin(), group->getInstruments().end());
        EXPECT_EQ(find<LoudnessSumInstrument>(group)->getOutputData().size(), size_t(LoudnessInstrument::OutputCount))
            << output;
        return instruments;
    }

    // Frames of the simulated processors, each followed by the instruments'
    // updates as the frame loop and the update thread run them.
    void run(int frames, const std::vector<Instrument *> &instruments)
    {
        captureStdout([&] {
            for (int frame = 0; frame < frames; ++frame) {
                m_now += 1000000 / 60 + 1;
                fetchDspData();
                for (Instrument *instrument : instruments)
                    instrument->update();
                for (Instrument *instrument : instruments)
                    instrument->updateInThread();
            }
        });
    }

    // A radar value in LUFS: a radar on a scale relative to the target
    // reports LU.
    static float radarLufs(const RadarInstrument &radar, float value)
    {
        const LoudnessType *type = radar.loudnessType();
        const bool relative = radar.getDescriptorUnit(RadarDescriptorProgramLoudness) == QLatin1String("LU");
        return relative && type ? value + float(type->getTargetLevel()) : value;
    }

    static int64_t *simulatedNow;
};

int64_t *LoudnessPresetTest::simulatedNow = nullptr;

void press(LoudnessInstrument *instrument, const char *name)
{
    for (const ActionPtr &action : instrument->getAllActions()) {
        if (action->m_name.getValue() == QLatin1String(name))
            action->press();
    }
}

// The preset's group holds a radar too, though no menu offers one: the keys
// of the group's instruments reach it.
TEST_F(LoudnessPresetTest, ALoudnessGroupMeasuresMinus23LufsAndItsKeysActOnTheWholeGroup)
{
    const Loaded loaded = loadLoudnessInstruments("digital");
    ASSERT_TRUE(loaded.isComplete());
    LoudnessSumInstrument *sum = loaded.sum;
    LoudnessNumericInstrument *numeric = loaded.numeric;
    LraInstrument *range = loaded.range;
    EXPECT_FALSE(loaded.group->getNotCreatedInstrumentClassNames().contains("RadarInstrument"));
    const std::vector<Instrument *> instruments = configure(loaded.group);
    ASSERT_NE(sum->getIntegratedOutputData(), nullptr);
    // Five seconds of the programme: momentary, short-term and integrated
    // loudness all read -23 LUFS, on both instruments alike.
    run(300, instruments);
    expectLevels(loaded, -23.0f);
    EXPECT_STRNE(sum->getNumDisplayValue(LoudnessInstrument::IntegratedOutput), "");
    EXPECT_STRNE(numeric->getNumDisplayValue(LoudnessInstrument::IntegratedOutput), "");
    // A steady sine has no loudness range.
    ASSERT_NE(range->getLraOutputData(), nullptr);
    EXPECT_NEAR(range->getLra(), 0.0f, 0.5f);
    EXPECT_STREQ(range->getLraText(), "0.0");

    // Keys on one instrument act on the whole group.
    ImmediateEventSink sink;
    for (LoudnessInstrument *instrument : {static_cast<LoudnessInstrument *>(sum),
                                           static_cast<LoudnessInstrument *>(numeric),
                                           static_cast<LoudnessInstrument *>(range),
                                           static_cast<LoudnessInstrument *>(loaded.radar)})
        instrument->initActionCallbacks();
    press(sum, "Stop");
    EXPECT_FALSE(numeric->isRunning());
    EXPECT_FALSE(loaded.radar->isRunning());
    EXPECT_FALSE(range->getLraOutputData()->isRunning());
    EXPECT_FALSE(numeric->getIntegratedOutputData()->isRunning());
    press(numeric, "Pause");
    EXPECT_TRUE(sum->isRunning());
    EXPECT_TRUE(sum->getIntegratedOutputData()->isRunning());
    EXPECT_TRUE(range->getLraOutputData()->isRunning());
    press(numeric, "ResetLoudness");
    EXPECT_EQ(sum->getIntegratedNum(), numeric->getIntegratedNum());
    EXPECT_STREQ(sum->getNumDisplayValue(LoudnessInstrument::IntegratedOutput), "");
    press(sum, "Start");
    EXPECT_TRUE(numeric->isRunning());
    EXPECT_TRUE(loaded.radar->isRunning());
}

// The board plays a stereo sine stepping through -21, -26.8 and -23 dBFS,
// ten seconds each: a programme of -23 LUFS (its energy mean) with a loudness
// range of 5.8 LU (highest step less lowest), ending on a -23 LUFS step. The
// preset's loudness instruments and a radar on the same group read it alike.
TEST_F(LoudnessPresetTest, AProgrammeOfKnownRangeReadsOnTheInstrumentsAndTheRadar)
{
    board().config().set("audio.signal", "steps");
    board().config().set("audio.steps", "-21,-26.8,-23");
    board().config().set("audio.steptime", "10");
    const float programmeRange = 5.8f;
    const Loaded loaded = loadLoudnessInstruments("digital");
    ASSERT_TRUE(loaded.isComplete());
    LoudnessSumInstrument *sum = loaded.sum;
    LoudnessNumericInstrument *numeric = loaded.numeric;
    LraInstrument *range = loaded.range;
    // The preset's radar; its sliding loudness over 3 s is the short-term
    // loudness.
    RadarInstrument &radar = *loaded.radar;
    radar.SlidingLoudness.setValue(QySlidingLoudness3s);
    // 30 s of processor frames at the board's rate, one a fetch.
    const double rate = SimFrameRate::hertz(board().config(), "spi.framerate");
    run(int(std::lround(30.0 * rate)), configure(loaded.group));

    expectLevels(loaded, -23.0f);
    EXPECT_NEAR(range->getLra(), programmeRange, 0.5f);
    EXPECT_NEAR(std::strtof(range->getLraText(), nullptr), programmeRange, 0.5f);

    EXPECT_FALSE(radar.isEngineFailed());
    const RadarEngineResults results = radar.engine().results();
    EXPECT_NEAR(radarLufs(radar, results.programLoudness), -23.0f, 0.1f);
    EXPECT_NEAR(radarLufs(radar, results.slidingLoudness), -23.0f, 0.1f);
    EXPECT_NEAR(results.loudnessRange, programmeRange, 0.5f);
    EXPECT_NEAR(radarLufs(radar, float(radar.getMomentaryTenths()) / 10.0f), -23.0f, 0.1f);

    // The radar's keys act on the group's loudness instruments too.
    ImmediateEventSink sink;
    radar.initActionCallbacks();
    press(&radar, "Stop");
    EXPECT_FALSE(sum->isRunning());
    EXPECT_FALSE(range->getLraOutputData()->isRunning());
    press(&radar, "Pause");
    EXPECT_TRUE(numeric->isRunning());
    EXPECT_TRUE(range->getLraOutputData()->isRunning());
    press(&radar, "ResetLoudness");
    EXPECT_EQ(range->getLra(), 0.0f);
    EXPECT_STREQ(sum->getNumDisplayValue(LoudnessInstrument::IntegratedOutput), "");
}

// The same programme on a group without a radar: the group's own integrated
// loudness and loudness range calculators measure it, not the radar's engine.
TEST_F(LoudnessPresetTest, AProgrammeOfKnownRangeReadsOnTheGroupsOwnCalculatorsWithoutARadar)
{
    board().config().set("audio.signal", "steps");
    board().config().set("audio.steps", "-21,-26.8,-23");
    board().config().set("audio.steptime", "10");
    const float programmeRange = 5.8f;
    AudioGroup *group = loadLoudnessGroup("digital", 15.0f, false);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(find<RadarInstrument>(group), nullptr);
    Loaded loaded{group, find<LoudnessSumInstrument>(group), find<LoudnessNumericInstrument>(group),
                  find<LraInstrument>(group), nullptr};
    ASSERT_TRUE(loaded.sum && loaded.numeric && loaded.range);
    // 30 s of processor frames at the board's rate, one a fetch.
    const double rate = SimFrameRate::hertz(board().config(), "spi.framerate");
    run(int(std::lround(30.0 * rate)), configure(group));

    expectLevels(loaded, -23.0f);
    EXPECT_NEAR(loaded.range->getLra(), programmeRange, 0.5f);
    EXPECT_NEAR(std::strtof(loaded.range->getLraText(), nullptr), programmeRange, 0.5f);
}

// An analogue input plays the converter's level; the meter shows the level
// that sample has in a plant aligned to the group's DbFor0dbfs, taking the
// converter's full scale as +24 dBu: 24 - DbFor0dbfs dB higher. So a -23 dBFS
// sine reads -23 LUFS on an analogue group aligned to +24 dBu, as on a
// digital one, and 9 LU higher at the default +15 dBu, on every instrument
// and on the radar alike.
TEST_F(LoudnessPresetTest, AnAnalogueGroupReadsTheConverterLevelAtItsAlignment)
{
    const struct
    {
        const char *domain;
        float dbFor0dbfs;
        float shown;
    } cases[] = {
        {"digital", 15.0f, -23.0f},
        {"analog", 24.0f, -23.0f},
        {"analog", 18.0f, -17.0f},
        {"analog", 15.0f, -14.0f},
    };
    float shownOffset = NAN;
    for (const auto &c : cases) {
        AudioGroup *loaded = loadLoudnessGroup(c.domain, c.dbFor0dbfs);
        ASSERT_NE(loaded, nullptr);
        auto *sum = find<LoudnessSumInstrument>(loaded);
        ASSERT_NE(sum, nullptr);
        RadarInstrument *preset = find<RadarInstrument>(loaded);
        ASSERT_NE(preset, nullptr);
        RadarInstrument &radar = *preset;
        run(300, configure(loaded));
        // The shown level in LUFS: the word less the offset of the digital
        // group (the first case), which only places the target; an analogue
        // group's lift is part of what it shows.
        if (!loaded->isDigital())
            ASSERT_FALSE(std::isnan(shownOffset));
        else
            shownOffset = loaded->getLoudnessType()->getLoudnessOffset();
        const std::string at = std::string(c.domain) + " at " + std::to_string(c.dbFor0dbfs);
        EXPECT_NEAR(dspWordToDbExact(sum->getMomentaryNum()) - shownOffset, c.shown, 0.1f) << at;
        EXPECT_NEAR(dspWordToDbExact(sum->getShortNum()) - shownOffset, c.shown, 0.1f) << at;
        EXPECT_NEAR(sum->getIntegratedDb() - shownOffset, c.shown, 0.1f) << at;
        EXPECT_NEAR(radarLufs(radar, radar.engine().results().programLoudness), c.shown, 0.1f) << at;
        EXPECT_NEAR(radarLufs(radar, float(radar.getMomentaryTenths()) / 10.0f), c.shown, 0.1f) << at;
        captureStdout([] { dspControllerInstance().startConfig(); });
    }
}

// Every bar of the sum instrument (momentary, short-term, integrated) stands
// at the programme's loudness, where its own number puts it on the scale: on
// the EBU scales relative to the target and absolute alike.
TEST_F(LoudnessPresetTest, EveryLoudnessSumBarStandsAtItsNumberOnRelativeAndAbsoluteScales)
{
    const QDir shipped(QStringLiteral(TEST_SOURCE_DIR "/device/app/scale"));
    for (const QString &file : shipped.entryList({"*.ska"}, QDir::Files)) {
        QFile in(shipped.filePath(file));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        writeFile(appPath("scale/" + file.toStdString()), in.readAll().toStdString());
    }
    captureStdout([] { meterScaleManagerInstance.loadScales(); });
    struct Case
    {
        const char *scale;
        float reading; // -23 LUFS on that scale
    };
    const char *const bars[] = {"momentary", "short-term", "integrated"};
    for (const Case &c : {Case{"Ebu9", 0.0f}, Case{"Ebu9abs", -23.0f}, Case{"Ebu18abs", -23.0f}}) {
        const Loaded loaded = loadLoudnessInstruments("digital");
        ASSERT_TRUE(loaded.isComplete());
        loaded.group->getLoudnessType()->ScaleName.value = c.scale;
        run(300, configure(loaded.group));
        const MeterScale *scale = meterScaleManagerInstance.getScale(c.scale);
        ASSERT_EQ(scale->getName(), QLatin1String(c.scale));
        for (int bar = LoudnessInstrument::MomentaryOutput; bar <= LoudnessInstrument::IntegratedOutput; ++bar) {
            const std::string at = std::string(c.scale) + " " + bars[bar];
            const int perMille = int(std::lround(loaded.sum->getDspData(bar) * 1000.0 / 8388607.0));
            const std::string number = loaded.sum->getNumDisplayValue(bar);
            ASSERT_FALSE(number.empty()) << at;
            EXPECT_NEAR(std::strtof(number.c_str(), nullptr), c.reading, 0.15f) << at;
            EXPECT_NEAR(scale->positionToDb(perMille), std::strtof(number.c_str(), nullptr), 0.3f)
                << at << " reads " << number;
        }
    }
}

} // namespace
