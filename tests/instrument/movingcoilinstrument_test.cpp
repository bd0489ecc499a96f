/*
 * Tests the moving-coil meter's defaults, factory checks, settings validation, control-bar keys,
 * needle sources, peak lamps and the keys that depend on its view. Meters are built on groups from
 * the programme-meter fixture, and their outputs are fed with chosen values. CountingViews and
 * RecordingControlbar install themselves as the view factory and the control bar when constructed
 * and uninstall when destroyed. They must therefore exist before the meter builds a view or
 * switches type, and they record what the meter asked of them.
 */
#include "datamodel/configxmlnode.h"
#include "instrument/instrumentcontrolbar.h"
#include "instrument/instrumentviewfactory.h"
#include "instrument/meterscalelookup.h"
#include "instrument/movingcoilinstrument.h"
#include "instrument/movingcoilmemoryreset.h"
#include "programmeterfixture.h"
#include "view/widget.h"

#include <memory>

namespace {

using Root = std::unique_ptr<ConfigXmlNode>;

class MovingCoilTest : public ProgramMeterFixture
{
protected:
    // Builds a one-channel group labelled C that is single and not stereo, either digital or
    // analogue. It is the kind of group the meter accepts besides stereo.
    AudioGroup *singleGroup(bool digital)
    {
        GroupRecord *record = world.addGroup();
        record->digital = digital;
        record->stereo = false;
        record->single = true;
        record->labels = QStringList{"C"};
        return InstrumentWorld::audioGroup(record);
    }

    // Turns the actions into a list of std::string names, so a whole set of keys can be compared
    // with one EXPECT_EQ.
    static std::vector<std::string> names(const std::vector<ActionPtr> &actions)
    {
        std::vector<std::string> list;
        for (const ActionPtr &action : actions)
            list.push_back(action->m_name.getValue().toStdString());
        return list;
    }
};

// A view that counts the memory resets it is asked for.
struct CountingView : Widget, MovingCoilMemoryReset
{
    CountingView() : Widget(0, 0, 200, 120, nullptr) {}
    // Each reset is counted, so a test can tell whether a key press reached the view.
    void resetMemory() override { ++resets; }
    int resets = 0;
};

struct CountingViews : InstrumentViewFactory
{
    CountingViews() { install(this); }
    ~CountingViews() { install(nullptr); }
    // The view it creates is remembered in last, so the test can check that the meter returned
    // that same view. The test's unique_ptr owns it.
    Widget *createView(Instrument *, int, int, int, int) override
    {
        last = new CountingView;
        return last;
    }
    Widget *createButtonsView(Instrument *, ButtonsConfig *, int, int, int, int) override
    {
        return nullptr;
    }
    CountingView *last = nullptr;
};

struct RecordingControlbar : InstrumentControlbar
{
    RecordingControlbar() { install(this); }
    ~RecordingControlbar() { install(nullptr); }
    void updateControlbar() override { ++updates; }
    void showControlbarMessage(const QString &text) override { messages << text; }
    int updates = 0;
    QStringList messages;
};

TEST_F(MovingCoilTest, NewMeterHasTheNeedleMeterDefaults)
{
    MovingCoilInstrument analogue(group(2, false));
    EXPECT_EQ(analogue.MovingCoilMode.getValue(), MovingCoilModePpm);
    EXPECT_EQ(analogue.MovingCoilArrangement.getValue(), MovingCoilArrangementDual);
    EXPECT_EQ(analogue.MovingCoilType.getValue(), MovingCoilTypeLR);
    EXPECT_EQ(analogue.MovingCoilPeakIndicator.getValue(), MovingCoilPeakIndicatorBrPeak);
    EXPECT_TRUE(analogue.NumericEnabled.value);
    EXPECT_FLOAT_EQ(analogue.BritishPeakThreshold.value, 6.0f);
    EXPECT_EQ(analogue.getPpmBarConfig()->Scale.getValue(), "British2a");
    EXPECT_EQ(analogue.getIconFilename(), "../icons/MovingCoilInstrument.png");
    EXPECT_TRUE(analogue.isMovingCoil());
    EXPECT_FALSE(analogue.isVu());

    MovingCoilInstrument digital(group(2, true));
    // Analogue groups default to the British2a scale and digital groups to qBritish2a.
    EXPECT_EQ(digital.getPpmBarConfig()->Scale.getValue(), "qBritish2a");
    // Every integration time left is one the scale offers.
    const std::vector<int> times = digital.getPossibleIntegrationTimeValues();
    ASSERT_FALSE(times.empty());
    EXPECT_NE(std::find(times.begin(), times.end(),
                        int(digital.getPpmBarConfig()->IntegrationTime.getValue())),
              times.end());
}

TEST_F(MovingCoilTest, FactoryCreatesItOnlyForStereoAndSingleGroups)
{
    AudioGroup *stereo = group(2, true);
    std::unique_ptr<Instrument> made(Instrument::createByType("MovingCoilInstrument", stereo));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getClassName(), "MovingCoilInstrument");
    EXPECT_TRUE(Instrument::isAllowed("MovingCoilInstrument", stereo, nullptr));
    EXPECT_TRUE(Instrument::isAllowed("MovingCoilInstrument", singleGroup(true), nullptr));
    // Stereo and single groups are allowed, and a six-channel group is refused.
    EXPECT_FALSE(Instrument::isAllowed("MovingCoilInstrument", group(6, true), nullptr));
}

