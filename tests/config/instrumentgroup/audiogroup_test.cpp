/*
 * Tests AudioGroup against the fixture's registries of modes and domains, its recording instrument
 * world and its configManager. A group's channel mode and domain together decide its channel
 * count, domain indices, labels and downmix weightings, and the mode decides the loudness type and
 * which instrument classes are offered. Further tests cover XML save and load, including how
 * short, long or unknown data is completed, cut or left as constructed, and the exact warning text
 * printed to stdout. Other tests cover loudness control of instruments, the processor bookkeeping
 * fields, teardown order, copying, and the DSP loudness view, which must read the type the group
 * holds at each moment.
 */
#include "groupfixture.h"

#include "config/loudnesstype/loudnessloudnesstype.h"
#include "dsp/dspinputchannel.h"
#include "dsp/outputdata.h"

#include <cmath>
#include <limits>

namespace {

// Negative infinity is the expected weighting at the fourth place of the 5.1 downmix lists below.
const float off = -std::numeric_limits<float>::infinity();

// An output whose level word is fixed.
class FixedOutputData : public OutputData
{
public:
    // getData always gives 0 and getDataNum gives the fixed level. After updateOutputPeakHolds the
    // holds are expected to contain these levels, such as 0x1000.
    explicit FixedOutputData(int level) : m_level(level) {}
    int getData() override { return 0; }
    int getDataNum() override { return m_level; }

private:
    int m_level;
};

class AudioGroupTest : public GroupFixture
{
};

} // namespace

TEST_F(AudioGroupTest, NewGroupsTakeTheFirstFreeName)
{
    // The names of the preset manager's groups are taken.
    AudioGroup *first = new AudioGroup;
    // A fresh group is named GRP-n with the lowest n that no listed group uses. The temporaries
    // built in the expectations below are never added, so they reserve nothing.
    EXPECT_EQ(first->name.getValue(), "GRP-1");
    configManager.addInstrumentGroup(first);
    AudioGroup *third = new AudioGroup;
    third->setName("GRP-3");
    configManager.addInstrumentGroup(third);
    // With GRP-1 and GRP-3 listed, the gap 2 is taken first. Once GRP-2 is listed as well, the
    // next name is GRP-4.
    EXPECT_EQ(AudioGroup().name.getValue(), "GRP-2");
    AudioGroup *second = new AudioGroup;
    configManager.addInstrumentGroup(second);
    EXPECT_EQ(AudioGroup().name.getValue(), "GRP-4");
}

TEST_F(AudioGroupTest, ANewGroupHasNothingSet)
{
    AudioGroup group;
    EXPECT_EQ(group.getChannelMode(), nullptr);
    EXPECT_EQ(group.getDomain(), nullptr);
    EXPECT_EQ(group.getLoudnessType(), nullptr);
    EXPECT_EQ(group.getChannelCount(), 0);
    // Eight calibrations in tenths of a dBu, each 60, that is 6.0 dBu, as the label tests below
    // show.
    EXPECT_EQ(group.AnalogCalibrations10, std::vector<int>(8, 60));
    EXPECT_FLOAT_EQ(group.DbFor0dbfs.value, 15.0f);
    EXPECT_EQ(group.MonitoringMode.getValue(), MonitoringModeLR);
    EXPECT_EQ(group.m_mcDspGroupIndex, -1);
    EXPECT_TRUE(group.m_loudnessRunning);
    // Without a mode: surround, and nothing else.
    EXPECT_TRUE(group.isSurround());
    EXPECT_FALSE(group.isStereo() || group.isSingle() || group.isMultichannel());
    EXPECT_EQ(group.getChannelModeLabel(), "undefined");
    EXPECT_EQ(group.getLoudnessTypeLabel(), "undefined");
    EXPECT_FALSE(group.isSplLoudnessType());
    EXPECT_FALSE(group.isDigital());
    EXPECT_TRUE(group.getPossibleChannelModes().empty());
    EXPECT_TRUE(group.getPossibleTrackLayouts().empty());
    // With no domain set, routing gives 255 for channel 0.
    EXPECT_EQ(group.calculateAudioInputRouting(0), 255);
    EXPECT_TRUE(group.getInstrumentClassNames().isEmpty());
}

