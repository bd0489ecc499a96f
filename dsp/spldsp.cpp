#include "dsp/spldsp.h"

#include "config/globalconfig.h"
#include "dsp/dspfpga.h"
#include "dsp/spldspsimulation.h"
#include "dsp/splcoefficients.h"
#include "hardware/boardsensors.h"
#include "hardware/mainboard.h"
#include "utility/functiontrace.h"

#include <cstdio>

namespace {

DspCommand splCommands[] = {
    {0, "SplKeepalive", 0, 4},
    {0, "SplProfileDsp", 1, 6},
    {0, "SplRxData1", 1, 20},
    {0, "SplRxSpl", 8, 32},
    {0, "SplRxSplNum", 9, 32},
    {0, "SplRxSplOver", 10, 16},
    {0, "SplRxSplOverTruePeak", 11, 16},
    {0, "SplRxSsaScale", 13, 16},
    {0, "SplRxSsaNum", 14, 16},
    {0, "SplRxSsaLinBin", 15, 16},
    {0, "SplRxItuSplBinRadar", 18, 32},
    {0, "SplRxEbuSamples", 21, 33},
};

const int splRows = 12;
const int taskRows[] = {0, 1, 2, 3, 4, 10, 5, 6, 7, 8, 9, 11};

// Parameter-block layout.
const int weightingFilterWord = 0;
const int rmsAveragingWord = 2;
const int scaleWord = 18;
const int rmsTcSplWord = 25;
const int rmsTcSsaWord = 27;
const int channelBallistikWord = 29;
const int inputBallistikWord = 149;
const int configDoneWord = 197;

// Over-block layout.
const int truepeakOverWord = 4;

const int loudnessSumEntryWords = 5;
const int loudnessSumMarker = 17;
// The short-term window in 50 ms steps: 20 a second, 10 s for a setting of 0.
const int windowStepsPerSecond = 20;
const int defaultShortWindow = 200;

// Control-word bits of a Leq/dialnorm group.
const int leqResetBit = 0x100;

// Words the groups of the mono-sum and Leq/dialnorm blocks may use (after the
// count word).
const int monoSumWordLimit = 220;
const int leqDialnormWordLimit = 100;

} // namespace

SplDsp::SplDsp(int chip, int core)
    : Dsp("BASISB.PBL", chip, core, splCommands, splRows)
{
    runOverNull();
}

SplDsp::~SplDsp() = default;

const char *SplDsp::getClassName() const
{
    return "SplDsp";
}

int SplDsp::getData(int row, int index)
{
    if (dspDemoDataMode)
        return SplDspSimulation::instance().getData(row, index);
    return Dsp::getData(row, index);
}

void SplDsp::initTasklist()
{
    beginTaskList();
    for (int row : taskRows)
        addTask(row, 0);
    endTaskList();
}

void SplDsp::update()
{
    if (dspDemoDataMode)
        SplDspSimulation::instance().update();
}

bool SplDsp::setField(int firstWord, int bits, int value, int channel, int channels,
                      const char *operation)
{
    if (channel < 0 || channel >= channels) {
        std::printf("warning: SplDsp::%s: wrong channel: %i\n", operation, channel);
        return false;
    }
    const int perWord = 8;
    const int mask = (1 << bits) - 1;
    m_parameters[firstWord + channel / perWord] |= (value & mask)
                                                   << (bits * (channel % perWord));
    return true;
}

void SplDsp::setupWeightingFilter(int index, int input)
{
    setField(weightingFilterWord, 2, index, input, Inputs, "setupWeightingFilter");
}

void SplDsp::setupScale(int index, int channel)
{
    setField(scaleWord, 2, index, channel, ScaleChannels, "setupScale");
}

void SplDsp::setupRmsTcSpl(int code, int input)
{
    setField(rmsTcSplWord, 3, code, input, Inputs, "setupRmsTcSpl");
}

void SplDsp::setupRmsTcSsa(int code, int input)
{
    setField(rmsTcSsaWord, 3, code, input, Inputs, "setupRmsTcSsa");
}

void SplDsp::setChannelBallistik(int channel, int p1, int p2)
{
    if (channel < 0 || channel >= SplChannels)
        return;
    m_parameters[channelBallistikWord + 3 * channel] = p1;
    m_parameters[channelBallistikWord + 3 * channel + 1] = p2;
}

void SplDsp::setInputBallistik(int input, int p3, int p4)
{
    if (input < 0 || input >= Inputs)
        return;
    m_parameters[inputBallistikWord + 3 * input] = p3;
    m_parameters[inputBallistikWord + 3 * input + 1] = p4;
}