TEST_F(MovingCoilTest, ValidationKeepsEachModeWithinItsLists)
{
    struct Case
    {
        MovingCoilMode mode;
        bool digital;
        const char *scale;
        MovingCoilArrangement arrangement;
        MovingCoilPeakIndicator indicator;
    };
    // Each case switches the type to M/S, then sets a mode and checks what validateSettings
    // leaves. VU picks Vu or VuDig depending on whether the group is digital, forces
    // StereoHorizontal, turns the peak indicator off and sets the type back to L/R. Loudness turns
    // the indicator off and keeps M/S and the scale.
    const Case cases[] = {
        {MovingCoilModeVu, false, "Vu", MovingCoilArrangementStereoHorizontal,
         MovingCoilPeakIndicatorOff},
        {MovingCoilModeVu, true, "VuDig", MovingCoilArrangementStereoHorizontal,
         MovingCoilPeakIndicatorOff},
        // Loudness keeps whatever scale it had.
        {MovingCoilModeLoudness, true, "qBritish2a", MovingCoilArrangementDual,
         MovingCoilPeakIndicatorOff},
    };
    for (const Case &c : cases) {
        MovingCoilInstrument meter(group(2, c.digital));
        meter.MovingCoilType.setValue(MovingCoilTypeMS);
        meter.MovingCoilMode.setValue(c.mode);
        meter.validateSettings();
        EXPECT_EQ(meter.getPpmBarConfig()->Scale.getValue(), c.scale) << c.mode;
        EXPECT_EQ(meter.MovingCoilArrangement.getValue(), c.arrangement) << c.mode;
        EXPECT_EQ(meter.MovingCoilPeakIndicator.getValue(), c.indicator) << c.mode;
        EXPECT_EQ(meter.MovingCoilType.getValue(),
                  c.mode == MovingCoilModeVu ? MovingCoilTypeLR : MovingCoilTypeMS);
        EXPECT_EQ(meter.isVu(), c.mode == MovingCoilModeVu);
    }

    // A group that is not stereo gets Dual in every mode; a stored scale from
    // outside the list is replaced when the preset is loaded.
    MovingCoilInstrument single(singleGroup(false));
    single.MovingCoilArrangement.setValue(MovingCoilArrangementStereoVertical);
    single.getPpmBarConfig()->Scale.setValue("Dig60");
    Root root(ConfigXmlNode::createRoot("MovingCoilInstrument"));
    // After save the arrangement reads Dual and the scale British2a, so neither StereoVertical nor
    // Dig60 was kept on this one-channel analogue group.
    single.save(root.get());
    EXPECT_EQ(single.MovingCoilArrangement.getValue(), MovingCoilArrangementDual);
    EXPECT_EQ(single.getPpmBarConfig()->Scale.getValue(), "British2a");
}