TEST_F(AudioGroupTest, ModeOnASmallerDomainTakesTheDomainsInputs)
{
    AudioGroup group;
    // The mode is set first, so no channels exist yet; setting the domain is what builds them.
    group.setChannelMode(mode("5.1"));
    EXPECT_EQ(group.getChannelCount(), 0) << "no channels without a domain";
    group.setDomain(domain("analog"));
    // The analog domain has two inputs, so 5.1 gets only two indices and labels, while the downmix
    // list still carries the mode's six entries.
    EXPECT_EQ(group.DomainIndices, (std::vector<int>{0, 1}));
    EXPECT_EQ(group.UserChannelLabels, (QStringList{"L", "R"}));
    EXPECT_EQ(group.DownmixWeightings, (std::vector<float>{-3, -3, -6, off, -6, -6}));
    EXPECT_FALSE(group.isDigital());
    // Routing maps channel 1 through its domain index to that domain's FPGA input.
    EXPECT_EQ(group.calculateAudioInputRouting(1), domain("analog")->getFpgaInput(1));
}

TEST_F(AudioGroupTest, ChannelCountOnlyForTheMultichannelMode)
{
    AudioGroup group;
    group.setDomain(domain("digital"));
    group.setChannelMode(mode("multi"));
    // The multichannel mode takes its count from the domain, up to its six inputs.
    EXPECT_EQ(group.getChannelCount(), 6) << "limited by the domain's inputs";
    group.setChannelCount(5);
    EXPECT_EQ(group.DomainIndices, (std::vector<int>{0, 1, 2, 3, 4}));
    // Labels are numbered from 1 while domain indices start at 0.
    EXPECT_EQ(group.UserChannelLabels, (QStringList{"1", "2", "3", "4", "5"}));
    group.setChannelCount(4);
    EXPECT_EQ(group.getChannelModeLabel(), "Multichannel 4");
    EXPECT_EQ(group.getChannelMode()->getBarCount(&group), 4);
    // A request of 20 is clamped back to 6.
    group.setChannelCount(20);
    EXPECT_EQ(group.getChannelCount(), 6);

    group.setDomain(domain("analog"));
    // After the switch to the analog domain the same request for six channels yields two.
    group.setChannelCount(6);
    EXPECT_EQ(group.getChannelCount(), 2) << "limited by the domain's inputs";

    AudioGroup stereo;
    stereo.setDomain(domain("digital"));
    stereo.setChannelMode(mode("stereo"));
    // Only the multichannel mode heeds setChannelCount, so stereo keeps its two channels.
    stereo.setChannelCount(6);
    EXPECT_EQ(stereo.DomainIndices, (std::vector<int>{0, 1}));
    EXPECT_EQ(stereo.getChannelModeLabel(), "Stereo");
}

TEST_F(AudioGroupTest, LoudnessTypeAndInstrumentsFollowModeAndDomain)
{
    auto group = makeAudioGroup("stereo", "digital");
    ASSERT_NE(group->getLoudnessType(), nullptr);
    EXPECT_EQ(group->getLoudnessType()->ChannelWeightings.size(), 2u);
    EXPECT_TRUE(group->isSplLoudnessType());
    // An SPL type sized to the two channels comes with the stereo digital group, which offers ten
    // instrument classes.
    EXPECT_EQ(group->getInstrumentClassNames().size(), 10);
    group->addInstrument(world.makeInstrument("ProgramMeterInstrument", group.get()));

    // A new domain rebuilds the channels and drops the type.
    group->setDomain(domain("digital SPDIF"));
    EXPECT_EQ(group->getLoudnessType(), nullptr);
    EXPECT_TRUE(group->getInstrumentClassNames().isEmpty());
    // The instrument survives the domain change, but without a loudness type no classes are
    // offered.
    EXPECT_EQ(group->getInstruments().size(), 1u);

    // A new type takes every instrument with it.
    group->setLoudnessType(createLoudnessType("EBU", group.get()));
    EXPECT_TRUE(group->getInstruments().empty());
    // The instruments are destroyed, not merely detached.
    EXPECT_EQ(world.liveInstruments, 0);
    EXPECT_EQ(group->getLoudnessTypeLabel(), group->getLoudnessType()->getLabel());
    // The label comes from the new EBU type, not from SPL.
    EXPECT_NE(group->getLoudnessTypeLabel(), SplLoudnessType(nullptr).getLabel());
    EXPECT_FALSE(group->isSplLoudnessType());
    EXPECT_TRUE(group->isDigital());
}

