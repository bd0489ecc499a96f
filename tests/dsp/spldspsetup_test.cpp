/*
 * Drives the SPL processor program through the controller and checks where each set-up lands: the
 * input channels and output data a group reserves, the per-channel bit fields and blocks in the
 * processor's parameter memory, and the refusal with its warning text once filters, scale tables,
 * inputs, internal channels or sums run out. Each test builds groups with addGroup, sets them up
 * in order, then reads the processor back through spl() and field(). Groups set up earlier take
 * the lower input and internal channels, so the expected indices in each test follow from the
 * order of its set-up calls.
 */
#include "dspfixture.h"
#include "programdoubles.h"

#include "dsp/dspinputchannel.h"
#include "dsp/emptyoutputdata.h"
#include "dsp/integratedoutputdata.h"
#include "dsp/lraoutputdata.h"
#include "dsp/mmaxoutputdata.h"
#include "dsp/radarintegratedoutputdata.h"
#include "dsp/radarlraoutputdata.h"
#include "dsp/shortoutputdata.h"
#include "dsp/smaxoutputdata.h"
#include "dsp/sploutputdata.h"
#include "dsp/spldsp.h"
#include "dsp/standarddspprograms.h"
#include "dsp/tpmaxoutputdata.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

namespace {

// The dynamic type of an output: taken from a plain pointer, so that no
// container's operator[] runs inside typeid.
const std::type_info &dynamicTypeOf(const OutputData *output)
{
    return typeid(*output);
}

// The controller with the device's programs: a group's set-up reserves the
// programme-meter and loudness pair, the instruments' set-ups reach SplDsp.
class SplDspSetupTest : public DspFixture
{
protected:
    void SetUp() override
    {
        // The base fixture runs first so a board can be opened; the over sensitivity is set before
        // any group is set up, so the over words written at set-up see it, and the member program
        // set is installed so the controller's set-up calls reach it.
        DspFixture::SetUp();
        openBoard(0);
        globalConfig.TruepeakOverSensitivity.setValue(TruepeakOverSensitivity_1db);
        DspPrograms::install(&m_standard);
    }

    // A group of `channels` with its own loudness type.
    TestGroup &addGroup(int channels, int modeType = 2)
    {
        // Groups and types are held by unique_ptr so the references handed out stay valid while
        // the vectors grow; a group counts as stereo only with exactly two channels.
        m_groups.push_back(std::make_unique<TestGroup>(channels, channels == 2));
        TestGroup &group = *m_groups.back();
        group.modeType = modeType;
        // The type keeps a raw pointer back to the group and the group a raw pointer to the type;
        // both live as long as the fixture.
        m_types.push_back(std::make_unique<TestLoudnessType>(&group));
        group.loudnessType = m_types.back().get();
        // The type's default list has two entries; it is rebuilt with one zero weighting per
        // channel, e.g. three for a three-channel group.
        m_types.back()->weightings = QList<float>();
        for (int i = 0; i < channels; ++i)
            m_types.back()->weightings.append(0.0f);
        return group;
    }
    TestLoudnessType &typeOf(TestGroup &group)
    {
        // Only valid while the group still points to the type made by addGroup; once a test clears
        // loudnessType this must not be called.
        return *static_cast<TestLoudnessType *>(group.loudnessType);
    }
    bool setUpGroup(TestGroup &group)
    {
        bool done = false;
        // Every call overwrites m_output, so a test compares only the output of its latest
        // captured call.
        m_output = captureStdout([&] { done = controller().setupAudioGroup(&group); });
        return done;
    }
    template <typename F> bool run(F setup)
    {
        bool done = false;
        // Same capture as setUpGroup, for any set-up passed as a lambda returning bool.
        m_output = captureStdout([&] { done = setup(); });
        return done;
    }
    // Assumes a group has been set up, so the controller holds a current SPL processor to cast.
    SplDsp &spl() { return *static_cast<SplDsp *>(controller().currentSplDsp()); }
    // A 2-bit or 3-bit field of a channel in the parameter block.
    int field(int firstWord, int bits, int channel)
    {
        // Eight channels share a word whatever the width: channel 10 with 2 bits from word 18
        // reads word 19, shifts by 2 * 2 = 4 and masks with 3.
        return (spl().parameterBlock()[firstWord + channel / 8] >> (bits * (channel % 8)))
               & ((1 << bits) - 1);
    }
    // Two-bit index of the channel's scale, its position in scaleNames().
    int scaleIndex(int channel) { return field(18, 2, channel); }

