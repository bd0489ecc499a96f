/*
 * Configures the loudness and SPL program on one core. setupAudioGroup routes a group's channels
 * in and links the group to this processor. The instrument set-ups that follow require that link,
 * and they add internal channels, mono-sum and Leq/dialnorm groups, loudness sums and scale
 * indices to blocks kept here. writeConfig sends those blocks together with the weighting filters
 * and scales. A sample-rate change first recomputes the RMS averaging filters and the ballistics.
 * In demo mode, data reads and update ticks go to the simulation.
 */
#include "dsp/spldsp.h"

#include "config/globalconfig.h"
#include "dsp/dspaudiogroup.h"
#include "dsp/dspcontroller.h"
#include "dsp/dspcorrelatorinstrument.h"
#include "dsp/dspdialnorminstrument.h"
#include "dsp/dspfpga.h"
#include "dsp/dspinputchannel.h"
#include "dsp/dsploudnesstype.h"
#include "dsp/dspmeterscales.h"
#include "dsp/dspprogrammeterinstrument.h"
#include "dsp/dspsplsuminstrument.h"
#include "dsp/emptyoutputdata.h"
#include "dsp/integratedoutputdata.h"
#include "dsp/lraoutputdata.h"
#include "dsp/mmaxoutputdata.h"
#include "dsp/radarintegratedoutputdata.h"
#include "dsp/radarlraoutputdata.h"
#include "dsp/shortoutputdata.h"
#include "dsp/smaxoutputdata.h"
#include "dsp/splcoefficients.h"
#include "dsp/spldspsimulation.h"
#include "dsp/sploutputdata.h"
#include "dsp/tpmaxoutputdata.h"
#include "hardware/boardsensors.h"
#include "hardware/mainboard.h"
#include "utility/functiontrace.h"

#include <cstdio>

namespace {

// The entries follow the order of the Row enum, and splRows is their count.
DspCommand splCommands[] = {
    {0, "SplKeepalive", DspWords::SplKeepalive, 4},
    {0, "SplProfileDsp", DspWords::SplProfile, 6},
    {0, "SplRxData1", DspWords::SplProfile, 20},
    {0, "SplRxSpl", DspWords::SplBar, 32},
    {0, "SplRxSplNum", DspWords::SplBarNumeric, 32},
    {0, "SplRxSplOver", DspWords::SplOverFlag, 16},
    {0, "SplRxSplOverTruePeak", DspWords::SplTruePeakOverFlag, 16},
    {0, "SplRxSsaScale", DspWords::SplSsaScale, 16},
    {0, "SplRxSsaNum", DspWords::SplSsaNumeric, 16},
    {0, "SplRxSsaLinBin", DspWords::SplSsaLinear, 16},
    {0, "SplRxItuSplBinRadar", DspWords::SplLoudness, 32},
    {0, "SplRxEbuSamples", DspWords::SplEbuSamples, 33},
};

const int splRows = 12;
// Tasks are added in this order, so row 10 is polled before rows 5 to 9.
const int splTaskRows[] = {0, 1, 2, 3, 4, 10, 5, 6, 7, 8, 9, 11};

const int loudnessSumEntryWords = 5;
const int loudnessSumMarker = 17;
// The short-term window in 50 ms steps: 20 a second, 10 s for a setting of 0.
const int windowStepsPerSecond = 20;
// 200 steps of 50 ms make the 10 s default.
const int defaultShortWindow = 200;

// Control-word bits of a Leq/dialnorm group; a new group starts enabled
// with a reset.
const int leqResetBit = 0x100;
// 0x101 is the reset bit 0x100 plus bit 0.
const int newLeqControl = 0x101;

// Scale tables: commands 2 to 5, named by a 2-bit index.
const int maxScales = 4;
// BarStylePpmBar: the loudness bars take the programme meter's scale.
const int barStylePpmBar = 0;

// Ballistics words before the loudness type computes them.
const int unityQ20 = 0x100000;
const int fullScale = 0x7FFFFF;

// A mono-sum or Leq/dialnorm group: first input, internal channel, channel
// count, then one weight per channel.
const int groupHeaderWords = 3;

// Words the groups of the mono-sum and Leq/dialnorm blocks may use (after the
// count word).
const int monoSumWordLimit = 220;
const int leqDialnormWordLimit = 100;

} // namespace