TEST_F(AudioGroupTest, InstrumentOffersAskTheClassesAndTheProcessors)
{
    auto group = makeAudioGroup("stereo", "digital");
    world.refusedAudioClasses = {"DialnormInstrument", "MonitoringInstrument"};
    group->addInstrument(world.makeInstrument("ProgramMeterInstrument", group.get()));
    // The classes the world refuses are removed from the ten offers, which leaves eight.
    EXPECT_EQ(group->getInstrumentClassNames(),
              (QStringList{"ProgramMeterInstrument", "MulticorrelatorInstrument", "LoudnessSumInstrument",
                           "LraInstrument", "LoudnessNumericInstrument", "SplSumInstrument",
                           "AesEbuStatusInstrument", "MovingCoilInstrument"}));
    // The offers that are left are the classes the processor controller,
    // emptied by its resource test, can serve: not the moving-coil meter,
    // since the group already holds a programme meter.
    QStringList possible;
    captureStdout([&] { possible = group->getPossibleInstrumentClassNames(); });
    // Six of the eight offers remain.
    EXPECT_EQ(possible, (QStringList{"MulticorrelatorInstrument", "LoudnessSumInstrument", "LraInstrument",
                                     "LoudnessNumericInstrument", "SplSumInstrument", "AesEbuStatusInstrument"}));
}

TEST_F(AudioGroupTest, PossibleChannelModes)
{
    const auto names = [](const std::vector<ChannelMode *> &modes) {
        QStringList list;
        for (const ChannelMode *mode : modes)
            list << mode->name.getValue();
        return list;
    };
    AudioGroup group;
    group.setDomain(domain("digital SPDIF"));
    // The SPDIF domain offers three modes. The digital domain offers those three plus 3.1, 5.0 and
    // 5.1, in this order.
    EXPECT_EQ(names(group.getPossibleChannelModes()), (QStringList{"single", "multi", "stereo"}));
    group.setDomain(domain("digital"));
    EXPECT_EQ(names(group.getPossibleChannelModes()),
              (QStringList{"single", "multi", "stereo", "3.1", "5.0", "5.1"}));
}

TEST_F(AudioGroupTest, ChannelLabelsAndCalibrations)
{
    auto group = makeAudioGroup("stereo", "digital");
    group->setUserChannelLabel(0, "Left");
    // Setting a label beyond the channels changes nothing, and reading one gives an empty string,
    // as does logical channel -1.
    group->setUserChannelLabel(2, "nowhere");
    EXPECT_EQ(group->UserChannelLabels, (QStringList{"Left", "R"}));
    EXPECT_EQ(group->getUserChannelLabel(1), "R");
    EXPECT_EQ(group->getUserChannelLabel(2), "");
    EXPECT_EQ(group->getLogicalChannelLabel(1), "R");
    EXPECT_EQ(group->getLogicalChannelLabel(-1), "");

    group->AnalogCalibrations10[1] = -35;
    // Tenths of a dBu are shown with one decimal: 60 gives "6.0 dBu" and -35 gives "-3.5 dBu". The
    // button label is the user label, a newline, then the value.
    EXPECT_EQ(group->getAnalogCalibrationValue(0), "6.0 dBu");
    EXPECT_EQ(group->getAnalogCalibrationValue(1), "-3.5 dBu");
    EXPECT_EQ(group->getAnalogCalibrationButtonLabel(0), "Left\n6.0 dBu");

    int domainIndex = -1;
    // An out-of-range index prints a warning and yields 0. An out-of-range set prints a warning as
    // well.
    EXPECT_EQ(capturedOutput([&] { domainIndex = group->getDomainIndex(2); }),
              "warning: AudioGroup::getDomainIndex: channelIndex out of range: 2, m_channelIndices.size(): 2\n");
    EXPECT_EQ(domainIndex, 0);
    EXPECT_EQ(capturedOutput([&] { group->setDomainIndex(-1, 5); }),
              "warning: AudioGroup::setDomainIndex: channelIndex out of range: -1, m_channelIndices.size(): 2\n");
    // Pointing channel 1 at domain input 5 moves its routing to that input.
    group->setDomainIndex(1, 5);
    EXPECT_EQ(group->calculateAudioInputRouting(1), domain("digital")->getFpgaInput(5));
}