void SplDsp::setMomentaryWindow(int input, int milliseconds)
{
    if (input < 0 || input >= Inputs)
        return;
    const SplCoefficients::MomentaryWindow window =
        SplCoefficients::momentaryWindow(milliseconds, dspSamplerate());
    m_momentaryWindows[2 * input] = window.lastBlock;
    m_momentaryWindows[2 * input + 1] = window.step;
}

void SplDsp::setTruepeakOverThreshold(int input, int threshold)
{
    if (input < 0 || input >= Inputs) {
        std::printf("warning: SplDsp::setupAudioGroup: wrong channel: %i\n", input);
        return;
    }
    m_over[truepeakOverWord + input] = threshold;
}

int SplDsp::getRmsTcIndex(int momentaryIntegrationTime)
{
    return SplCoefficients::rmsTimeConstantCode(momentaryIntegrationTime);
}

int SplDsp::getWeightingFilterIndex(int filter) const
{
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
    m_weightingFilters.push_back(filter);
    return int(m_weightingFilters.size()) - 1;
}

int SplDsp::findOrAddScale(const QString &name)
{
    const int index = getScaleIndex(name);
    if (index >= 0)
        return index;
    appendScaleName(name);
    return scaleNames().size() - 1;
}

int *SplDsp::addGroup(int *block, int limit, int maxGroups, int channels, int &used,
                      bool countWhenFull)
{
    if (channels < 0 || block[0] >= maxGroups)
        return nullptr;
    const int words = channels + 3;
    const bool fits = used + words <= limit;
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
        std::printf("warning: SplDsp: no loudness sum left\n");
        return false;
    }
    int *entry = m_loudnessSums + loudnessSumEntryWords * m_loudnessSumCount;
    entry[0] = loudnessSumMarker;
    entry[1] = momentaryChannel;
    entry[2] = secondChannel;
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
    writeData(LeqDialnormControlCommand, m_leqDialnormControl, MaxLeqDialnormGroups);
    m_leqDialnormControl[groupIndex] &= ~leqResetBit;
}

void SplDsp::runOverNull()
{
    m_over[0] = 3;
    m_over[1] = SplCoefficients::sampleOverThreshold(globalConfig.OverResolution.value,
                                                     globalConfig.OverSensitivity.getValue());
    m_over[2] = globalConfig.OverSamples.value;
    m_over[3] = 1;
}

void SplDsp::runItu()
{
    writeData(LoudnessSumCommand, m_loudnessSums, LoudnessSumWords);
}

void SplDsp::calcItuFilter()
{
    m_ituFilter = WeightingFilters::kWeighting(dspSamplerate());
}

void SplDsp::writeWeightingFilters()
{
    const int sampleRate = dspSamplerate();
    for (size_t position = 0; position < m_weightingFilters.size(); ++position) {
        const int filter = m_weightingFilters[position];
        const int command = WeightingFilters::command(int(position));
        if (filter == WeightingFilters::KWeighting) {
            calcItuFilter();
            writeData(command, m_ituFilter.data(), WeightingFilters::tableWords(m_ituFilter.data()));
        } else if (const int *table = WeightingFilters::storedTable(filter, sampleRate)) {
            writeData(command, table, WeightingFilters::tableWords(table));
        }
    }
}

void SplDsp::calcRmsAvgFilter()
{
    const SplCoefficients::RmsAveragingBlock pairs = SplCoefficients::rmsAveraging(dspSamplerate());
    std::copy(pairs.begin(), pairs.end(), m_parameters + rmsAveragingWord);
}

void SplDsp::writeAdcCorrection()
{
    for (int k = 0; k < AdcCorrectionWords; ++k)
        m_adcCorrection[k] = SplCoefficients::adcCorrectionWord(getAdcCorrectionValue(k));
    if (isStandardMainboard())
        writeData(AdcCorrectionCommand, m_adcCorrection, AdcCorrectionWords);
}

void SplDsp::writeConfig()
{
    FunctionTrace trace("dsp/spldsp.cpp", "SplDsp::writeConfig");
    writeScales();
    writeWeightingFilters();
    m_parameters[23] = 0;
    m_parameters[24] = 0;
    m_parameters[configDoneWord] = 1;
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
    m_momentaryWindows[32] = 1;
    writeData(MomentaryWindowCommand, m_momentaryWindows, MomentaryWindowWords);
    writeAdcCorrection();
}

void SplDsp::recalcSamplerateConfig()
{
    calcRmsAvgFilter();
}

void SplDsp::onSamplerateChange()
{
    recalcSamplerateConfig();
    writeConfig();
}