SplDsp::SplDsp(int chip, int core)
    : Dsp("BASISB.PBL", chip, core, splCommands, splRows)
{
    // The over block is filled at construction from the global over settings, so it is ready
    // before the first writeConfig.
    runOverNull();
}

SplDsp::~SplDsp() = default;

const char *SplDsp::getClassName() const
{
    return "SplDsp";
}

int SplDsp::getData(int row, int index)
{
    // In demo mode every row read is answered by the simulation instead of the fetched frame.
    if (dspDemoDataMode)
        return SplDspSimulation::instance().getData(row, index);
    return Dsp::getData(row, index);
}

void SplDsp::initTasklist()
{
    beginTaskList();
    for (int row : splTaskRows)
        addTask(row, 0);
    endTaskList();
}

void SplDsp::update()
{
    // The simulation advances before any output reads it. m_updateList holds each group's loudness
    // outputs after the momentary one.
    if (dspDemoDataMode)
        SplDspSimulation::instance().update();
    for (OutputData *output : m_updateList)
        output->update();
}

bool SplDsp::setField(int firstWord, int bits, int value, int channel, int channels,
                      const char *operation)
{
    // A channel outside 0..channels-1 is reported and changes nothing.
    if (channel < 0 || channel >= channels) {
        std::printf("warning: SplDsp::%s: wrong channel: %i\n", operation, channel);
        return false;
    }
    const int perWord = 8;
    // Each word packs eight fields of `bits` bits. Channel c lands in word firstWord + c / 8 at
    // bit bits x (c % 8). A 2-bit field for input 10 goes to word +1, bits 4..5. A 3-bit field for
    // input 10 goes to word +1, bits 6..8.
    const int mask = (1 << bits) - 1;
    // The value is ORed into the word. Nothing here clears bits set earlier for the same channel.
    m_parameters[firstWord + channel / perWord] |= (value & mask)
                                                   << (bits * (channel % perWord));
    return true;
}

void SplDsp::setupWeightingFilter(int index, int input)
{
    setField(DspWords::SplWeightingFilterIndexes, 2, index, input, Inputs, "setupWeightingFilter");
}

void SplDsp::setupScale(int index, int channel)
{
    setField(DspWords::SplScaleIndexes, 2, index, channel, ScaleChannels, "setupScale");
}

void SplDsp::setupRmsTcSpl(int code, int input)
{
    setField(DspWords::SplRmsTcSpl, 3, code, input, Inputs, "setupRmsTcSpl");
}

void SplDsp::setupRmsTcSsa(int code, int input)
{
    setField(DspWords::SplRmsTcSsa, 3, code, input, Inputs, "setupRmsTcSsa");
}

void SplDsp::setChannelBallistik(int channel, int p1, int p2)
{
    if (channel < 0 || channel >= SplChannels)
        return;
    // Each channel's ballistics take three words, and p1 and p2 fill the first two.
    // setInputBallistik uses the same stride for p3 and p4.
    m_parameters[DspWords::SplChannelBallistics + 3 * channel] = p1;
    m_parameters[DspWords::SplChannelBallistics + 3 * channel + 1] = p2;
}

void SplDsp::setInputBallistik(int input, int p3, int p4)
{
    if (input < 0 || input >= Inputs)
        return;
    m_parameters[DspWords::SplInputBallistics + 3 * input] = p3;
    m_parameters[DspWords::SplInputBallistics + 3 * input + 1] = p4;
}

void SplDsp::setMomentaryWindow(int input, int milliseconds)
{
    if (input < 0 || input >= Inputs)
        return;
    const SplCoefficients::MomentaryWindow window =
        SplCoefficients::momentaryWindow(milliseconds, dspSamplerate());
    // Each input takes two words: the window's last block index and its step.
    m_momentaryWindows[2 * input] = window.lastBlock;
    m_momentaryWindows[2 * input + 1] = window.step;
}

void SplDsp::setTruepeakOverThreshold(int input, int threshold)
{
    if (input < 0 || input >= Inputs) {
        std::printf("warning: SplDsp::setupAudioGroup: wrong channel: %i\n", input);
        return;
    }
    m_over[DspWords::SplTruePeakOverThresholds + input] = threshold;
}