TEST_F(AudioGroupTest, StereoGroupElement)
{
    auto group = makeAudioGroup("stereo", "digital");
    group->setName("MAIN");
    Instrument *meter = world.makeInstrument("ProgramMeterInstrument", group.get());
    GroupWorld::record(meter)->setting = "ppm";
    group->addInstrument(meter);
    // Save output is compared byte for byte: element order, tabs, quoted labels and six-decimal
    // floats are all fixed. The mode and the domain are written after the instruments. The
    // instrument's Setting element comes from its record.
    EXPECT_EQ(text(*group), "<AudioGroup>\n"
                            "\t<IdentifierColorIndex>0</IdentifierColorIndex>\n"
                            "\t<DomainIndices>0,1</DomainIndices>\n"
                            "\t<UserChannelLabels>\"L\";\"R\"</UserChannelLabels>\n"
                            "\t<AnalogCalibrations10>60,60,60,60,60,60,60,60</AnalogCalibrations10>\n"
                            "\t<LoudnessType>\n"
                            "\t\t<ScaleName>Spl</ScaleName>\n"
                            "\t\t<WeightingFilter>WeightingFilterAwt</WeightingFilter>\n"
                            "\t\t<ChannelWeightings>0,0</ChannelWeightings>\n"
                            "\t\t<ReferenceLevel>78</ReferenceLevel>\n"
                            "\t\t<SplIntegration>SplIntegrationFast</SplIntegration>\n"
                            "\t\t<Name>SPL</Name>\n"
                            "\t</LoudnessType>\n"
                            "\t<DbFor0dbfs>15.000000</DbFor0dbfs>\n"
                            "\t<MonitoringMode>MonitoringModeLR</MonitoringMode>\n"
                            "\t<DownmixWeightings>-3,-3</DownmixWeightings>\n"
                            "\t<ObjectName>MAIN</ObjectName>\n"
                            "\t<Instruments>\n"
                            "\t\t<ProgramMeterInstrument>\n"
                            "\t\t\t<Setting>ppm</Setting>\n"
                            "\t\t</ProgramMeterInstrument>\n"
                            "\t</Instruments>\n"
                            "\t<ChannelMode>stereo</ChannelMode>\n"
                            "\t<Domain>digital</Domain>\n"
                            "</AudioGroup>\n");
}

TEST_F(AudioGroupTest, EveryModeRoundTripsByteForByte)
{
    // Every registered mode is run with the digital domain through save, load into a fresh group,
    // and save again, which must give identical bytes. Each group carries a label with embedded
    // quotes, a non-default dB value, downmix monitoring and a negative calibration. Loading must
    // also find the very same mode object in the registry.
    for (ChannelMode *mode : channelModeRegistry().getChannelModes()) {
        auto group = makeAudioGroup(mode->name.getValue(), "digital");
        group->setUserChannelLabel(0, "Mic \"A\"");
        group->DbFor0dbfs.value = 18.5f;
        group->MonitoringMode.setValue(MonitoringModeDownmix);
        group->AnalogCalibrations10[7] = -120;
        group->addInstrument(world.makeInstrument("ProgramMeterInstrument", group.get()));
        group->addInstrument(world.makeInstrument("LoudnessSumInstrument", group.get()));
        const QByteArray saved = text(*group);

        AudioGroup loaded;
        loaded.load(parse(saved).get());
        EXPECT_EQ(text(loaded), saved) << mode->getLabel();
        EXPECT_EQ(loaded.getChannelMode(), mode);
    }
}