TEST_F(MovingCoilTest, ControlbarAndNeedleSourcesFollowArrangementAndType)
{
    MovingCoilInstrument meter(group(2, true));
    feed(meter, 2);
    meter.MovingCoilArrangement.setValue(MovingCoilArrangementStereoHorizontal);
    meter.MovingCoilType.setValue(MovingCoilTypeMS);
    // With type M/S the control bar offers SGain in place of Gain, followed by the two memory keys
    // and Type.
    EXPECT_EQ(names(meter.getCurrentControlbarActions()),
              (std::vector<std::string>{"SGain", "Memory", "ResetMemory", "Type"}));
    // Braces in the label mark the choice that is active, here M/S.
    EXPECT_EQ(meter.m_typeAction->m_label.getValue(), "L/R\n{M/S}");
    EXPECT_EQ(meter.getNeedleLabel(0), "M");
    EXPECT_EQ(meter.getNeedleLabel(1), "S");
    // Without the processor's mix group the sum/difference values are 0.
    EXPECT_EQ(meter.getNeedle(0), 0);

    meter.onTypeSwitch();
    EXPECT_EQ(meter.MovingCoilType.getValue(), MovingCoilTypeLR);
    EXPECT_EQ(names(meter.getCurrentControlbarActions()),
              (std::vector<std::string>{"Gain", "Memory", "ResetMemory", "Type"}));
    EXPECT_EQ(meter.m_typeAction->m_label.getValue(), "{L/R}\nM/S");
    // The fixture's fed outputs are FedOutputData. The bar value written on output 0 is what
    // needle 0 reads once the type is L/R.
    auto *left = static_cast<FedOutputData *>(meter.m_ppmOutputData.at(0));
    left->bar = 4000000;
    EXPECT_EQ(meter.getNeedle(0), 4000000);
    EXPECT_EQ(meter.getNeedleLabel(0), "L");

    // Dual plus M/S shows both pairs: needle 0 still reads the left output and needles 2 and 3 are
    // M and S. Both gain keys appear, and Type is no longer offered.
    meter.MovingCoilArrangement.setValue(MovingCoilArrangementDualPlusMsHorizontal);
    EXPECT_EQ(names(meter.getCurrentControlbarActions()),
              (std::vector<std::string>{"Gain", "SGain", "Memory", "ResetMemory"}));
    EXPECT_EQ(meter.getNeedle(0), 4000000);
    EXPECT_EQ(meter.getNeedleLabel(2), "M");
    EXPECT_EQ(meter.getNeedleLabel(3), "S");

    meter.MovingCoilMode.setValue(MovingCoilModeLoudness);
    // Once validated, the Loudness mode offers only the memory keys.
    meter.validateSettings();
    EXPECT_EQ(names(meter.getCurrentControlbarActions()),
              (std::vector<std::string>{"Memory", "ResetMemory"}));

    MovingCoilInstrument single(singleGroup(true));
    // A single group cannot switch type.
    EXPECT_FALSE(single.isTypeSwitchPossible());
}