int SplDsp::getRmsTcIndex(int momentaryIntegrationTime)
{
    return SplCoefficients::rmsTimeConstantCode(momentaryIntegrationTime);
}

int SplDsp::getWeightingFilterIndex(int filter) const
{
    // This is a linear search. The index found is the position whose command loads that filter in
    // writeWeightingFilters.
    for (size_t i = 0; i < m_weightingFilters.size(); ++i) {
        if (m_weightingFilters[i] == filter)
            return int(i);
    }
    return -1;
}

int SplDsp::addWeightingFilter(int filter)
{
    const int index = getWeightingFilterIndex(filter);
    if (index >= 0)
        return index;
    // A filter already present shares its position. A new one takes the next position only while
    // fewer than MaxPositions are in use; otherwise the result is -1.
    if (int(m_weightingFilters.size()) >= WeightingFilters::MaxPositions)
        return -1;
    m_weightingFilters.push_back(filter);
    return int(m_weightingFilters.size()) - 1;
}

int SplDsp::findOrAddScale(const QString &name, const char *operation)
{
    const int index = getScaleIndex(name);
    if (index >= 0)
        return index;
    // A name already present reuses its index. A new name needs one of the four scale tables
    // (commands 2 to 5).
    if (scaleNames().size() >= maxScales) {
        std::printf("warning: SplDsp::%s: no scale table left\n", operation);
        return -1;
    }
    appendScaleName(name);
    return scaleNames().size() - 1;
}

int *SplDsp::addGroup(int *block, int limit, int maxGroups, int channels, int &used,
                      bool countWhenFull)
{
    // block[0] counts the groups, and the group words start at block + 1. Each group takes its
    // channels plus three header words, so six channels use 9 words.
    if (channels < 0 || block[0] >= maxGroups)
        return nullptr;
    const int words = channels + 3;
    const bool fits = used + words <= limit;
    // With countWhenFull, a group that does not fit is still counted in block[0], but no words are
    // returned for it.
    if (!fits && !countWhenFull)
        return nullptr;
    ++block[0];
    if (!fits)
        return nullptr;
    int *group = block + 1 + used;
    used += words;
    return group;
}

int *SplDsp::addSurround2MonoGroup(int channels)
{
    return addGroup(m_monoSum, monoSumWordLimit, MaxMonoSumGroups, channels, m_monoSumUsed, true);
}

int *SplDsp::addLeqDianormGroup(int channels)
{
    return addGroup(m_leqDialnorm, leqDialnormWordLimit, MaxLeqDialnormGroups, channels,
                    m_leqDialnormUsed, false);
}

bool SplDsp::addLoudnessSum(int momentaryChannel, int secondChannel, int shortWeightingTime)
{
    if (m_loudnessSumCount >= MaxLoudnessSums) {
        std::printf("warning: SplDsp::addLoudnessSum: no loudness sum left\n");
        return false;
    }
    int *entry = m_loudnessSums + loudnessSumEntryWords * m_loudnessSumCount;
    entry[0] = loudnessSumMarker;
    entry[1] = momentaryChannel;
    entry[2] = secondChannel;
    // Seconds become 50 ms steps, so 3 s gives 60. A setting of 0 gives 200.
    entry[3] = shortWeightingTime != 0 ? shortWeightingTime * windowStepsPerSecond
                                       : defaultShortWindow;
    entry[4] = 0;
    ++m_loudnessSumCount;
    return true;
}

bool SplDsp::isDialnormPossible() const
{
    return m_leqDialnorm[0] < MaxLeqDialnormGroups && m_leqDialnormUsed <= 96;
}

bool SplDsp::isSplSumPossible(int nextInternalChannel) const
{
    return isDialnormPossible() && m_monoSum[0] < MaxMonoSumGroups && m_monoSumUsed <= 216
           && nextInternalChannel < 31;
}

bool SplDsp::isLoudnessSumPossible(int nextInternalChannel) const
{
    return m_loudnessSumCount <= 7 && nextInternalChannel < 32;
}