TEST_F(AudioGroupTest, UnknownModeOrDomainKeepsTheConstructedGroup)
{
    const auto element = parse("<AudioGroup><DomainIndices>0,1</DomainIndices>"
                               "<LoudnessType><ScaleName>Ebu9abs</ScaleName><Name>EBU</Name></LoudnessType>"
                               "<ObjectName>LOST</ObjectName>"
                               "<Instruments><ProgramMeterInstrument/></Instruments>"
                               "<ChannelMode>4.0</ChannelMode><Domain>digital</Domain></AudioGroup>");
    AudioGroup group;
    // Mode "4.0" is unknown, so load stops after reading the domain and the loudness type. The
    // name (LOST), the channels and the instruments are not applied.
    EXPECT_EQ(capturedOutput([&] { group.load(element.get()); }),
              "warning: channelMode or domain not found. channelMode: 4.0, domain: digital\n");
    EXPECT_EQ(group.name.getValue(), "GRP-1");
    EXPECT_TRUE(group.getInstruments().empty());
    EXPECT_EQ(group.getChannelCount(), 0);
    EXPECT_EQ(group.getChannelMode(), nullptr);
    EXPECT_EQ(group.getDomain(), domain("digital"));
    ASSERT_NE(group.getLoudnessType(), nullptr);
    EXPECT_EQ(group.getLoudnessType()->name.getValue(), "EBU");
    EXPECT_EQ(group.getLoudnessType()->ScaleName.getValue(), "Ebu9abs");
}

TEST_F(AudioGroupTest, GroupWithoutLoudnessTypeLoadsWithAnSplType)
{
    const auto element = parse("<AudioGroup><DomainIndices>0,1</DomainIndices>"
                               "<ChannelMode>stereo</ChannelMode><Domain>digital</Domain></AudioGroup>");
    AudioGroup group;
    group.load(element.get());
    ASSERT_NE(group.getLoudnessType(), nullptr);
    EXPECT_TRUE(group.isSplLoudnessType());
    // Its weightings were too short for the two channels.
    EXPECT_EQ(group.getLoudnessType()->ChannelWeightings.size(), 2u);
}

// The short lists are completed by different rules. Labels are filled from the mode's defaults
// after "Left". Calibrations are padded with 60 up to eight. A three-entry downmix list is
// replaced whole by the mode's default six entries, not padded, so its zeros are lost.
TEST_F(AudioGroupTest, ShortListsAreCompletedWithTheDefaults)
{
    const auto element = parse("<AudioGroup><DomainIndices>0,1,2,3,4,5</DomainIndices>"
                               "<UserChannelLabels>\"Left\"</UserChannelLabels>"
                               "<AnalogCalibrations10>40,50</AnalogCalibrations10>"
                               "<LoudnessType><ChannelWeightings>1,2,3,4,5,6</ChannelWeightings><Name>Custom</Name></LoudnessType>"
                               "<DownmixWeightings>0,0,0</DownmixWeightings>"
                               "<ChannelMode>5.1</ChannelMode><Domain>digital</Domain></AudioGroup>");
    AudioGroup group;
    group.load(element.get());
    EXPECT_EQ(group.getChannelCount(), 6);
    EXPECT_EQ(group.UserChannelLabels, (QStringList{"Left", "R", "C", "LFE", "LS", "RS"}));
    EXPECT_EQ(group.AnalogCalibrations10, (std::vector<int>{40, 50, 60, 60, 60, 60, 60, 60}));
    EXPECT_EQ(group.getAnalogCalibration(7), 60);
    EXPECT_EQ(group.DownmixWeightings, (std::vector<float>{-3, -3, -6, off, -6, -6}));
    EXPECT_EQ(group.getLoudnessType()->ChannelWeightings, (std::vector<float>{1, 2, 3, 4, 5, 6}))
        << "six weightings suffice";

    // Lists as long as the channels stay as loaded.
    const auto full = parse("<AudioGroup><DomainIndices>0,1</DomainIndices>"
                            "<DownmixWeightings>1,2</DownmixWeightings>"
                            "<ChannelMode>stereo</ChannelMode><Domain>digital</Domain></AudioGroup>");
    AudioGroup stereo;
    stereo.load(full.get());
    // A downmix list exactly as long as the channels is kept as loaded.
    EXPECT_EQ(stereo.DownmixWeightings, (std::vector<float>{1, 2}));
}