    // A member, so the installed program set outlives every controller call of the test.
    StandardDspPrograms m_standard;
    std::vector<std::unique_ptr<TestGroup>> m_groups;
    std::vector<std::unique_ptr<TestLoudnessType>> m_types;
    std::string m_output;
};

TEST_F(SplDspSetupTest, GroupsTakeInputsOutputsAndTheirChannelFields)
{
    // The first group keeps the type's defaults: K-weighting and the "Loud" scale.
    TestGroup &first = addGroup(2);
    TestGroup &second = addGroup(3, 3);
    typeOf(second).filter = WeightingFilters::AWeighting;
    typeOf(second).scale = "Dig60";
    typeOf(second).integration = 5; // 1000 ms: code 4
    ASSERT_TRUE(setUpGroup(first));
    ASSERT_TRUE(setUpGroup(second));
    ASSERT_NE(controller().currentSplDsp(), nullptr);
    // Processor 1 carries the SPL program; the refusal test relies on processor 0 being of another
    // kind.
    EXPECT_STREQ(controller().getDsp(1)->getClassName(), "SplDsp");
    EXPECT_EQ(first.spl, &spl());

    ASSERT_EQ(second.splInputs.size(), 3);
    ASSERT_EQ(second.splOutputs.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // The first group took inputs 0 and 1, so the second group's inputs are 2 to 4.
        const int n = 2 + i;
        EXPECT_EQ(second.splInputs[i]->channel(), n);
        // The source comes from the group's routing, 32 plus the group's own channel position, not
        // from the processor channel.
        EXPECT_EQ(second.splInputs[i]->source(), 32 + i);
        EXPECT_EQ(second.splInputs[i]->demoChannel(), i);
        EXPECT_EQ(second.splOutputs[i]->index(), n);
        EXPECT_EQ(second.splOutputs[i]->channelPosition(), i);
        EXPECT_EQ(second.splOutputs[i]->context(), &typeOf(second));
        EXPECT_EQ(second.splOutputs[i]->processor(), &spl());
        EXPECT_EQ(spl().overBlock()[4 + n], 3738176); // -1 dBTP
        EXPECT_EQ(field(0, 2, n), 1);                 // A weighting, second in the list
        // Dig60 is the second scale name, after the first group's "Loud".
        EXPECT_EQ(scaleIndex(n), 1);
        EXPECT_EQ(field(25, 3, n), 4);
    }
    EXPECT_EQ(field(0, 2, 1), 0); // K-weighting first
    // Channel 5 was never reserved, so its over word stays zero.
    EXPECT_EQ(spl().overBlock()[4 + 5], 0);
    // One output per reserved input: two plus three.
    EXPECT_EQ(spl().outputData().size(), 5);
    EXPECT_EQ(spl().scaleNames(), QStringList({"Loud", "Dig60"}));
    // Filters are listed in the order groups first asked for them.
    EXPECT_EQ(spl().weightingFilters(),
              (std::vector<int>{WeightingFilters::KWeighting, WeightingFilters::AWeighting}));
}

TEST_F(SplDspSetupTest, GroupsBeyondTheFieldsAreRefused)
{
    // The four weighting-filter positions: a fifth filter is refused.
    for (int filter = 0; filter < 4; ++filter) {
        // Filters 0 to 3 fill the four positions; K-weighting, the type's default, was never taken
        // here, so it becomes the fifth.
        TestGroup &group = addGroup(1);
        typeOf(group).filter = filter;
        ASSERT_TRUE(setUpGroup(group)) << filter;
    }
    TestGroup &noType = addGroup(1);
    // The type is cleared before set-up; typeOf must not be used on this group afterwards.
    noType.loudnessType = nullptr;
    EXPECT_FALSE(setUpGroup(noType));
    EXPECT_EQ(m_output, "warning: SplDsp::setupAudioGroup: no loudness type\n");
    EXPECT_EQ(noType.spl, nullptr);

    TestGroup &fifthFilter = addGroup(1);
    typeOf(fifthFilter).filter = WeightingFilters::KWeighting;
    EXPECT_FALSE(setUpGroup(fifthFilter));
    EXPECT_EQ(m_output, "warning: SplDsp::setupAudioGroup: no weighting filter left\n");
    // A refused group gets no inputs reserved.
    EXPECT_TRUE(fifthFilter.splInputs.isEmpty());

    // The four scale tables: a fifth scale is refused.
    const char *scales[] = {"A", "B", "C"};
    for (const char *scale : scales) {
        // Every group so far used "Loud", so A, B and C fill the remaining three tables; filter 0
        // is already listed and needs no new position.
        TestGroup &group = addGroup(1);
        typeOf(group).filter = 0;
        typeOf(group).scale = scale;
        ASSERT_TRUE(setUpGroup(group)) << scale;
    }
    TestGroup &fifthScale = addGroup(1);
    typeOf(fifthScale).filter = 0;
    typeOf(fifthScale).scale = "E";
    EXPECT_FALSE(setUpGroup(fifthScale));
    EXPECT_EQ(m_output, "warning: SplDsp::setupAudioGroup: no scale table left\n");
    // The refused scale leaves the list at four.
    EXPECT_EQ(spl().scaleNames().size(), 4);
}

TEST_F(SplDspSetupTest, MoreInputsThanTheProcessorHoldsAreRefused)
{
    TestGroup &group = addGroup(4);
    ASSERT_TRUE(setUpGroup(group));
    // The programme meter refuses first; the loudness program on its own
    // refuses too, and writes nothing past its sixteen inputs.
    TestGroup &large = addGroup(13);
    large.spl = nullptr;
    // Called on the processor directly, past the controller: the 4 inputs already reserved plus
    // the 13 requested give the 17 in the warning.
    const std::string out = captureStdout([&] { EXPECT_FALSE(spl().setupAudioGroup(&large)); });
    EXPECT_EQ(out, "warning: SplDsp::setupAudioGroup: not enough channels: 17\n");
    EXPECT_TRUE(large.splInputs.isEmpty());
    // The refusal reserves nothing: the next free input is still the one after the first group's
    // four.
    EXPECT_EQ(spl().nextInputChannel(), 4);
}

TEST_F(SplDspSetupTest, ProgramMeterBarsTakeTheLoudnessOrTheMeterScale)
{
    TestGroup &group = addGroup(2);
    ASSERT_TRUE(setUpGroup(group));
    // A meter with the default bar style 1 keeps the loudness type's scale rather than its own
    // Dig60.
    TestMeter bars(&group, "Dig60");
    ASSERT_TRUE(run([&] { return controller().setupProgramMeter(&bars); }));
    EXPECT_EQ(bars.splOutputs.size(), 2);
    // The bars become the owner of the group's existing SPL outputs.
    EXPECT_EQ(group.splOutputs[1]->owner(), &bars);
    EXPECT_EQ(scaleIndex(1), 0); // the loudness type's "Loud"

    TestGroup &ppmBars = addGroup(2);
    ASSERT_TRUE(setUpGroup(ppmBars));
    TestMeter meter(&ppmBars, "Dig60");
    meter.style = 0; // BarStylePpmBar
    ASSERT_TRUE(run([&] { return controller().setupProgramMeter(&meter); }));
    // Dig60 enters the list only now, through the PPM-bar meter, as index 1 for the second group's
    // channels 2 and 3.
    EXPECT_EQ(spl().scaleNames(), QStringList({"Loud", "Dig60"}));
    EXPECT_EQ(scaleIndex(2), 1);
    EXPECT_EQ(scaleIndex(3), 1);
}

TEST_F(SplDspSetupTest, LoudnessSetIsMadeOncePerGroup)
{
    TestGroup &group = addGroup(2);
    ASSERT_TRUE(setUpGroup(group));
    TestInstrument sum(&group);
    ASSERT_TRUE(run([&] { return controller().setupLoudnessSum(&sum); }));

    const QList<OutputData *> &set = group.loudnessOutputs;
    // Seven outputs, in order: momentary, short, integrated, LRA, true-peak max, momentary max,
    // short max.
    ASSERT_EQ(set.size(), 7);
    auto *momentary = dynamic_cast<SplOutputData *>(set[0]);
    ASSERT_NE(momentary, nullptr);
    // The momentary sum sits on internal channel 16, after the sixteen inputs, and belongs to no
    // input position (-1).
    EXPECT_EQ(momentary->index(), 16);
    EXPECT_EQ(momentary->channelPosition(), -1);
    EXPECT_EQ(momentary->owner(), &sum);
    EXPECT_NE(dynamic_cast<ShortOutputData *>(set[1]), nullptr);
    EXPECT_EQ(dynamicTypeOf(set[2]), typeid(IntegratedOutputData));
    EXPECT_EQ(dynamicTypeOf(set[3]), typeid(LraOutputData));
    EXPECT_NE(dynamic_cast<TpMaxOutputData *>(set[4]), nullptr);
    EXPECT_NE(dynamic_cast<MMaxOutputData *>(set[5]), nullptr);
    EXPECT_NE(dynamic_cast<SMaxOutputData *>(set[6]), nullptr);
    // The six outputs after the momentary one are polled through the update list; the momentary
    // one is held in the processor's output data instead.
    EXPECT_EQ(spl().updateList(), set.mid(1));
    EXPECT_TRUE(spl().outputData().contains(momentary));

    // Each sum takes five words, so a second sum starts at word 5, as the radar test reads.
    const int sumEntry[] = {17, 16, 17, 60, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(spl().loudnessSumBlock()[i], sumEntry[i]) << i;
    // The last two words are the gains the group's setupMonoDownmix wrote, 0x40000 plus the
    // channel, one for each of its two channels.
    const int monoSum[] = {1, 0, 16, 2, 0x40000, 0x40001};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(spl().monoSumBlock()[i], monoSum[i]) << i;
    EXPECT_EQ(group.loudnessSumIndex, 0);
    EXPECT_EQ(scaleIndex(16), 0);
    EXPECT_EQ(scaleIndex(17), 0);
    // The set used internal channels 16 and 17.
    EXPECT_EQ(controller().nextInternalChannel(), 18);

    // A second loudness instrument of the group finds the set made.
    TestInstrument range(&group);
    ASSERT_TRUE(run([&] { return controller().setupLra(&range); }));
    // The existing set is reused: no new outputs, sum, mono-sum group or internal channel.
    EXPECT_EQ(group.loudnessOutputs.size(), 7);
    EXPECT_EQ(spl().loudnessSumCount(), 1);
    EXPECT_EQ(spl().monoSumGroupCount(), 1);
    EXPECT_EQ(controller().nextInternalChannel(), 18);
}

TEST_F(SplDspSetupTest, LoudnessSetFollowsTheGroupsNeedsAndItsRadar)
{
    TestGroup &quiet = addGroup(2);
    // With integrated loudness, range and loudness unused, outputs 2 to 6 are empty outputs while
    // the list keeps its seven positions.
    quiet.integratedUsed = false;
    quiet.rangeUsed = false;
    quiet.loudnessUsed = false;
    ASSERT_TRUE(setUpGroup(quiet));
    TestInstrument numeric(&quiet);
    ASSERT_TRUE(run([&] { return controller().setupLoudnessNumeric(&numeric); }));
    for (int i = 2; i < 7; ++i)
        EXPECT_EQ(dynamicTypeOf(quiet.loudnessOutputs[i]), typeid(EmptyOutputData)) << i;

    TestGroup &radarGroup = addGroup(2);
    TestRadar radar;
    // A group with an active radar gets radar variants of the integrated and range outputs.
    radarGroup.radar = &radar;
    ASSERT_TRUE(setUpGroup(radarGroup));
    TestInstrument radarInstrument(&radarGroup);
    ASSERT_TRUE(run([&] { return controller().setupRadar(&radarInstrument); }));
    EXPECT_EQ(dynamicTypeOf(radarGroup.loudnessOutputs[2]), typeid(RadarIntegratedOutputData));
    EXPECT_EQ(dynamicTypeOf(radarGroup.loudnessOutputs[3]), typeid(RadarLraOutputData));
    // The quiet group's sum took channels 16 and 17, so the second sum's word holds 18.
    EXPECT_EQ(spl().loudnessSumBlock()[5 + 1], 18); // the second sum's channels
    EXPECT_EQ(radarGroup.loudnessSumIndex, 1);
}

TEST_F(SplDspSetupTest, SplTypeGetsNoLoudnessSum)
{
    TestGroup &group = addGroup(2);
    // An SPL loudness type sets up as a group but gets no loudness sum.
    typeOf(group).spl = true;
    ASSERT_TRUE(setUpGroup(group));
    TestInstrument sum(&group);
    EXPECT_FALSE(run([&] { return controller().setupLoudnessSum(&sum); }));
    EXPECT_EQ(m_output, "invalid loudness type\n");
    EXPECT_TRUE(group.loudnessOutputs.isEmpty());
    EXPECT_EQ(spl().loudnessSumCount(), 0);
}

TEST_F(SplDspSetupTest, RefusedWhenTheInternalChannelsOrSumsRunOut)
{
    TestGroup &group = addGroup(1);
    ASSERT_TRUE(setUpGroup(group));
    // Reserves internal channels until only channel 31 is left, one short of the two a loudness
    // sum took in the test above.
    while (controller().nextInternalChannel() < 31)
        controller().reserveInternalPpmSplChannelIndex();
    TestInstrument sum(&group);
    EXPECT_FALSE(run([&] { return controller().setupLoudnessSum(&sum); }));
    EXPECT_EQ(m_output, "warning: SplDsp::setupLoudnessSum: no internal channel left\n");
    // The refused sum leaves no mono-sum group behind.
    EXPECT_EQ(spl().monoSumGroupCount(), 0);

    // The last internal channel still takes an SPL sum, then nothing more.
    TestSplSum splSum(&group);
    EXPECT_TRUE(run([&] { return controller().setupSplSum(&splSum); }));
    // An SPL sum takes one channel, so channel 31 is enough.
    EXPECT_EQ(splSum.outputs.size(), 1);
    TestDialnorm dialnorm(&group, {0});
    EXPECT_FALSE(run([&] { return controller().setupDialnorm(&dialnorm); }));
    EXPECT_EQ(m_output, "warning: SplDsp::setupDialnorm: no internal channel left\n");
    EXPECT_EQ(spl().leqDialnormGroupCount(), 0);
}

TEST_F(SplDspSetupTest, GroupNotSetUpHereIsRefused)
{
    TestGroup &group = addGroup(2);
    ASSERT_TRUE(setUpGroup(group));
    TestGroup &other = addGroup(2); // never set up: its records are stale
    TestInstrument sum(&other);
    EXPECT_FALSE(run([&] { return controller().setupLoudnessSum(&sum); }));
    EXPECT_EQ(m_output, "warning: SplDsp::setupLoudnessSum: group not set up\n");
    TestCorrelator analyser(&other);
    // The surround analyser checks the group too, and on refusal leaves the analyser without a
    // processor.
    EXPECT_FALSE(run([&] { return spl().setupSsaMc(&analyser); }));
    EXPECT_EQ(analyser.spl, nullptr);
}

TEST_F(SplDspSetupTest, DialnormSumsTheSelectedChannels)
{
    TestGroup &group = addGroup(6, 5); // 5.1
    ASSERT_TRUE(setUpGroup(group));
    // Only logical channels 0 and 2 are summed.
    TestDialnorm dialnorm(&group, {0, 2});
    ASSERT_TRUE(run([&] { return controller().setupDialnorm(&dialnorm); }));
    EXPECT_EQ(m_output, "scale: Loud\n");
    // Group count 1, word 0, internal channel 16, six channels, then one gain word per channel:
    // the selected channels 0 and 2 carry the group's gains 0x40000 and 0x40002, the others 0.
    const int words[] = {1, 0, 16, 6, 0x40000, 0, 0x40002, 0, 0, 0};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(spl().leqDialnormBlock()[i], words[i]) << i;
    EXPECT_EQ(spl().leqDialnormControl()[0], 0x101);
    EXPECT_EQ(dialnorm.processor, &spl());
    EXPECT_EQ(dialnorm.groupIndex, 0);
    auto *output = dynamic_cast<SplOutputData *>(dialnorm.output);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->index(), 16);
    EXPECT_EQ(output->owner(), &dialnorm);
    EXPECT_EQ(scaleIndex(16), 0);

    // Without a channel mode nothing is set up (the channel is used up).
    TestGroup &noMode = addGroup(2, -1);
    // Mode type -1 makes the group's setupMonoDownmix return false.
    ASSERT_TRUE(setUpGroup(noMode));
    TestDialnorm second(&noMode, {0});
    EXPECT_FALSE(run([&] { return controller().setupDialnorm(&second); }));
    // The group count stays at the first dialnorm's one.
    EXPECT_EQ(spl().leqDialnormGroupCount(), 1);
}

TEST_F(SplDspSetupTest, SplSumAndSurroundAnalyser)
{
    TestGroup &group = addGroup(6, 5);
    ASSERT_TRUE(setUpGroup(group));
    TestSplSum sum(&group);
    ASSERT_TRUE(run([&] { return controller().setupSplSum(&sum); }));
    ASSERT_EQ(sum.outputs.size(), 1);
    // Internal channel 16 again, as this group is the only one.
    EXPECT_EQ(static_cast<SplOutputData *>(sum.outputs[0])->index(), 16);
    // Same block layout as the loudness sum: count, then internal channel 16 and channel count 6.
    EXPECT_EQ(spl().monoSumBlock()[0], 1);
    EXPECT_EQ(spl().monoSumBlock()[2], 16);
    EXPECT_EQ(spl().monoSumBlock()[3], 6);

    TestCorrelator analyser(&group);
    ASSERT_TRUE(run([&] { return spl().setupSsaMc(&analyser); }));
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(field(27, 3, n), 4) << n; // Detector 1000 ms
    // Channel 6 lies outside the six-channel group and keeps its zero field.
    EXPECT_EQ(field(27, 3, 6), 0);
    EXPECT_EQ(analyser.spl, &spl());
    // The group's first input is processor channel 0.
    EXPECT_EQ(analyser.firstInput, 0);
}

TEST_F(SplDspSetupTest, BallisticsAndWindowsOfEveryOutput)
{
    TestGroup &digital = addGroup(2);
    typeOf(digital).integration = 10; // sliding 400 ms
    ASSERT_TRUE(setUpGroup(digital));
    // Set up second, this one-channel group takes input channel 2.
    TestGroup &analogue = addGroup(1);
    analogue.digital = false;
    analogue.calibration = 60; // 6 dBu: k = 1
    typeOf(analogue).spl = true;
    typeOf(analogue).integration = 8; // sliding 200 ms
    ASSERT_TRUE(setUpGroup(analogue));
    TestDialnorm dialnorm(&digital, {0, 1});
    ASSERT_TRUE(run([&] { return controller().setupDialnorm(&dialnorm); }));
    // The windows below are checked at 48 kHz, set and recalculated here before reading.
    setDspSamplerate(48000);
    spl().recalcSamplerateConfig();

    // Channel n has three words from 29 + 3n, filled from the type's p1 and p2; channel 0's p3 and
    // p4 land at words 149 and 150.
    const int *p = spl().parameterBlock();
    // Channel 0: no instrument; the dialnorm's channel 16: with one, and
    // its second word at full scale.
    EXPECT_EQ(p[29], 0x1000);
    EXPECT_EQ(p[30], 0x2000);
    EXPECT_EQ(p[149], 0x3000);
    EXPECT_EQ(p[150], 0x4000);
    EXPECT_EQ(p[29 + 3 * 16], 0x1001);
    // The dialnorm channel's second word is written as 0x7FFFFF instead of the type's 0x2000.
    EXPECT_EQ(p[30 + 3 * 16], 0x7FFFFF);
    EXPECT_EQ(p[31], 0); // the third word stays 0
    // The analogue SPL input is calibrated: 60 tenths of dBu give a factor
    // of 10^(0/20).
    EXPECT_EQ(p[29 + 3 * 2], 0x1000);
    EXPECT_EQ(p[30 + 3 * 2], 0x2000);
    // Momentary windows by the group's integration time.
    EXPECT_EQ(spl().momentaryWindowBlock()[0], 149);
    EXPECT_EQ(spl().momentaryWindowBlock()[1], 55924);
    EXPECT_EQ(spl().momentaryWindowBlock()[4], 74);

    analogue.calibration = 160; // 16 dBu: 10 dB down
    spl().setupBallistik();
    // 4096 times 10^-0.5 (about 0.3162) is about 1295.3, truncated to 1295; setupBallistik rereads
    // the calibration, so no new group set-up is needed.
    EXPECT_EQ(p[29 + 3 * 2], int(float(0x1000) * float(std::pow(10.0, -0.5))));
}

TEST_F(SplDspSetupTest, UpdateRunsTheLoudnessOutputsAfterEachFetch)
{
    TestGroup &group = addGroup(2);
    ASSERT_TRUE(setUpGroup(group));
    TestInstrument sum(&group);
    ASSERT_TRUE(run([&] { return controller().setupLoudnessSum(&sum); }));
    // The momentary sum's level word on its internal channel.
    spl().dataBuffer()[spl().command(SplDsp::SplRxSplNum).offset + 16] = 0x400000;
    spl().update();
    // Output 5 is the momentary maximum, which takes the level word of internal channel 16 once
    // update fetches the frame.
    EXPECT_EQ(group.loudnessOutputs[5]->getDataNum(), 0x400000);
}

TEST_F(SplDspSetupTest, ProgramsOfAnotherKindAreRefused)
{
    TestGroup &group = addGroup(2);
    ASSERT_TRUE(setUpGroup(group));
    TestInstrument notADialnorm(&group);
    // A plain instrument is not a dialnorm, so the program set rejects the pairing.
    EXPECT_FALSE(run([&] { return controller().setupDialnorm(&notADialnorm); }));
    EXPECT_EQ(m_output, "----warning: setupDialnorm: processor or instrument of another kind\n");
    EXPECT_FALSE(run([&] {
        // The same check guards other set-ups: an RTA set-up handed the SPL processor.
        return m_standard.setup(DspPrograms::RtaSetupRta, &spl(), &notADialnorm);
    }));
    EXPECT_EQ(m_output, "----warning: setupRta: processor or instrument of another kind\n");
    EXPECT_FALSE(m_standard.isSsaMcPossible(&spl()));
    // Processor 0 does not run the SPL program; the first test showed processor 1 does.
    EXPECT_FALSE(run([&] { return m_standard.setupAudioGroup(controller().getDsp(0), &group); }));
    EXPECT_EQ(m_output, "----warning: setupAudioGroup: no SplDsp for the group\n");
}

TEST_F(SplDspSetupTest, StartUpInstallsTheDevicesPrograms)
{
    // Clearing the installed set first shows that installDspPrograms itself installs one.
    DspPrograms::install(nullptr);
    installDspPrograms();
    DspPrograms *programs = DspPrograms::instance();
    ASSERT_NE(programs, nullptr);
    const struct
    {
        DspPrograms::Program program;
        const char *className;
        const char *image;
    } kinds[] = {
        {DspPrograms::SplProgram, "SplDsp", "BASISB.PBL"},
        {DspPrograms::McProgram, "McDsp", "MULTICOR.PBL"},
        {DspPrograms::RtaProgram, "RtaDsp", "RTA.PBL"},
        {DspPrograms::VscProgram, "VscDsp", "VECSCOPE.PBL"},
        {DspPrograms::VscDualProgram, "VscDualDsp", "VECDUAL.PBL"},
    };
    for (const auto &kind : kinds) {
        std::unique_ptr<Dsp> dsp;
        // The created program's output is captured to keep the log quiet; the unique_ptr owns each
        // created program.
        captureStdout([&] { dsp.reset(programs->create(kind.program, 0, 1)); });
        ASSERT_NE(dsp, nullptr);
        EXPECT_STREQ(dsp->getClassName(), kind.className);
        EXPECT_STREQ(dsp->getImageName(), kind.image);
        // Each program is created on chip 0, core 1, and keeps the core given.
        EXPECT_EQ(dsp->core(), 1);
    }
}

} // namespace