bool SplDsp::isLoudnessNumericPossible(int nextInternalChannel) const
{
    return isLoudnessSumPossible(nextInternalChannel);
}

// This only stores the word. It goes out with the next writeConfig or updateLeqDialnormSettings.
void SplDsp::setLeqDialnormControl(int groupIndex, int control)
{
    if (groupIndex >= 0 && groupIndex < MaxLeqDialnormGroups)
        m_leqDialnormControl[groupIndex] = control;
}

void SplDsp::updateLeqDialnormSettings(int groupIndex, int control)
{
    FunctionTrace trace("dsp/spldsp.cpp", "SplDsp::updateLeqDialnormSettings");
    std::printf("leqDialnormGroupIndex = %i   control = %x\n", groupIndex, control);
    if (groupIndex < 0 || groupIndex >= MaxLeqDialnormGroups) {
        std::printf("warning: SplDsp::updateLeqDialnormSettings: wrong group: %i\n", groupIndex);
        return;
    }
    m_leqDialnormControl[groupIndex] = control;
    for (int i = 0; i < 4; ++i)
        std::printf("m_leqDialnormControl [%i] =%x\n", i, m_leqDialnormControl[i]);
    // The reset bit is sent once: it is cleared after the write, so later writes carry the group's
    // control without it.
    writeData(LeqDialnormControlCommand, m_leqDialnormControl, MaxLeqDialnormGroups);
    m_leqDialnormControl[groupIndex] &= ~leqResetBit;
}

void SplDsp::runOverNull()
{
    m_over[0] = 3;
    // Word 1 is the sample-over threshold from the global over resolution and sensitivity. Word 2
    // is the global over sample count.
    m_over[1] = SplCoefficients::sampleOverThreshold(globalConfig.OverResolution.value,
                                                     globalConfig.OverSensitivity.getValue());
    m_over[2] = globalConfig.OverSamples.value;
    m_over[3] = 1;
}

void SplDsp::runItu()
{
    // Every loudness-sum entry goes out as one block of LoudnessSumWords words, whether used or
    // not.
    writeData(LoudnessSumCommand, m_loudnessSums, LoudnessSumWords);
}

void SplDsp::calcItuFilter()
{
    m_ituFilter = WeightingFilters::kWeighting(dspSamplerate());
}

void SplDsp::writeWeightingFilters()
{
    const int sampleRate = dspSamplerate();
    // Each stored position is loaded with its own command. K-weighting is computed for the current
    // rate, and other filters come from stored tables for that rate. A filter with no table for
    // the rate writes nothing.
    for (size_t position = 0; position < m_weightingFilters.size(); ++position) {
        const int filter = m_weightingFilters[position];
        const int command = WeightingFilters::command(int(position));
        if (filter == WeightingFilters::KWeighting) {
            calcItuFilter();
            const int *words = m_ituFilter.data();
            writeData(command, words, WeightingFilters::tableWords(words));
        } else if (const int *table = WeightingFilters::storedTable(filter, sampleRate)) {
            writeData(command, table, WeightingFilters::tableWords(table));
        }
    }
}

void SplDsp::calcRmsAvgFilter()
{
    const SplCoefficients::RmsAveragingBlock pairs = SplCoefficients::rmsAveraging(dspSamplerate());
    // The seven word pairs land at SplRmsAveraging in the parameter block, which the next
    // writeConfig sends.
    std::copy(pairs.begin(), pairs.end(), m_parameters + DspWords::SplRmsAveraging);
}

void SplDsp::writeAdcCorrection()
{
    for (int k = 0; k < AdcCorrectionWords; ++k)
        m_adcCorrection[k] = SplCoefficients::adcCorrectionWord(getAdcCorrectionValue(k));
    // The words are always recomputed, but they are written only on a standard main board.
    if (isStandardMainboard())
        writeData(AdcCorrectionCommand, m_adcCorrection, AdcCorrectionWords);
}