TEST_F(AudioGroupTest, AChannelListLongerThanModeAndDomainAllowIsCut)
{
    // Processors size their tables by the layout; a hand-edited preset must
    // not hand them more channels than that.
    const auto element = parse("<AudioGroup><DomainIndices>0,1,2,3,4</DomainIndices>"
                               "<ChannelMode>stereo</ChannelMode><Domain>digital</Domain></AudioGroup>");
    AudioGroup group;
    EXPECT_EQ(capturedOutput([&] { group.load(element.get()); }),
              "warning: AudioGroup::load: 5 channels where mode and domain allow 2: the rest are dropped\n");
    // Only the first two indices survive, and the labels fall back to the stereo defaults.
    EXPECT_EQ(group.DomainIndices, (std::vector<int>{0, 1}));
    EXPECT_EQ(group.UserChannelLabels, (QStringList{"L", "R"}));
}

TEST_F(AudioGroupTest, LoudnessOperationsReachOnlyLoudnessInstruments)
{
    auto group = makeAudioGroup("stereo", "digital");
    Instrument *meter = world.makeInstrument("ProgramMeterInstrument", group.get());
    Instrument *sum = world.makeInstrument("LoudnessSumInstrument", group.get());
    Instrument *range = world.makeInstrument("LraInstrument", group.get());
    for (Instrument *instrument : {meter, sum, range})
        group->addInstrument(instrument);

    group->stopLoudness();
    EXPECT_FALSE(group->m_loudnessRunning);
    // A reset leaves loudness stopped; only start sets it running again.
    group->resetLoudness();
    EXPECT_FALSE(group->m_loudnessRunning);
    group->startLoudness();
    EXPECT_TRUE(group->m_loudnessRunning);
    for (Instrument *instrument : {sum, range}) {
        const InstrumentRecord *record = GroupWorld::record(instrument);
        // Stop, reset and start each reach both loudness instruments once, and none reaches the
        // programme meter.
        EXPECT_EQ(record->stops + record->resets + record->starts, 3) << record->className.toStdString();
    }
    const InstrumentRecord *meterRecord = GroupWorld::record(meter);
    EXPECT_EQ(meterRecord->stops + meterRecord->resets + meterRecord->starts, 0);

    // The range is used because an LraInstrument is present.
    EXPECT_TRUE(group->isLoudnessRangeUsed());
    EXPECT_TRUE(group->isLoudnessUsed());
    EXPECT_FALSE(group->isIntegratedLoudnessUsed());
    GroupWorld::record(meter)->integratedNeeded = true;
    // Integrated loudness is asked of every instrument: the programme meter alone turns it on.
    EXPECT_TRUE(group->isIntegratedLoudnessUsed());
}

TEST_F(AudioGroupTest, ActiveRadarIsTheFirstVisibleOne)
{
    const auto element = parse("<AudioGroup><DomainIndices>0,1</DomainIndices><Instruments>"
                               "<ProgramMeterInstrument/><RadarInstrument/></Instruments>"
                               "<ChannelMode>stereo</ChannelMode><Domain>digital</Domain></AudioGroup>");
    AudioGroup group;
    group.load(element.get());
    Instrument *radar = group.getInstruments().at(1);
    // The active radar is the first visible one. Once it is hidden there is none, and the group
    // returns null.
    EXPECT_EQ(group.getActiveRadarInstrument(), radar);
    GroupWorld::record(radar)->visible = false;
    EXPECT_EQ(group.getActiveRadarInstrument(), nullptr);
}

