#include "connectedunitfixture.h"

#include "application/initalldefines.h"
#include "application/layerconnections.h"
#include "config/boardglobalconfighost.h"
#include "config/channelmode/channelmoderegistry.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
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
#include "menubase/action.h"
#include "menubase/eventsink.h"
#include "platform/simboard/simspidsp.h"
#include "utility/dspvalueformat.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// All inputs play a 1 kHz sine of -23 dBFS: a stereo programme of -23 LUFS.
class LoudnessPresetTest : public ConnectedUnitFixture
{
protected:
    LoudnessPresetTest() : ConnectedUnitFixture("-23") {}

    // Frames of the simulated processors, each followed by the instruments'
    // update as the update thread runs it.
    void run(int frames, const std::vector<Instrument *> &instruments)
    {
        for (int frame = 0; frame < frames; ++frame) {
            m_now += 1000000 / 60 + 1;
            fetchDspData();
            for (Instrument *instrument : instruments)
                instrument->updateInThread();
        }
    }
};

TEST_F(LoudnessPresetTest, ALoudnessGroupMeasuresMinus23LufsAndItsKeysActOnTheWholeGroup)
{
    auto *group = new AudioGroup;
    group->setDomain(boardControllerInstance.getDomainByName("digital"));
    group->setChannelMode(channelModeRegistry().getChannelModeByName("stereo"));
    group->setLoudnessType(createLoudnessType("EBU", group));
    for (const char *name : {"LoudnessSumInstrument", "LoudnessNumericInstrument", "LraInstrument"}) {
        Instrument *created = group->createInstrument(name);
        ASSERT_NE(created, nullptr) << name;
        group->addInstrument(created);
    }
    configManager.addInstrumentGroup(group);
    ASSERT_TRUE(load(configManager.presetText()));
    ASSERT_EQ(configManager.instrumentGroups().size(), 1);
    auto *loaded = dynamic_cast<AudioGroup *>(configManager.instrumentGroups().first());
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->getInstruments().size(), 3u);
    LoudnessSumInstrument *sum = nullptr;
    LoudnessNumericInstrument *numeric = nullptr;
    LraInstrument *range = nullptr;
    for (Instrument *instrument : loaded->getInstruments()) {
        sum = sum ? sum : dynamic_cast<LoudnessSumInstrument *>(instrument);
        numeric = numeric ? numeric : dynamic_cast<LoudnessNumericInstrument *>(instrument);
        range = range ? range : dynamic_cast<LraInstrument *>(instrument);
    }
    ASSERT_TRUE(sum && numeric && range);

    const std::string output = captureStdout([] {
        dspControllerInstance().createInstrumentsForResourceTest();
        EXPECT_TRUE(dspControllerInstance().bootDSPs());
    });
    ASSERT_EQ(sum->getOutputData().size(), size_t(LoudnessInstrument::OutputCount)) << output;
    ASSERT_NE(sum->getIntegratedOutputData(), nullptr) << output;
    // Five seconds of the programme: momentary, short-term and integrated
    // loudness all read -23 LUFS, on both instruments alike. The words carry
    // the level plus the loudness type's offset (EBU: LU against -23 LUFS).
    const std::vector<Instrument *> instruments{sum, numeric, range};
    captureStdout([&] { run(300, instruments); });
    const float offset = loaded->getLoudnessType()->getLoudnessOffset();
    for (LoudnessInstrument *instrument : {static_cast<LoudnessInstrument *>(sum),
                                           static_cast<LoudnessInstrument *>(numeric)}) {
        EXPECT_NEAR(dspWordToDbExact(instrument->getMomentaryNum()) - offset, -23.0f, 0.1f);
        EXPECT_NEAR(dspWordToDbExact(instrument->getShortNum()) - offset, -23.0f, 0.1f);
        EXPECT_NEAR(instrument->getIntegratedDb() - offset, -23.0f, 0.1f);
        EXPECT_STRNE(instrument->getNumDisplayValue(LoudnessInstrument::IntegratedOutput), "");
    }
    // A steady sine has no loudness range.
    ASSERT_NE(range->getLraOutputData(), nullptr);
    EXPECT_NEAR(range->getLra(), 0.0f, 0.5f);
    EXPECT_STREQ(range->getLraText(), "0.0");

    // Keys on one instrument act on the whole group.
    sum->initActionCallbacks();
    numeric->initActionCallbacks();
    struct RunAtOnce : EventSink
    {
        RunAtOnce() { install(this); }
        ~RunAtOnce() override { install(nullptr); }
        void postEvent(const EventPtr &event) override { event->process(); }
        void postEventNextFrame(const EventPtr &event) override { event->process(); }
    } sink;
    auto press = [](LoudnessInstrument *instrument, const char *name) {
        for (const ActionPtr &action : instrument->getAllActions()) {
            if (action->m_name.getValue() == QLatin1String(name))
                action->press();
        }
    };
    range->initActionCallbacks();
    press(sum, "Stop");
    EXPECT_FALSE(numeric->isRunning());
    EXPECT_FALSE(range->getLraOutputData()->isRunning());
    EXPECT_FALSE(numeric->getIntegratedOutputData()->isRunning());
    press(numeric, "Pause");
    EXPECT_TRUE(sum->isRunning());
    EXPECT_TRUE(sum->getIntegratedOutputData()->isRunning());
    press(numeric, "ResetLoudness");
    EXPECT_EQ(sum->getIntegratedNum(), numeric->getIntegratedNum());
    EXPECT_STREQ(sum->getNumDisplayValue(LoudnessInstrument::IntegratedOutput), "");
    press(sum, "Start");
    EXPECT_TRUE(numeric->isRunning());
}

} // namespace