void SplDsp::writeConfig()
{
    FunctionTrace trace("dsp/spldsp.cpp", "SplDsp::writeConfig");
    // Scales and weighting filters go out before the parameter block that refers to them by index.
    writeScales();
    writeWeightingFilters();
    m_parameters[23] = 0;
    m_parameters[24] = 0;
    // The done flag travels in the same write as all the other parameters.
    m_parameters[DspWords::SplConfigDone] = 1;
    writeData(ParameterCommand, m_parameters, ParameterWords);
    writeData(Surround2StereoCommand, surround2StereoBlock(), 1 + Surround2StereoWords);
    writeData(MonoSumCommand, m_monoSum, MonoSumWords);
    writeData(LeqDialnormCommand, m_leqDialnorm, LeqDialnormWords);
    writeData(LeqDialnormControlCommand, m_leqDialnormControl, MaxLeqDialnormGroups);
    std::printf("DialnormControl\n");
    for (int i = 0; i < m_leqDialnorm[0]; ++i)
        std::printf("Nr %i  0x%08x\n", i, m_leqDialnormControl[i]);
    runItu();
    writeData(OverCommand, m_over, OverWords);
    // Word 32 follows the sixteen input pairs and is set to 1 before the windows go out.
    m_momentaryWindows[32] = 1;
    writeData(MomentaryWindowCommand, m_momentaryWindows, MomentaryWindowWords);
    writeAdcCorrection();
}

void SplDsp::recalcSamplerateConfig()
{
    // Both write into blocks that only the following writeConfig sends. setupBallistik also
    // recomputes the momentary windows, which depend on the rate.
    calcRmsAvgFilter();
    setupBallistik();
}

void SplDsp::onSamplerateChange()
{
    recalcSamplerateConfig();
    writeConfig();
}

// A group's instruments are set up only on the processor that took its
// channels: a group whose set-up was refused still holds the records of an
// earlier configuration, which must not be read.
bool SplDsp::isSetUpHere(DspAudioGroup *group, const char *operation) const
{
    // The group must be linked to this processor by setupAudioGroup.
    if (group && group->splDsp() == this)
        return true;
    std::printf("warning: SplDsp::%s: group not set up\n", operation);
    return false;
}

bool SplDsp::hasInternalChannels(int count, const char *operation) const
{
    // Internal channels are numbered from Inputs (16) upward. A request needs `count` of them, all
    // below SplChannels.
    const int next = dspControllerInstance().nextInternalChannel();
    if (next >= Inputs && next + count <= SplChannels)
        return true;
    std::printf("warning: SplDsp::%s: no internal channel left\n", operation);
    return false;
}

bool SplDsp::setupScaleOf(const QString &name, std::initializer_list<int> channels,
                          const char *operation)
{
    const int index = findOrAddScale(name, operation);
    if (index < 0)
        return false;
    for (int channel : channels)
        setupScale(index, channel);
    return true;
}

bool SplDsp::setupAudioGroup(DspAudioGroup *group)
{
    FunctionTrace trace("dsp/spldsp.cpp", "SplDsp::setupAudioGroup");
    DspLoudnessType *type = group->dspLoudnessType();
    if (!type) {
        std::printf("warning: SplDsp::setupAudioGroup: no loudness type\n");
        return false;
    }
    const int channels = group->channelCount();
    // All of the group's channels must fit into the remaining inputs, otherwise none is taken.
    if (nextInputChannel() + channels > Inputs) {
        std::printf("warning: SplDsp::setupAudioGroup: not enough channels: %i\n",
                    nextInputChannel() + channels);
        return false;
    }
    // Scale and weighting filter are taken before the group is linked, so a refusal leaves the
    // group unlinked. A scale added before a weighting refusal stays in the list.
    const int scaleIndex = findOrAddScale(type->scaleName(), "setupAudioGroup");
    if (scaleIndex < 0)
        return false;
    const int weightingIndex = addWeightingFilter(type->weightingFilter());
    if (weightingIndex < 0) {
        std::printf("warning: SplDsp::setupAudioGroup: no weighting filter left\n");
        return false;
    }
    // From here on, isSetUpHere accepts this group for the instrument set-ups.
    group->setSplDsp(this);
    const int rmsCode = getRmsTcIndex(type->momentaryIntegrationTime());
    const int threshold =
        SplCoefficients::truepeakOverThreshold(GlobalConfig::getTruepeakOverLevel());
    // Each channel gets the next free input, the group's true-peak threshold, scale, RMS code and
    // weighting filter, and an output recorded both here and in the group.
    for (int i = 0; i < channels; ++i) {
        auto *input =
            new DspInputChannel(this, group->calculateAudioInputRouting(i), nextInputChannel(), i);
        group->splInputChannels().append(input);
        const int n = input->channel();
        setTruepeakOverThreshold(n, threshold);
        setupScale(scaleIndex, n);
        setupRmsTcSpl(rmsCode, n);
        setupWeightingFilter(weightingIndex, n);
        auto *output = new SplOutputData(this, SplRxSpl, SplRxSplNum, n, i, type, nullptr);
        m_outputData.append(output);
        group->splOutputData().append(output);
        takeInputChannel();
    }
    return true;
}