TEST_F(AudioGroupTest, ProcessorBookkeeping)
{
    auto group = makeAudioGroup("stereo", "digital");
    group->addInstrument(world.makeInstrument("ProgramMeterInstrument", group.get()));
    // Input channels and outputs as the processor set-ups make them: owned by
    // the controller, which the fixture empties.
    DspInputChannel *inputs[] = {new DspInputChannel(nullptr, 1, 17, 0), new DspInputChannel(nullptr, 2, 18, 1)};
    FixedOutputData *outputs[] = {new FixedOutputData(0x1000), new FixedOutputData(0x2000)};
    // With no PPM input channels the offset is 0.
    EXPECT_EQ(group->getLastPpmStartOffset(), 0);
    group->m_ppmInputChannels = {inputs[0], inputs[1]};
    group->m_splInputChannels = {inputs[1]};
    group->m_loudnessOutputData = {outputs[0], outputs[1]};
    group->m_mcDspGroupIndex = 1;
    group->m_loudnessSumIndex = 3;
    // These offsets come from the channel objects set above, with the group indices at 1 and 3.
    EXPECT_EQ(group->getLastPpmStartOffset(), 17);
    EXPECT_EQ(group->getLastSplStartOffset(), 18);
    EXPECT_EQ(group->getPpmInputChannelIndex(1), 18);
    int index = -1;
    // An index past the two PPM channels prints a message and yields 0.
    EXPECT_EQ(capturedOutput([&] { index = group->getPpmInputChannelIndex(2); }),
              "AudioGroup::getPpmInputIndex: out of range: 2\n");
    EXPECT_EQ(index, 0);

    // Updating makes each peak hold take its output's level, and resetting brings both back to 0.
    group->updateOutputPeakHolds();
    EXPECT_EQ(outputs[0]->peakHold().heldValue(), 0x1000);
    EXPECT_EQ(outputs[1]->peakHold().heldValue(), 0x2000);
    group->resetOutputPeakHolds();
    EXPECT_EQ(outputs[0]->peakHold().heldValue() + outputs[1]->peakHold().heldValue(), 0);

    // startDspConfig empties all three lists, sets the indices back to -1 and 0, and passes the
    // start on to each instrument once.
    group->startDspConfig();
    EXPECT_TRUE(group->m_ppmInputChannels.empty() && group->m_splInputChannels.empty() &&
                group->m_loudnessOutputData.empty());
    EXPECT_EQ(group->m_mcDspGroupIndex, -1);
    EXPECT_EQ(group->m_loudnessSumIndex, 0);
    EXPECT_EQ(GroupWorld::record(group->getInstruments()[0])->dspConfigStarts, 1);
}

TEST_F(AudioGroupTest, TeardownDeletesTheInstrumentsWhileTheGroupIsWhole)
{
    // Through the group and through its Data part alike: the instruments go
    // first, while the loudness type they read still lives; nothing is lost.
    for (bool throughData : {false, true}) {
        auto group = makeAudioGroup("5.1", "digital");
        group->addInstrument(world.makeInstrument("ProgramMeterInstrument", group.get()));
        group->addInstrument(world.makeInstrument("LoudnessSumInstrument", group.get()));
        // The record is cleared so that each loop pass sees only its own two deletions.
        world.loudnessTypeAtInstrumentDestruction.clear();
        if (throughData)
            delete static_cast<Data *>(group.release());
        else
            group.reset();
        EXPECT_EQ(world.loudnessTypeAtInstrumentDestruction, (std::vector<bool>{true, true}));
        EXPECT_EQ(world.liveInstruments, 0);
    }
}

