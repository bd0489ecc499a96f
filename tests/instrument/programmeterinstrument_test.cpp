/*
 * Tests of the programme meter instrument on groups the fixture builds: the defaults it takes from
 * a group's channel count and domain, the order in which its views and settings are torn down, the
 * factory, the bar styles, numeric types and integration times it offers, its keys and gain lamp,
 * its bounded value getters and numeric texts, its saved settings, layout and readings, and how
 * VU, true peak and the numeric limits follow the scale name. Meters are built on group(), which
 * keeps the group in the fixture's world and the loudness type in its list. Tests that read values
 * first attach output data with feed(). TearDown restarts the controller's configuration after
 * every test.
 */
#include "config/meterscale.h"
#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"
#include "instrument/instrumentviewfactory.h"
#include "instrument/loudnessbarconfig.h"
#include "instrument/meterscalelookup.h"
#include "utility/dspvalueformat.h"
#include "programmeterfixture.h"
#include "view/widget.h"

#include <cmath>

namespace {

using Root = std::unique_ptr<ConfigXmlNode>;

class ProgramMeterTest : public ProgramMeterFixture
{
};

// Two digital channels give a stereo meter with the spot correlator, dual bars and Dig60 at -9 dB
// headroom. Six channels take the first of the two layouts the fixture lists and get one PPM bar
// per channel. An analogue mono group falls back to Din5 with no headroom.
TEST_F(ProgramMeterTest, NewMeterFollowsItsGroup)
{
    ProgramMeterInstrument stereo(group(2, true));
    EXPECT_TRUE(stereo.SpotCorrelatorEnabled.value);
    EXPECT_EQ(stereo.BarStyle.getValue(), BarStyleDual);
    EXPECT_EQ(stereo.NumericType.getValue(), NumericTypePpm);
    EXPECT_EQ(stereo.getPpmBarConfig()->Scale.getValue(), "Dig60");
    EXPECT_EQ(stereo.getPpmBarConfig()->Headroom.value, -9);
    // A new meter has no loudness bar enabled, so at first only PPM bars are drawn.
    EXPECT_EQ(stereo.getLoudnessBarConfig()->getEnabledBarAttributesCount(), 0);
    EXPECT_EQ(stereo.getTrackLayout(), ProgramMeterInstrument::defaultTrackLayout());
    EXPECT_EQ(stereo.getLabel(), "PPM");
    EXPECT_EQ(stereo.getIconFilename(), "../icons/ProgramMeterInstrument_ver.png");

    ProgramMeterInstrument surround(group(6, true));
    EXPECT_FALSE(surround.SpotCorrelatorEnabled.value);
    EXPECT_EQ(surround.getTrackLayout()->name.getValue(), "5.1 SMPTE.TV");
    EXPECT_EQ(surround.getPpmBarConfig()->getBarAttributes().size(), 6u);

    ProgramMeterInstrument analogue(group(1, false));
    EXPECT_FALSE(analogue.SpotCorrelatorEnabled.value);
    EXPECT_EQ(analogue.getPpmBarConfig()->Scale.getValue(), "Din5");
    EXPECT_EQ(analogue.getPpmBarConfig()->Headroom.value, 0);
}

// The view's destructor reads the meter's PPM scale. The single Dig60 entry in the log shows that
// destroying the meter deleted the view while the bar configuration could still be read.
TEST_F(ProgramMeterTest, ItsViewsGoWhileTheMeterIsStillWhole)
{
    // A view that reads the meter when it is deleted, as views may.
    struct ReadingView : Widget
    {
        ReadingView(ProgramMeterInstrument *meter, std::vector<QString> &log)
            : Widget(0, 0, 10, 10, nullptr), m_meter(meter), m_log(log)
        {
        }
        ~ReadingView() override { m_log.push_back(m_meter->getPpmBarConfig()->Scale.getValue()); }
        ProgramMeterInstrument *m_meter;
        std::vector<QString> &m_log;
    };
    struct Views : InstrumentViewFactory
    {
        // The factory is installed only for the test's scope and is removed again on destruction,
        // so later tests do not get a ReadingView.
        Views() { install(this); }
        ~Views() { install(nullptr); }
        Widget *createView(Instrument *instrument, int, int, int, int) override
        {
            return new ReadingView(static_cast<ProgramMeterInstrument *>(instrument), log);
        }
        Widget *createButtonsView(Instrument *, ButtonsConfig *, int, int, int, int) override
        {
            return nullptr;
        }
        std::vector<QString> log;
    } views;
    auto meter = std::make_unique<ProgramMeterInstrument>(group(2, true));
    ASSERT_NE(meter->createView(0, 0, 100, 100), nullptr);
    // Resetting the meter is what deletes the view it created; nothing else deletes it in this
    // test.
    meter.reset();
    EXPECT_EQ(views.log, std::vector<QString>{"Dig60"});
}

// A meter is made only for the exact class name on an audio group. A null non-audio group and a
// name that differs in the case of one letter both yield null.
TEST_F(ProgramMeterTest, TheFactoryMakesItForAudioGroupsOnly)
{
    std::unique_ptr<Instrument> made(Instrument::createByType("ProgramMeterInstrument", group(2, true)));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getClassName(), "ProgramMeterInstrument");
    EXPECT_TRUE(Instrument::isAllowed("ProgramMeterInstrument", group(1, true), nullptr));
    EXPECT_EQ(Instrument::createByType("ProgramMeterInstrument", static_cast<NonAudioGroup *>(nullptr)),
              nullptr);
    EXPECT_EQ(Instrument::createByType("ProgrammeterInstrument", group(2, true)), nullptr);
}

