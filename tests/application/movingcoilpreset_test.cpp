#include "connectedunitfixture.h"

#include "config/channelmode/channelmoderegistry.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/meterscale.h"
#include "config/meterscalemanager.h"
#include "dsp/dspcontroller.h"
#include "instrument/movingcoilinstrument.h"
#include "instrumentview/movingcoilview.h"
#include "utility/dspvalueformat.h"
#include "view/widgetpointer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// All inputs play a 1 kHz sine of -18 dBFS.
class MovingCoilPresetTest : public ConnectedUnitFixture
{
protected:
    MovingCoilPresetTest() : ConnectedUnitFixture("-18") {}
};

TEST_F(MovingCoilPresetTest, ALoadedPresetsMovingCoilMeterShowsTheBoardsSineOnItsNeedles)
{
    auto *group = new AudioGroup;
    group->setDomain(boardControllerInstance.getDomainByName("analog"));
    group->setChannelMode(channelModeRegistry().getChannelModeByName("stereo"));
    group->setLoudnessType(createLoudnessType("EBU", group));
    group->addInstrument(group->createInstrument("MovingCoilInstrument"));
    configManager.addInstrumentGroup(group);
    const QByteArray saved = configManager.presetText();
    EXPECT_TRUE(saved.contains("<MovingCoilInstrument")) << saved.constData();

    ASSERT_TRUE(load(saved));
    ASSERT_EQ(configManager.instrumentGroups().size(), 1);
    auto *loaded = dynamic_cast<AudioGroup *>(configManager.instrumentGroups().first());
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->getInstruments().size(), 1u);
    auto *meter = dynamic_cast<MovingCoilInstrument *>(loaded->getInstruments().front());
    ASSERT_NE(meter, nullptr);

    const std::string output = captureStdout([] {
        dspControllerInstance().createInstrumentsForResourceTest();
        EXPECT_TRUE(dspControllerInstance().bootDSPs());
    });
    ASSERT_EQ(loaded->m_ppmOutputData.size(), 2) << output;
    for (int frame = 0; frame < 60; ++frame) {
        m_now += 1000000 / 60 + 1;
        fetchDspData();
    }
    // Both needles of the dual dial show the sine at the group's inputs:
    // their read-outs read -18 dBFS and they stand where the PPM bars would,
    // at -18 dB of the meter's scale.
    const MeterScale *scale = meterScaleManagerInstance.getScale(meter->getPpmBarConfig()->Scale.value);
    ASSERT_NE(scale, nullptr);
    for (int needle = 0; needle < 2; ++needle) {
        EXPECT_NEAR(dspWordToDbExact(meter->getNeedleNum(needle)), -18.0f, 0.1f) << needle;
        const int perMille = int(std::lround(meter->getNeedle(needle) * 1000.0 / 8388607.0));
        EXPECT_NEAR(scale->positionToDb(perMille), -18.0f, 0.2f) << needle;
        EXPECT_EQ(meter->getNeedle(needle), meter->getPpmBal(needle)) << needle;
    }

    // The view factory the program connects makes the needle meter's view;
    // the group's teardown removes it before the meter goes.
    WidgetPointer view(meter->createView(10, 10, 300, 200));
    EXPECT_NE(dynamic_cast<MovingCoilView *>(view.get()), nullptr);
    captureStdout([] {
        dspControllerInstance().startConfig();
        configManager.deleteInstrumentGroups();
    });
    EXPECT_FALSE(view);
}

} // namespace