TEST_F(AudioGroupTest, CopyOfAnAudioGroup)
{
    auto group = makeAudioGroup("7.1dd", "digital");
    group->setName("SURROUND");
    group->addInstrument(world.makeInstrument("MulticorrelatorInstrument", group.get()));
    AudioGroup *listed = group.release();
    // The configManager holds the original from here on, and its name being listed is what gives
    // the copy the suffix "-2".
    configManager.addInstrumentGroup(listed);
    std::unique_ptr<InstrumentGroup> copy(listed->copy());
    auto *audioCopy = dynamic_cast<AudioGroup *>(copy.get());
    ASSERT_NE(audioCopy, nullptr);
    EXPECT_EQ(audioCopy->name.getValue(), "SURROUND-2");
    // The mode and the domain are shared registry objects. The loudness type is a new one that
    // points back at the copy.
    EXPECT_EQ(audioCopy->getChannelMode(), listed->getChannelMode());
    EXPECT_EQ(audioCopy->getDomain(), listed->getDomain());
    ASSERT_NE(audioCopy->getLoudnessType(), nullptr);
    EXPECT_NE(audioCopy->getLoudnessType(), listed->getLoudnessType());
    EXPECT_EQ(audioCopy->getLoudnessType()->getGroup(), audioCopy);
    // The instruments are recreated by class name.
    EXPECT_EQ(world.classNames(*audioCopy), QStringList{"MulticorrelatorInstrument"});
}

TEST_F(AudioGroupTest, LoudnessOutputsReadTheTypeTheGroupHoldsNow)
{
    auto group = makeAudioGroup("stereo", "digital");
    DspLoudnessType *loudness = group->dspLoudnessType();
    ASSERT_NE(loudness, nullptr);
    EXPECT_EQ(loudness->dspAudioGroup(), group.get());
    // SPL measures no programme loudness: no gates.
    EXPECT_TRUE(std::isinf(loudness->silenceGate()) && std::isinf(loudness->relativeGate()));
    EXPECT_EQ(loudness->channelWeightings(), (QList<float>{0, 0}));
    EXPECT_TRUE(group->isSplLoudnessType());
    EXPECT_EQ(group->channelModeType(), 2);
    EXPECT_EQ(group->layoutCode(), 1);
    int weights[2] = {-1, -1};
    // The mono downmix writes the gain for channel weighting 0 plus the type's channel weighting
    // offset.
    EXPECT_TRUE(group->setupMonoDownmix(weights));
    EXPECT_EQ(weights[0], ChannelMode::downmixDbToGain(0.0f + group->getLoudnessType()->getChannelWeightingOffset()));

    group->setLoudnessType(createLoudnessType("EBU", group.get()));
    const auto *ebu = dynamic_cast<LoudnessLoudnessType *>(group->getLoudnessType());
    ASSERT_NE(ebu, nullptr);
    // The view object stays the same after the type changes, yet every value it reports is read
    // from the new EBU type.
    EXPECT_EQ(group->dspLoudnessType(), loudness) << "one view for the group's life";
    EXPECT_FLOAT_EQ(loudness->silenceGate(), ebu->SilenceGate.value);
    EXPECT_FLOAT_EQ(loudness->relativeGate(), ebu->RelativeGate.value);
    EXPECT_EQ(loudness->shortWeightingTime(), ebu->ShortWeightingTime.value);
    EXPECT_FLOAT_EQ(loudness->levelOffset(), ebu->getLoudnessOffset());
    EXPECT_FLOAT_EQ(loudness->channelWeightingOffset(), ebu->getChannelWeightingOffset());
    EXPECT_EQ(loudness->integrationFrameStep(), ebu->getIntegrationFrameInterval());
    GroupDspLoudnessType *view = static_cast<GroupDspLoudnessType *>(loudness);
    EXPECT_FALSE(view->isSplLoudnessType());
    EXPECT_EQ(view->scaleName(), ebu->ScaleName.getValue());
    EXPECT_EQ(view->weightingFilter(), int(ebu->WeightingFilter.getValue()));
    EXPECT_EQ(view->momentaryIntegrationTime(), ebu->getMomentaryIntegrationTime());

    // Without a type the group offers none, and writes no downmix.
    group->setChannelMode(mode("single"));
    EXPECT_EQ(group->getLoudnessType(), nullptr);
    EXPECT_EQ(group->dspLoudnessType(), nullptr);
    EXPECT_FALSE(group->setupMonoDownmix(weights));
}