TEST_F(ProgramMeterTest, OffersOfBarStylesNumericTypesAndIntegrationTimes)
{
    ProgramMeterInstrument ebu(group(2, true));
    // With the EBU type, styles 1 to 5 are offered. The classic bar design narrows this to 4 and
    // 5, and the SPL loudness type adds style 0.
    EXPECT_EQ(ProgramMeterInstrument::getPossibleBarStyles(&ebu), (std::vector<int>{1, 2, 3, 4, 5}));
    ebu.BarDesign.setValue(BarDesignClassic);
    EXPECT_EQ(ProgramMeterInstrument::getPossibleBarStyles(&ebu), (std::vector<int>{4, 5}));
    ProgramMeterInstrument spl(group(2, true, "SPL"));
    EXPECT_EQ(ProgramMeterInstrument::getPossibleBarStyles(&spl),
              (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(ProgramMeterInstrument::getPossibleNumericTypes(), (std::vector<int>{0, 1, 2, 3}));

    // Dig60 lists "10, 20, 1, 01, Sample": offered in the global order, and
    // never the sample time on an analogue group.
    auto values = [](const EnumItemList<IntegrationTime> &items) {
        // The item values are collected as plain ints so that whole lists can be compared with
        // EXPECT_EQ.
        std::vector<int> result;
        for (const auto &item : items)
            result.push_back(item->getValue());
        return result;
    };
    EXPECT_EQ(values(ProgramMeterInstrument::getPossibleIntegrationTimes(&ebu)),
              (std::vector<int>{0, 1, 2, 3, 4}));
    ProgramMeterInstrument analogue(group(2, false));
    // Dig60 is set by hand because an analogue group starts on another scale (Din5 in the first
    // test). Both meters then read the same scale's list, and only the domain differs.
    analogue.getPpmBarConfig()->Scale.setValue("Dig60");
    EXPECT_EQ(values(ProgramMeterInstrument::getPossibleIntegrationTimes(&analogue)),
              (std::vector<int>{1, 2, 3, 4}));
}

// The reset-peakhold key is listed only once the loudness bars have a peakhold fallback time. Gain
// is possible only while no preset instrument is measuring, and getAllActions marks the gain key
// active once a measuring instrument is among the presets.
TEST_F(ProgramMeterTest, KeysListResetPeakholdOnlyWithAFallbackTimeAndGainLightsWhileMeasuring)
{
    ProgramMeterInstrument meter(group(2, true));
    auto names = [&meter] {
        QStringList result;
        for (const ActionPtr &action : meter.getAllActions())
            result << action->m_name.getValue();
        return result.join(",");
    };
    EXPECT_EQ(names(), "Gain,Memory,ResetMemory");
    meter.getLoudnessBarConfig()->PeakholdFallbackTime.setValue(PeakholdFallbackTime4);
    EXPECT_EQ(names(), "Gain,Memory,ResetMemory,ResetPeakhold");
    EXPECT_FALSE(meter.m_gainAction->isActive());
    // getActions counts the same four keys as the list of names.
    EXPECT_EQ(meter.getActions().size(), 4u);

    class MeasuringMeter : public ProgramMeterInstrument
    {
    public:
        using ProgramMeterInstrument::ProgramMeterInstrument;
        // Overriding isMeasuring is enough for this instrument to count as measuring in
        // isGainPossible.
        bool isMeasuring() override { return true; }
    } measuring(group(2, true));
    // isGainPossible is static and depends on the world's preset instruments, so the test sets
    // that list directly.
    world.presetInstruments = {&meter, &measuring};
    EXPECT_FALSE(ProgramMeterInstrument::isGainPossible());
    meter.getAllActions();
    EXPECT_TRUE(meter.m_gainAction->isActive());
    world.presetInstruments = {&meter};
    EXPECT_TRUE(ProgramMeterInstrument::isGainPossible());
}

TEST_F(ProgramMeterTest, ValueGettersAreBoundedByTheirLists)
{
    ProgramMeterInstrument meter(group(2, true));
    std::vector<FedOutputData *> outputs = feed(meter, 2);
    // feed() interleaves the two lists, so outputs[2] is channel 1's PPM entry and outputs[3] is
    // channel 1's loudness entry.
    outputs[2]->bar = 1234;
    outputs[3]->numeric = 77;
    EXPECT_EQ(meter.getPpmBal(1), 1234);
    EXPECT_EQ(meter.getSplNum(1), 77);
    // Each index below zero, at the list size of 2 or far past it reads as zero, a blank text, no
    // over and processor index -1.
    for (int index : {-1, 2, 1 << 30}) {
        EXPECT_EQ(meter.getPpmBal(index), 0);
        EXPECT_EQ(meter.getPpmBalNum(index), 0);
        EXPECT_EQ(meter.getSpl(index), 0);
        EXPECT_EQ(meter.getSplNum(index), 0);
        EXPECT_STREQ(meter.getPpmBalNumDisplayValue(index), " ");
        EXPECT_STREQ(meter.getSplNumDisplayValue(index), " ");
        EXPECT_FALSE(meter.isOver(index));
        EXPECT_EQ(meter.getPpmDspIndex(index), -1);
    }
    // No processor: no sum, difference or correlation, no processor number.
    EXPECT_EQ(meter.getSumDiff(0), 0);
    EXPECT_STREQ(meter.getSumDiffNumDisplayValue(0), " ");
    EXPECT_EQ(meter.getSpotCorrelatorValue(), 0);
    EXPECT_EQ(meter.getPpmDspNumber(), -1);
    // startDspConfig empties the fed lists, so channel 1's earlier 1234 now reads zero.
    meter.startDspConfig();
    EXPECT_EQ(meter.getPpmBal(1), 0);
}

TEST_F(ProgramMeterTest, NumericTextsOfPpmBritishMarksGainAndLoudness)
{
    ProgramMeterInstrument meter(group(2, true));
    std::vector<FedOutputData *> outputs = feed(meter, 2);
    // setupDsp takes the numeric limits from the current scale, which is why it runs again after
    // every Scale change below.
    meter.setupDsp();
    outputs[0]->numeric = FedOutputData::wordOf(-12.0);
    const std::string plain = meter.getPpmBalNumDisplayValue(0);
    EXPECT_EQ(plain.find("-12"), 0u) << plain;
    // Below the scale's threshold of -60 dB nothing sensible shows, but the
    // text stays within its buffer.
    outputs[0]->numeric = 0;
    EXPECT_LT(std::string(meter.getPpmBalNumDisplayValue(0)).size(), 32u);

    // The read-out covers the scale's numeric range, -50 to +5 dB of the DIN
    // scale: blank below it, its top after a ">" at and above the top.
    meter.getPpmBarConfig()->Scale.setValue("Din5");
    meter.setupDsp();
    const struct
    {
        double db;
        const char *text;
    } levels[] = {{4.9, "4.9"}, {5.0, ">5.0"}, {18.0, ">5.0"}, {-50.0, "-50.0"}, {-50.1, " "}};
    for (const auto &level : levels) {
        outputs[0]->numeric = dbToDspWord(float(level.db));
        EXPECT_STREQ(meter.getPpmBalNumDisplayValue(0), level.text) << level.db;
    }

    // The British scale counts its marks where its breakpoints put them: 6 dB
    // from mark 1 (-14 dB) to mark 2, 4 dB between the others, mark 7 at
    // +12 dB the top.
    meter.getPpmBarConfig()->Scale.setValue("British2a");
    meter.setupDsp();
    const struct
    {
        double db;
        const char *text;
    } marks[] = {{0.0, "4.0"},   {-14.0, "1.0"}, {-11.0, "1.5"},  {-6.0, "2.5"}, {10.0, "6.5"},
                 {12.0, ">7.0"}, {24.0, ">7.0"}, {-14.1, " "},   {-200.0, " "}};
    for (const auto &mark : marks) {
        outputs[0]->numeric = dbToDspWord(float(mark.db));
        EXPECT_STREQ(meter.getPpmBalNumDisplayValue(0), mark.text) << mark.db;
    }
    outputs[0]->numeric = FedOutputData::wordOf(0.0);
    outputs[1]->numeric = FedOutputData::wordOf(-23.0);
    // The loudness text is captured before gain is switched on, so the comparison shows that gain
    // leaves it unchanged.
    const std::string loudness = meter.getSplNumDisplayValue(0);
    EXPECT_NE(loudness, " ");
    meter.m_gainOn = true;
    EXPECT_STREQ(meter.getPpmBalNumDisplayValue(0), " ");
    EXPECT_EQ(meter.getSplNumDisplayValue(0), loudness);

    // saveReadings writes the texts as they stand at that moment. The PPM level is therefore saved
    // as the blank text while gain is still on, and the loudness level matches its display text.
    Root readings(ConfigXmlNode::createRoot("Readings"));
    meter.saveReadings(readings.get());
    ConfigXmlNode *peak = readings->findChild("ProgramMeterInstrument/PeakNumeric");
    ASSERT_NE(peak, nullptr);
    ASSERT_EQ(peak->children.size(), 2u);
    EXPECT_EQ(peak->getString("Level").toStdString(), " ");
    ConfigXmlNode *loud = readings->findChild("ProgramMeterInstrument/LoudNumeric");
    ASSERT_NE(loud, nullptr);
    EXPECT_EQ(loud->getString("Level").toStdString(), loudness);
}

// The lamps lit by the processor's over flags: OverLampsTest, on a unit.
TEST_F(ProgramMeterTest, OverLampWithoutAProcessorOrOnAnalogueWithoutTruePeakOverIsOff)
{
    ProgramMeterInstrument analogue(group(2, false));
    feed(analogue, 2);
    EXPECT_FALSE(analogue.isOver(0));
    // Turning on the analogue true-peak over option by itself does not light the lamp.
    analogue.AnalogTruepeakOver.setValue(true);
    // Output data that are not a processor's carry no over flags.
    EXPECT_FALSE(analogue.isOver(0));
}

TEST_F(ProgramMeterTest, TrackLayoutIsSavedByNameAndSurvivesTheRoundTrip)
{
    ProgramMeterInstrument meter(group(6, true));
    meter.setTrackLayout(TrackLayout::getByName("5.1 DTS"));
    Root root(ConfigXmlNode::createRoot("ProgramMeterInstrument"));
    meter.save(root.get());
    // The layout attribute's own empty element, then the name after the keys.
    QStringList names;
    for (ConfigXmlNode *child : root->children)
        names << child->content;
    // Both elements carry the content TrackLayout. The attribute's own element comes right after
    // BarStyle, and the saved name is written last.
    EXPECT_EQ(names.count("TrackLayout"), 2);
    EXPECT_EQ(names.last(), "TrackLayout");
    EXPECT_EQ(names.indexOf("TrackLayout"), names.indexOf("BarStyle") + 1);

    ProgramMeterInstrument loaded(group(6, true));
    loaded.load(root.get());
    EXPECT_EQ(loaded.getTrackLayout()->name.getValue(), "5.1 DTS");
    // Written as a preset's text and read back, the attribute's empty
    // element holds an empty text; the name is still found.
    Root reread(parseConfigXml(configXmlText(root.get())));
    ASSERT_NE(reread, nullptr);
    // The layout is cleared first, so a correct result proves that the name came from the parsed
    // text and was not left over from the earlier load.
    loaded.setTrackLayout(nullptr);
    loaded.load(reread.get());
    EXPECT_EQ(loaded.getTrackLayout()->name.getValue(), "5.1 DTS");

    // A tree saved from a meter with no layout set puts the loaded meter back on the default,
    // replacing 5.1 DTS.
    meter.setTrackLayout(nullptr);
    Root defaultRoot(ConfigXmlNode::createRoot("ProgramMeterInstrument"));
    meter.save(defaultRoot.get());
    loaded.load(defaultRoot.get());
    EXPECT_EQ(loaded.getTrackLayout(), ProgramMeterInstrument::defaultTrackLayout());

    Root unknown(ConfigXmlNode::createRoot("ProgramMeterInstrument"));
    unknown->addValue("TrackLayout", "9.1 Atmos");
    // The layout set before loading is not kept: an unknown saved name also resets the meter to
    // the default.
    loaded.setTrackLayout(TrackLayout::getByName("5.1 WDR"));
    loaded.load(unknown.get());
    EXPECT_EQ(loaded.getTrackLayout(), ProgramMeterInstrument::defaultTrackLayout());
}

// Settings of both bar configurations, plain attributes and a key's button flag survive save and
// load. The gain key's button stays off because only the reset-memory key was enabled.
TEST_F(ProgramMeterTest, SettingsRoundTripWithBothBarBlocks)
{
    ProgramMeterInstrument meter(group(2, true));
    meter.BarStyle.setValue(BarStyleTwoBlocksVertical);
    meter.VuLead.value = 4;
    meter.getLoudnessBarConfig()->barAttributeAt(1)->BargraphEnabled.setValue(true);
    meter.getPpmBarConfig()->Scale.setValue("Ebu9");
    meter.m_resetMemoryAction->m_buttonEnabled.setValue(true);
    Root root(ConfigXmlNode::createRoot("ProgramMeterInstrument"));
    meter.save(root.get());
    ProgramMeterInstrument loaded(group(2, true));
    loaded.load(root.get());
    EXPECT_EQ(loaded.BarStyle.getValue(), BarStyleTwoBlocksVertical);
    EXPECT_EQ(loaded.VuLead.value, 4);
    EXPECT_EQ(loaded.getPpmBarConfig()->Scale.getValue(), "Ebu9");
    EXPECT_TRUE(loaded.getLoudnessBarConfig()->barAttributeAt(1)->BargraphEnabled.value);
    // Colour index 31 is checked as the loaded bar's default value, not as a saved setting.
    EXPECT_EQ(loaded.getLoudnessBarConfig()->barAttributeAt(1)->NormalColorIndex.defaultValue, 31);
    EXPECT_TRUE(loaded.m_resetMemoryAction->m_buttonEnabled.value);
    EXPECT_FALSE(loaded.m_gainAction->m_buttonEnabled.value);
}

// vUnknown counts as VU while NoSuchScale counts as neither, so the VU check goes by how the name
// begins, in either case. scaleName returns the name as set, even when no scale of that name
// exists.
TEST_F(ProgramMeterTest, VuAndTruePeakFollowTheScaleName)
{
    ProgramMeterInstrument meter(group(2, true));
    const struct
    {
        const char *scale;
        bool vu;
        bool truePeak;
    } cases[] = {{"Vu", true, false},          {"VuDig", true, false},
                 {"vUnknown", true, false},    {"Dig60", false, false},
                 {"TestTruePeak", false, true}, {"NoSuchScale", false, false}};
    for (const auto &c : cases) {
        meter.getPpmBarConfig()->Scale.setValue(c.scale);
        EXPECT_EQ(meter.isVu(), c.vu) << c.scale;
        EXPECT_EQ(meter.isTruepeak(), c.truePeak) << c.scale;
        EXPECT_EQ(meter.scaleName(), c.scale);
    }
}

TEST_F(ProgramMeterTest, SetupDspTakesTheScaleAndTheLoudnessLimits)
{
    ProgramMeterInstrument meter(group(2, false));
    meter.getPpmBarConfig()->Scale.setValue("TestReference");
    // Stdout is captured so that what setupDsp prints stays out of the test output.
    testing::internal::CaptureStdout();
    meter.setupDsp();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(meter.m_ppmNumericMin, -427);
    EXPECT_EQ(meter.m_ppmNumericMax, 9999) << "a scale that gives no top keeps counting";
    // The EBU type supplies the loudness limits, so the minimum moves off the -9999 that a group
    // without a loudness type keeps.
    EXPECT_NE(meter.m_loudnessNumericMin, -9999);
    // Analogue group, scale corrected for the reference: the preset's
    // headroom anchors the scale.
    meter.getPpmBarConfig()->Headroom.value = -12;
    EXPECT_FLOAT_EQ(meter.getPpmScaleOffset(), -12.0f);

    // QString() makes group() skip the loudness type, so both loudness limits stay at ±9999.
    ProgramMeterInstrument noType(group(2, true, QString()));
    noType.setupDsp();
    EXPECT_EQ(noType.m_loudnessNumericMin, -9999);
    EXPECT_EQ(noType.m_loudnessNumericMax, 9999);
    // The digital default scale shows the headroom of the settings.
    ASSERT_TRUE(findMeterScale("Dig60")->isDisplayHeadroomAtHeadroomValue());
    EXPECT_FLOAT_EQ(noType.getPpmScaleOffset(), float(noType.getPpmBarConfig()->Headroom.value));
}

} // namespace