bool SplDsp::setupProgramMeter(DspProgramMeterInstrument *instrument)
{
    FunctionTrace trace("dsp/spldsp.cpp", "SplDsp::setupProgramMeter");
    DspAudioGroup *group = instrument->dspAudioGroup();
    if (!isSetUpHere(group, "setupProgramMeter"))
        return false;
    DspLoudnessType *type = group->dspLoudnessType();
    if (!type)
        return false;
    // The PPM bar style shows the instrument's own scale; any other style shows the loudness
    // type's scale.
    const QString name =
        instrument->barStyle() == barStylePpmBar ? instrument->scaleName() : type->scaleName();
    const int scaleIndex = findOrAddScale(name, "setupProgramMeter");
    if (scaleIndex < 0)
        return false;
    const QList<DspInputChannel *> &inputs = group->splInputChannels();
    const QList<SplOutputData *> &outputs = group->splOutputData();
    // setupAudioGroup appended inputs and outputs in step, and the loop stops at the shorter list.
    for (int i = 0; i < outputs.size() && i < inputs.size(); ++i) {
        setupScale(scaleIndex, inputs.at(i)->channel());
        // The new owner makes setupBallistik call its adjustLoudnessBallistik for this channel.
        outputs.at(i)->setOwner(instrument);
        instrument->addSplOutputData(outputs.at(i));
    }
    return true;
}

bool SplDsp::setupDialnorm(DspDialnormInstrument *instrument)
{
    FunctionTrace trace("dsp/spldsp.cpp", "SplDsp::setupDialnorm");
    DspAudioGroup *group = instrument->dspAudioGroup();
    if (!isSetUpHere(group, "setupDialnorm") || !hasInternalChannels(1, "setupDialnorm"))
        return false;
    const int channel = dspControllerInstance().reserveInternalPpmSplChannelIndex();
    if (group->channelModeType() < 0)
        return false;
    const int channels = group->channelCount();
    int *words = addLeqDianormGroup(channels);
    if (!words) {
        std::printf("warning: SplDsp::setupDialnorm: no Leq/dialnorm group left\n");
        return false;
    }
    // The new group is the last one counted. Its control word starts enabled and with the reset
    // bit.
    const int groupIndex = leqDialnormGroupCount() - 1;
    m_leqDialnormControl[groupIndex] = newLeqControl;
    // The header holds the group's first input, the internal channel and the channel count, in
    // that order.
    words[0] = group->getLastSplStartOffset();
    words[1] = channel;
    words[2] = channels;
    DspLoudnessType *type = group->dspLoudnessType();
    if (!type)
        return false;
    int *weights = words + groupHeaderWords;
    group->setupMonoDownmix(weights);
    // The mono downmix fills one weight per channel, then every channel the instrument does not
    // select is set to 0.
    for (int i = 0; i < channels; ++i)
        if (!instrument->isChannelSelected(i))
            weights[i] = 0;
    // Internal channels are at or above Inputs, so setupBallistik writes only their channel
    // ballistics, not input words or momentary windows.
    auto *output = new SplOutputData(this, SplRxSpl, SplRxSplNum, channel, -1, type, instrument);
    instrument->setLeqDialnorm(this, groupIndex, output);
    m_outputData.append(output);
    std::printf("scale: %s\n", qPrintable(type->scaleName()));
    return setupScaleOf(type->scaleName(), {channel}, "setupDialnorm");
}