// The Peak and True Peak lamps lit by the processor's over flags:
// OverLampsTest, on a unit.
TEST_F(MovingCoilTest, PeakLampsStayOffOutsideTheOutputsAndBritishPeakComparesTheText)
{
    MovingCoilInstrument meter(group(2, false));
    auto outputs = feed(meter, 2);
    // With the Peak and True Peak indicators, needles outside the two fed outputs (-1, 2, 3 and
    // 99) never light.
    for (MovingCoilPeakIndicator indicator :
         {MovingCoilPeakIndicatorPeak, MovingCoilPeakIndicatorTruePeak}) {
        meter.MovingCoilPeakIndicator.setValue(indicator);
        for (int needle : {-1, 2, 3, 99})
            EXPECT_FALSE(meter.isPeakIndicatorOn(needle)) << needle;
    }
    meter.MovingCoilPeakIndicator.setValue(MovingCoilPeakIndicatorBrPeak);
    // The set-up's British scale: 4 dB a mark, mark 4 at 0 dB. The
    // threshold compares with the read-out's text, so mark 3.0 stays off.
    meter.m_ppmScale = findMeterScale("British2a");
    meter.BritishPeakThreshold.value = 3.0f;
    // A reading that shows 3.0, equal to the threshold, leaves the lamp off, while one that shows
    // 3.1 lights it. The lamp therefore needs text strictly above the threshold.
    outputs[0]->numeric = FedOutputData::wordOf(-4.0);
    EXPECT_STREQ(meter.getNeedleNumDisplayValue(0), "3.0");
    EXPECT_FALSE(meter.isPeakIndicatorOn(0));
    outputs[0]->numeric = FedOutputData::wordOf(-3.6);
    EXPECT_STREQ(meter.getNeedleNumDisplayValue(0), "3.1");
    EXPECT_TRUE(meter.isPeakIndicatorOn(0));
    // While the gain is on the text is a blank, which reads as 0.
    meter.m_gainOn = true;
    EXPECT_FALSE(meter.isPeakIndicatorOn(0));
    // Off keeps the lamp dark whatever the reading.
    meter.MovingCoilPeakIndicator.setValue(MovingCoilPeakIndicatorOff);
    EXPECT_FALSE(meter.isPeakIndicatorOn(0));
}

TEST_F(MovingCoilTest, KeysThatNeedTheViewDoNothingOnceItIsGone)
{
    // Both objects are made before the meter, because their constructors install them and the
    // meter reaches the view factory and the control bar only through what is installed.
    CountingViews views;
    RecordingControlbar controlbar;
    MovingCoilInstrument meter(group(2, true));
    meter.initActionCallbacks();

    // Before the first view: the Reset Memory and Gain keys do nothing.
    meter.onResetMemory();
    meter.onGainPressed();
    EXPECT_FALSE(meter.isGainOn());

    // The Memory key works without a view: pressing it shows the memory and releasing it hides it.
    meter.onMemoryPressed();
    EXPECT_TRUE(meter.isMemoryShown());
    meter.onMemoryReleased();
    EXPECT_FALSE(meter.isMemoryShown());

    std::unique_ptr<Widget> view(meter.createView(0, 0, 200, 120));
    ASSERT_EQ(view.get(), views.last);
    meter.onResetMemory();
    // The reset reached the view the factory made, and the type switch then asked the control bar
    // for exactly one update.
    EXPECT_EQ(views.last->resets, 1);
    meter.onTypeSwitch();
    EXPECT_EQ(controlbar.updates, 1);

    // The view goes with the measuring screen: the instrument forgets it.
    view.reset();
    EXPECT_EQ(meter.getView(), nullptr);
    meter.onResetMemory();
    // With the view gone, neither call reaches a view or the control bar, so updates stays at 1.
    meter.onTypeSwitch();
    EXPECT_EQ(controlbar.updates, 1);

    // S-Gain does not need the view: it sets m_sGain and updates the control bar, bringing the
    // count to 2. Its label keeps no braces until getCurrentControlbarActions rebuilds it, and the
    // braces then mark it as on.
    meter.onSGain();
    EXPECT_TRUE(meter.m_sGain);
    EXPECT_EQ(controlbar.updates, 2);
    EXPECT_EQ(meter.m_sGainAction->m_label.getValue(), "S-Gain");
    meter.getCurrentControlbarActions();
    EXPECT_EQ(meter.m_sGainAction->m_label.getValue(), "{S-Gain}");
}

} // namespace