bool SplDsp::setupSplSum(DspSplSumInstrument *instrument)
{
    FunctionTrace trace("dsp/spldsp.cpp", "SplDsp::setupSplSum");
    DspAudioGroup *group = instrument->dspAudioGroup();
    if (!isSetUpHere(group, "setupSplSum") || !hasInternalChannels(1, "setupSplSum"))
        return false;
    const int channels = group->channelCount();
    int *words = addSurround2MonoGroup(channels);
    if (!words) {
        std::printf("warning: SplDsp::setupSplSum: no mono-sum group left\n");
        return false;
    }
    const int channel = dspControllerInstance().reserveInternalPpmSplChannelIndex();
    words[0] = group->getLastSplStartOffset();
    words[1] = channel;
    words[2] = channels;
    DspLoudnessType *type = group->dspLoudnessType();
    if (!type || !group->setupMonoDownmix(words + groupHeaderWords))
        return false;
    auto *output = new SplOutputData(this, SplRxSpl, SplRxSplNum, channel, -1, type, instrument);
    instrument->addSplOutputData(output);
    m_outputData.append(output);
    return setupScaleOf(type->scaleName(), {channel}, "setupSplSum");
}

bool SplDsp::setupLoudnessSum(DspInstrument *instrument)
{
    return setupGroupLoudness(instrument, "setupLoudnessSum");
}

bool SplDsp::setupLra(DspInstrument *instrument)
{
    return setupGroupLoudness(instrument, "setupLra");
}

bool SplDsp::setupLoudnessNumeric(DspInstrument *instrument)
{
    return setupGroupLoudness(instrument, "setupLoudnessNumeric");
}

bool SplDsp::setupRadar(DspInstrument *instrument)
{
    return setupGroupLoudness(instrument, "setupRadar");
}

bool SplDsp::setupGroupLoudness(DspInstrument *instrument, const char *operation)
{
    FunctionTrace trace("dsp/spldsp.cpp", "SplDsp::setupGroupLoudness");
    DspAudioGroup *group = instrument->dspAudioGroup();
    if (!isSetUpHere(group, operation))
        return false;
    // A group's loudness outputs are built once, and later loudness instruments of the group share
    // them.
    if (!group->loudnessOutputData().isEmpty())
        return true;
    if (m_loudnessSumCount >= MaxLoudnessSums) {
        std::printf("warning: SplDsp::%s: no loudness sum left\n", operation);
        return false;
    }
    if (!hasInternalChannels(2, operation))
        return false;
    const int channels = group->channelCount();
    int *words = addSurround2MonoGroup(channels);
    if (!words) {
        std::printf("warning: SplDsp::%s: no mono-sum group left\n", operation);
        return false;
    }
    const int momentaryChannel = dspControllerInstance().reserveInternalPpmSplChannelIndex();
    words[0] = group->getLastSplStartOffset();
    words[1] = momentaryChannel;
    words[2] = channels;
    DspLoudnessType *type = group->dspLoudnessType();
    // An SPL loudness type gets no loudness sum.
    if (!type || type->isSplLoudnessType()) {
        std::printf("invalid loudness type\n");
        return false;
    }
    if (!group->setupMonoDownmix(words + groupHeaderWords))
        return false;

    const DspMeterScale *scale = findDspMeterScale(type->scaleName());
    auto *momentary =
        new SplOutputData(this, SplRxSpl, SplRxSplNum, momentaryChannel, -1, type, instrument);
    m_outputData.append(momentary);
    buildLoudnessOutputSet(group, momentary, type, scale);

    // The second internal channel is reserved here. sumIndex is read before addLoudnessSum raises
    // the count, so it names the new entry.
    const int secondChannel = dspControllerInstance().reserveInternalPpmSplChannelIndex();
    const int sumIndex = m_loudnessSumCount;
    addLoudnessSum(momentaryChannel, secondChannel, type->shortWeightingTime());
    group->setLoudnessSumIndex(sumIndex);
    // The scale the registry gave, under its own name (an unknown name gives
    // its default scale).
    const QString scaleName = scale ? scale->name() : type->scaleName();
    return setupScaleOf(scaleName, {momentaryChannel, secondChannel}, operation);
}

// The group's loudness output set, in the order the instruments address it;
// every entry after the momentary one is updated after each fetch.
void SplDsp::buildLoudnessOutputSet(DspAudioGroup *group, SplOutputData *momentary,
                                    DspLoudnessType *type, const DspMeterScale *scale)
{
    DspRadarInstrument *radar = group->activeRadarInstrument();
    auto *shortTerm = new ShortOutputData(group->splOutputData(), scale, type);
    OutputData *integrated = nullptr;
    // An unused measure gets an EmptyOutputData, so the set keeps its positions. An active radar
    // instrument supplies the integrated and range values.
    if (!group->isIntegratedLoudnessUsed())
        integrated = new EmptyOutputData;
    else if (radar)
        integrated = new RadarIntegratedOutputData(radar, scale, type);
    else
        integrated = new IntegratedOutputData(momentary, scale, type);
    OutputData *range = nullptr;
    if (!group->isLoudnessRangeUsed())
        range = new EmptyOutputData;
    else if (radar)
        range = new RadarLraOutputData(radar, type);
    else
        range = new LraOutputData(shortTerm, type);

    QList<OutputData *> &set = group->loudnessOutputData();
    // The order is momentary, short-term, integrated, range, then true-peak maximum, momentary
    // maximum and short-term maximum.
    set << momentary << shortTerm << integrated << range;
    if (group->isLoudnessUsed())
        set << new TpMaxOutputData(type) << new MMaxOutputData(momentary)
            << new SMaxOutputData(shortTerm);
    else
        set << new EmptyOutputData << new EmptyOutputData << new EmptyOutputData;
    // Every output but the momentary one joins the update list in set order. shortTerm is updated
    // before LraOutputData and SMaxOutputData, which read it.
    m_updateList.append(set.mid(1));
}

bool SplDsp::setupSsaMc(DspCorrelatorInstrument *instrument)
{
    FunctionTrace trace("dsp/spldsp.cpp", "SplDsp::setupSsaMc");
    DspAudioGroup *group = instrument->dspAudioGroup();
    if (!isSetUpHere(group, "setupSsaMc"))
        return false;
    // The correlator's detector setting is read as an integration-time item number.
    const int code = getRmsTcIndex(instrument->detector());
    for (DspInputChannel *input : group->splInputChannels())
        setupRmsTcSsa(code, input->channel());
    instrument->setSplDsp(this, group->getLastSplStartOffset());
    return true;
}

void SplDsp::setupBallistik()
{
    for (SplOutputData *output : m_outputData) {
        // Defaults are unity in Q20 and full scale. They are kept for an output without a loudness
        // type.
        int p1 = unityQ20, p2 = fullScale, p3 = unityQ20, p4 = fullScale;
        DspLoudnessType *type = output->context();
        DspInstrument *owner = output->owner();
        if (type) {
            // The type computes all four words for the owner, which may be null. Only p2 is then
            // adjusted by the owner.
            type->calculateBallistik(owner, p1, p2, p3, p4);
            if (owner)
                owner->adjustLoudnessBallistik(p2);
        }
        const int n = output->index();
        // Outputs whose channel index lies outside 0..SplChannels-1 are skipped.
        if (n < 0 || n >= SplChannels)
            continue;
        DspAudioGroup *group = type ? type->dspAudioGroup() : nullptr;
        // Without a group, both word pairs are written with no calibration and no momentary
        // window.
        if (!group) {
            setChannelBallistik(n, p1, p2);
            setInputBallistik(n, p3, p4);
            continue;
        }
        const int position = output->channelPosition();
        // Analogue calibration applies only to analogue groups with an SPL loudness type and a
        // known channel position.
        if (!group->isDigital() && type->isSplLoudnessType() && position >= 0)
            SplCoefficients::applyAnalogueCalibration(float(group->analogCalibration(position)),
                                                      p1, p2);
        setChannelBallistik(n, p1, p2);
        // Internal channels (at or above Inputs) get only their channel ballistics.
        if (n >= Inputs)
            continue;
        DspLoudnessType *groupType = group->dspLoudnessType();
        // A group without a loudness type passes -1, which gives the 400 ms default window.
        const int integration = groupType ? groupType->momentaryIntegrationTime() : -1;
        setMomentaryWindow(n, SplCoefficients::momentaryWindowMs(integration));
        setInputBallistik(n, p3, p4);
    }
}
