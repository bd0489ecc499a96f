/*
 * Configures the program-meter core. Instruments and groups call the setup methods, which claim
 * inputs, scale tables, ballistics slots, correlators and sum/difference groups, and pack their
 * codes into the parameter, gain, correlator and downmix arrays. writeConfig then sends these
 * arrays in a fixed order, and a sample-rate change first recomputes the high-pass and ballistics
 * words. In demo mode, reads and updates go to the simulation. setGain and the test presets act on
 * the processors at once.
 */
#include "dsp/ppmdsp.h"

#include "dsp/dspaudiogroup.h"
#include "dsp/dspconfiguration.h"
#include "dsp/dspcontroller.h"
#include "dsp/dspfpga.h"
#include "dsp/dspinputchannel.h"
#include "dsp/dspmeterscales.h"
#include "dsp/dspoutputdata.h"
#include "dsp/dspprogrammeterinstrument.h"
#include "dsp/firstorderlowpass.h"
#include "dsp/ppmdspsimulation.h"
#include "hardware/boardsensors.h"
#include "hardware/gpio.h"
#include "hardware/mainboard.h"
#include "platform/boardinterface/dspwords.h"
#include "utility/dspvalueformat.h"
#include "utility/functiontrace.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// A row's index in this table is the row number that getData and addTask take. Each entry gives
// the answer's address and word count.
DspCommand commandTable[PpmDsp::RowCount] = {
    {0, "Keepalive", DspWords::PpmKeepalive, 4},
    {0, "ProfileDsp", DspWords::PpmProfile, 6},
    {0, "PpmRxSample", DspWords::PpmSampleBar, 16},
    {0, "PpmRxBal", DspWords::PpmBar, 32},
    {0, "PpmRxBalNum", DspWords::PpmBarNumeric, 32},
    {0, "PpmRxSampleNum", DspWords::PpmSampleNumeric, 16},
    {0, "PpmRxPpmCorr", DspWords::PpmCorrelation, 8},
    {0, "PpmRxPpmOverNull", DspWords::PpmOverNull, 48},
    {0, "PpmRxMovingBits", DspWords::PpmMovingBits, 32},
    {0, "PpmRxTruePeak", DspWords::PpmTruePeak, 16},
    {0, "PpmRxTruePeakNum", DspWords::PpmTruePeakNumeric, 16},
    {0, "PpmRxTimecodeReader", DspWords::PpmTimecode, 7},
};

// Rows the task list collects, with their mode words; row 7 is not fetched.
const struct {
    int row;
    int mode;
} ppmTaskRows[] = {
    {1, 0}, {0, 0}, {2, 1}, {3, 1}, {4, 0}, {5, 0}, {6, 0}, {9, 1}, {10, 0}, {8, 0}, {11, 0},
};

// The two-word pattern the image expects before its parameters.
const int startPattern[2] = {0x5A5A5A, 0xA5A5A5};

// DcFilter item -> high-pass code; any other value gives 1.
const int highpassCodes[] = {1, 0, 2, 4};
// Cut-off frequencies in Hz of the four high-pass pairs that calcInputHighpassFilter writes to the
// first eight parameter words.
const float highpassFrequencies[] = {5.0f, 10.0f, 20.0f, 100.0f};

const int truePeakScaleIntegration = 6;
// Integration-time value a VU instrument uses in place of its own setting; it selects row 5 of the
// ballistics table.
const int vuIntegration = 5;
// Unity in the fixed-point formats the words use: 2^21, 2^20 and 2^16.
const int unityQ21 = 0x200000;
const int unityQ20 = 0x100000;
const int unityQ16 = 0x10000;

// Ballistics by IntegrationTime value (rows) and sample-rate class: up to
// 46000, 66000, 92000 Hz and above. The corrections give back what each
// detector reads a steady tone below its peak; the analogue path always adds
// 0.4 dB (the 10 ms detector's shortfall), so its correction is 0.4 dB less
// the detector's own.
const PpmDsp::Ballistics ballisticsTable[7][4] = {
    // Sample (and any other value): no detector, nothing to take back.
    {{0.0f, 0.99988f, 0.4f, 0.0f}, {0.0f, 0.99988f, 0.4f, 0.0f},
     {0.0f, 0.99988f, 0.4f, 0.0f}, {0.0f, 0.99988f, 0.4f, 0.0f}},
    {{0.28626847f, 0.99988f, 0.4f, 0.02f}, {0.28626847f, 0.99988f, 0.4f, 0.02f},
     {0.48877618f, 0.99988f, 0.1f, 0.0f}, {0.48877618f, 0.99988f, 0.0f, 0.0f}},
    {{0.85596675f, 0.99988f, 0.3f, 0.09f}, {0.86906564f, 0.99988f, 0.3f, 0.09f},
     {0.9231616f, 0.99988f, 0.0f, 0.1f}, {0.93206286f, 0.99988f, -0.1f, 0.1f}},
    {{0.98371905f, 0.99988f, 0.0f, 0.4f}, {0.98481995f, 0.99988f, 0.0f, 0.4f},
     {0.99121517f, 0.99988f, -0.5f, 0.5f}, {0.99184877f, 0.99988f, -0.6f, 0.5f}},
    {{0.99121517f, 0.99988f, -0.2f, 0.61f}, {0.99184877f, 0.99988f, -0.2f, 0.61f},
     {0.9949612f, 0.99988f, -0.7f, 0.7f}, {0.99508154f, 0.99988f, -0.8f, 0.7f}},
    // The processors deliver their 300 ms reading of a steady tone 4.8 dB
    // (7.6 dB at the high rates) below its peak; both paths add that back.
    {{0.999847f, 0.99988f, -4.4f, 4.8f}, {0.999847f, 0.99988f, -4.4f, 4.8f},
     {0.99995f, 0.99988f, -7.6f, 7.6f}, {0.99995f, 0.99988f, -7.7f, 7.6f}},
    {{0.9995f, 0.99988f, -2.5f, 2.8f}, {0.9995f, 0.99988f, -2.5f, 2.8f},
     {0.9998f, 0.99988f, -4.4f, 4.3f}, {0.9998f, 0.99988f, -4.4f, 4.3f}},
};

// Example: 48000 Hz falls in class 1, and 96000 Hz in class 3.
int samplerateClass(int samplerate)
{
    if (samplerate <= 46000)
        return 0;
    if (samplerate <= 66000)
        return 1;
    if (samplerate <= 92000)
        return 2;
    return 3;
}

int coefficientWord(double value)
{
    // Scales a coefficient in -1..1 to the 24-bit full-scale word and keeps the low 24 bits, so a
    // negative value becomes its two's-complement word. Example: -0.5 truncates to -4194303, which
    // gives 0xC00001.
    return int(value * 8388607.0) & 0xFFFFFF;
}

// A gain in dB as a fixed-point factor with `unity`: the power in double,
// rounded to float, the product in float. No level (minus infinity, NaN)
// gives 0.
int gainWord(float db, float unity)
{
    const float factor = float(std::pow(10.0, double(db) / 20.0));
    // The negated test also catches NaN. A product reaching 2^31 - 1 gives 0 instead of an int
    // conversion out of range. Example: 0 dB at Q16 gives 65536.
    if (!(factor >= 0.0f) || factor * unity >= 2147483647.0f)
        return 0;
    return int(factor * unity);
}

// Downmix labels that feed the left and the right output.
const char *const leftLabels[] = {"L", "C", "S", "LFE", "LS", "LC"};
// A label in both lists (C, S, LFE) feeds both outputs.
const char *const rightLabels[] = {"R", "C", "S", "LFE", "RS", "RC"};

template <size_t N> bool isListed(const QString &label, const char *const (&labels)[N])
{
    for (const char *listed : labels)
        if (label == QLatin1String(listed))
            return true;
    return false;
}

// The test presets' switch: every second press toggles. Both live for the
// whole run.
int testPressCount = 0;
bool testOutputOn = false;

// Returns true on every second call and flips testOutputOn then; the call before only counts.
bool toggleTestOutput()
{
    if (testPressCount != 1) {
        ++testPressCount;
        return false;
    }
    testPressCount = 0;
    testOutputOn = !testOutputOn;
    return true;
}

} // namespace

PpmDsp::PpmDsp(int chip, int core)
    : Dsp("BASISA.PBL", chip, core, commandTable, RowCount)
{
    // 0x249249 sets each of the eight 3-bit fields of both words to 1, the code an unlisted
    // DcFilter value gets. 0xFFFFFF sets every integration-index field to 7.
    m_parameters[DspWords::PpmHighpassCodes] = 0x249249;
    m_parameters[DspWords::PpmHighpassCodes + 1] = 0x249249;
    for (int i = 0; i < 4; ++i)
        m_parameters[DspWords::PpmIntegrationIndexes + i] = 0xFFFFFF;
    for (int i = 0; i < InputCount; ++i) {
        m_gains[i] = unityQ16;
        m_tpCorrection[i] = unityQ21;
    }
}

PpmDsp::~PpmDsp() = default;

int PpmDsp::getData(int row, int index)
{
    // In demo mode the simulation answers every row, and update steps it once a fetch.
    if (dspDemoDataMode)
        return PpmDspSimulation::instance().getData(row, index);
    return Dsp::getData(row, index);
}

void PpmDsp::update()
{
    if (dspDemoDataMode)
        PpmDspSimulation::instance().update();
}

void PpmDsp::initTasklist()
{
    beginTaskList();
    for (const auto &task : ppmTaskRows)
        addTask(task.row, task.mode);
    endTaskList();
}

void PpmDsp::recalcSamplerateConfig()
{
    calcInputHighpassFilter();
    setupBallistik();
}

void PpmDsp::onSamplerateChange()
{
    recalcSamplerateConfig();
    writeConfig();
}

// First-order high-pass pairs (b, a) by the bilinear recipe, K in double
// with the sample rate taken as a float, the rest in float.
void PpmDsp::calcInputHighpassFilter()
{
    const double fs = double(float(dspSamplerate()));
    for (int k = 0; k < 4; ++k) {
        // Example: 20 Hz at 48000 Hz gives K of about 0.001309 and c of about 763.94, so b is
        // about 0.998693 and a about -0.997385.
        const double K = std::tan(double(highpassFrequencies[k]) * 3.141592653589793 / fs);
        const float c = float(1.0 / K);
        const float b = c / (c + 1.0f);
        const float a = (1.0f - c) / (c + 1.0f);
        m_parameters[2 * k] = coefficientWord(double(b));
        m_parameters[2 * k + 1] = coefficientWord(double(a));
    }
}

PpmDsp::Ballistics PpmDsp::getPpmBalData(int integrationTime)
{
    const int rateClass = samplerateClass(dspSamplerate());
    int row = 0;
    // Example: integration time 3 at 96000 Hz picks row 3, class 3, whose first two values are
    // 0.99184877 and 0.99988.
    if (integrationTime >= 1 && integrationTime <= 6)
        row = integrationTime;
    if (integrationTime == 6)
        std::printf("IntegrationTime150\n");
    return ballisticsTable[row][rateClass];
}

void PpmDsp::setupBallistik()
{
    // At most PpmBallisticsPairCount slots are written. In each slot, the table's second value
    // goes to the even word and its first value to the odd word.
    int pairs = m_integrationTimes.size();
    if (pairs > DspWords::PpmBallisticsPairCount) {
        std::printf("----warning: m_integrationTimes.size() > 8\n");
        pairs = DspWords::PpmBallisticsPairCount;
    }
    for (int i = 0; i < pairs; ++i) {
        const Ballistics entry = getPpmBalData(m_integrationTimes.at(i));
        // Both are scaled to 24-bit full scale in float, so 0.99988 gives about 8387600.
        m_parameters[DspWords::PpmBallisticsPairs + 1 + 2 * i] = int(entry.first * 8388607.0f);
        m_parameters[DspWords::PpmBallisticsPairs + 2 * i] = int(entry.second * 8388607.0f);
    }
    for (int k = 0; k < m_outputData.size(); ++k) {
        DspOutputData *output = m_outputData.at(k);
        const int n = output->index();
        if (n < 0 || n >= ChannelCount)
            continue;
        // Each channel has four slot words. The first three start at unity Q20, unity Q20 and full
        // scale, before the owning instrument may rewrite the slot.
        int *slot = m_parameters + DspWords::PpmChannelSlots + 4 * n;
        slot[0] = unityQ20;
        slot[1] = unityQ20;
        slot[2] = 0x7FFFFF;
        DspInstrument *owner = output->owner();
        if (!owner)
            continue;
        // The output's place among the instrument's outputs.
        int index = 0;
        // Example: if outputs 0, 2 and 5 share an owner, output 5 gets index 2.
        for (int j = 0; j < k; ++j)
            if (m_outputData.at(j)->owner() == owner)
                ++index;
        owner->setupBallistik(index, slot);
    }
}

void PpmDsp::setupPpmCorr()
{
    // Word 0 switches the correlators on and word 1 counts the pairs, followed by two channel
    // words per pair. Word 18 is set to 256, and words 19 and 20 take the low-pass pair.
    int pairs = m_correlatorFirst.size();
    if (pairs == 0) {
        // With no pair, only the on word is cleared, and the other words keep what an earlier call
        // wrote.
        m_correlator[0] = 0;
        return;
    }
    if (pairs > MaxCorrelators) {
        std::printf("----setupPpmCorr: warning: too many stereo correlators: %i\n", pairs);
        pairs = MaxCorrelators;
    }
    m_correlator[0] = 1;
    m_correlator[1] = pairs;
    for (int k = 0; k < pairs; ++k) {
        m_correlator[2 + 2 * k] = m_correlatorFirst.at(k);
        m_correlator[3 + 2 * k] = m_correlatorSecond.at(k);
    }
    m_correlator[18] = 256;
    // A first-order low-pass at 0.5 Hz.
    const float d =
        FirstOrderLowpass::bilinearFactor((3.141592653589793 / 2.0) / double(dspSamplerate()));
    // This pair uses the double-precision variants, unlike the float ones the multicorrelator
    // uses.
    m_correlator[19] = FirstOrderLowpass::gainWord(d);
    m_correlator[20] = FirstOrderLowpass::poleWord(d);
}

void PpmDsp::setupInputHighpassFilter(int dcFilter, int input)
{
    if (input < 0 || input >= InputCount)
        return;
    const int count = int(sizeof(highpassCodes) / sizeof(highpassCodes[0]));
    const int code = dcFilter >= 0 && dcFilter < count ? highpassCodes[dcFilter] : 1;
    // Eight inputs share a word at 3 bits each, so input 10 goes to bits 6 to 8 of the second
    // word. The field is cleared before the code is ored in.
    int &word = m_parameters[DspWords::PpmHighpassCodes + input / 8];
    const int shift = 3 * (input % 8);
    word = (word & ~(7 << shift)) | (code << shift);
}

void PpmDsp::setupIntegrationTime(int index, int channel)
{
    if (channel < 0 || channel >= ChannelCount) {
        std::printf("----warning: PpmDsp::setupIntegrationTime: wrong channel: %i\n", channel);
        return;
    }
    int &word = m_parameters[DspWords::PpmIntegrationIndexes + channel / 8];
    const int shift = 3 * (channel % 8);
    // Masking with 7 keeps an index above 7 from spilling into the next channel's field.
    word = (word & ~(7 << shift)) | ((index & 7) << shift);
}

// Each object sets a channel's scale once: the field is not cleared first.
void PpmDsp::setupScale(int scaleIndex, int channel)
{
    if (channel < 0 || channel >= ChannelCount) {
        std::printf("----warning: PpmDsp::setupScale: wrong channel: %i\n", channel);
        return;
    }
    // Two bits per channel and eight channels per word, so channel 9 uses bits 2 and 3 of the
    // second word.
    m_parameters[DspWords::PpmScaleIndexes + channel / 8] |= (scaleIndex & 3) << (2 * (channel % 8));
}

int *PpmDsp::addSdMixGroup()
{
    int &groups = m_sumDiff[0];
    if (groups >= MaxSumDiffGroups)
        return nullptr;
    // Word 0 counts the groups, and each group takes the next four words, so group 2 starts at
    // word 9. Null comes back once MaxSumDiffGroups are taken.
    return m_sumDiff + 1 + 4 * groups++;
}

int PpmDsp::addStereoCorrelator(int first, int second)
{
    // A pair already listed returns its index, so instruments on the same channels share one
    // correlator. (a, b) and (b, a) are different pairs.
    for (int k = 0; k < m_correlatorFirst.size(); ++k)
        if (m_correlatorFirst.at(k) == first && m_correlatorSecond.at(k) == second)
            return k;
    m_correlatorFirst.append(first);
    m_correlatorSecond.append(second);
    return m_correlatorFirst.size() - 1;
}

bool PpmDsp::isProgramMeterPossible(int channels) const
{
    // Checks that the inputs fit and that there is room for one more scale table and one more
    // ballistics slot, even if the instrument's own are already listed.
    return nextInputChannel() + channels <= InputCount && scaleNames().size() <= 3
        && m_integrationTimes.size() <= 7;
}

bool PpmDsp::setupAudioGroup(DspAudioGroup *group)
{
    FunctionTrace trace("dsp/ppmdsp.cpp", "PpmDsp::setupAudioGroup");
    // Every input of the group must fit, or none is taken.
    const int total = nextInputChannel() + group->channelCount();
    if (total > InputCount) {
        std::printf("----warning: PpmDsp::setupAudioGroup: not enough channels: %i\n", total);
        return false;
    }
    group->setPpmDsp(this);
    // Each group channel takes the next free input in order, so PPM output i measures PPM input i.
    for (int i = 0; i < group->channelCount(); ++i)
        group->ppmInputChannels().append(new DspInputChannel(
            this, group->calculateAudioInputRouting(i), takeInputChannel(), i));
    for (int i = 0; i < group->ppmInputChannels().size(); ++i) {
        // The outputs start without an owner; setupProgramMeter sets it.
        auto *output =
            new DspOutputData(this, 3, 4, group->ppmInputChannels().at(i)->channel(), i, nullptr);
        group->ppmOutputData().append(output);
        m_outputData.append(output);
    }
    return true;
}

void PpmDsp::setTruePeakCorrection(DspAudioGroup *group, int groupChannel, int input)
{
    if (input < 0 || input >= InputCount)
        return;
    // Digital groups take unity Q21; only analogue groups get a level-dependent correction.
    if (group->isDigital()) {
        m_tpCorrection[input] = unityQ21;
        return;
    }
    const float calibration = float(group->analogCalibration(groupChannel));
    // Example: 18 dB for 0 dBFS and a calibration of 0 give (24 - 18) + 6 = 12 dB, a Q21 word of
    // about 8349000.
    const float x = (24.0f - group->dbFor0dbfs()) + (calibration / -10.0f + 6.0f);
    m_tpCorrection[input] = gainWord(x, 2097152.0f);
    std::printf("m_tpCorrection %x  cha = %d\n", m_tpCorrection[input], input);
}

bool PpmDsp::setupProgramMeter(DspProgramMeterInstrument *instrument)
{
    FunctionTrace trace("dsp/ppmdsp.cpp", "PpmDsp::setupProgramMeter");
    DspAudioGroup *group = instrument->dspAudioGroup();
    if (!group)
        return false;
    const QString name = instrument->scaleName();
    const DspMeterScale *scale = findDspMeterScale(name);
    // A scale already listed reuses its table index; a new one takes the next free table.
    int scaleIndex = getScaleIndex(name);
    if (scaleIndex < 0) {
        // Four scale tables (commands 2 to 5) and a 2-bit index per channel.
        if (scaleNames().size() >= 4) {
            std::printf("----warning: PpmDsp::setupProgramMeter: no scale table left\n");
            return false;
        }
        scaleIndex = scaleNames().size();
        appendScaleName(name);
    }
    // True-peak scales always use this fixed index and claim no ballistics slot.
    int intIndex = truePeakScaleIntegration;
    if (!scale || !scale->isTruePeak()) {
        // Every VU instrument uses the same time, so all of them share one slot.
        const int time = instrument->isVu() ? vuIntegration : instrument->integrationTime();
        intIndex = getIntegrationTimeIndex(time);
        if (intIndex < 0) {
            // A 3-bit index per channel.
            if (m_integrationTimes.size() >= DspWords::PpmBallisticsPairCount) {
                std::printf("----warning: PpmDsp::setupProgramMeter: no ballistics left\n");
                return false;
            }
            intIndex = m_integrationTimes.size();
            m_integrationTimes.append(time);
        }
    }
    // The instrument is bound only after a scale table and an integration index were found.
    instrument->setPpmDsp(this);

    // The shorter list bounds the loop, and inputs and outputs are paired by position.
    const int channels = std::min(group->ppmInputChannels().size(), group->ppmOutputData().size());
    for (int i = 0; i < channels; ++i) {
        const int input = group->ppmInputChannels().at(i)->channel();
        auto *output = static_cast<DspOutputData *>(group->ppmOutputData().at(i));
        output->setOwner(instrument);
        instrument->addPpmBalOutputData(output);
        setupInputHighpassFilter(instrument->dcFilter(), input);
        setupScale(scaleIndex, input);
        setupIntegrationTime(intIndex, input);
        if (scale && scale->isTruePeak())
            setTruePeakCorrection(group, i, input);
        if (dspDemoDataMode)
            PpmDspSimulation::instance().setSimulationScale(scale);
    }

    const QList<DspInputChannel *> &inputs = group->ppmInputChannels();
    // The correlator takes the group's last two inputs.
    if (group->isStereo() && inputs.size() >= 2 && instrument->spotCorrelatorEnabled())
        instrument->setCorrelatorIndex(addStereoCorrelator(inputs.at(inputs.size() - 2)->channel(),
                                                           inputs.last()->channel()));
    bool done = true;
    if (group->isStereo() && instrument->isMovingCoil())
        done = setupSumDiff(instrument, group, scaleIndex, intIndex);
    // The peak hold is set up and the program-meter word is set whatever setupSumDiff returned.
    setupPeakhold();
    m_parameters[DspWords::PpmProgramMeterWord] = 1;
    return done;
}

// The sum and difference channels of a moving-coil meter on two internal
// channels.
bool PpmDsp::setupSumDiff(DspProgramMeterInstrument *instrument, DspAudioGroup *group,
                          int scaleIndex, int intIndex)
{
    int *mix = addSdMixGroup();
    if (!mix) {
        std::printf("no available SD mix group\n");
        return false;
    }
    // Both reserved channels must lie at or above InputCount, and the second must lie below
    // ChannelCount.
    const int channel = dspControllerInstance().reserveInternalPpmSplChannelIndex();
    const int second = dspControllerInstance().reserveInternalPpmSplChannelIndex();
    if (channel < InputCount || second >= ChannelCount) {
        std::printf("----warning: PpmDsp::setupProgramMeter: no internal channel left\n");
        return false;
    }
    // Word 0 takes the group's last PPM start offset and word 1 the first internal channel. The
    // instrument receives the block pointer itself.
    mix[0] = group->getLastPpmStartOffset();
    mix[1] = channel;
    instrument->setSumDiffGroup(mix, channel);
    instrument->updateSumDiffGains();
    // The instrument owns the two new outputs at indexes 0 and 1, and their channels get the same
    // integration index and scale as the group's inputs.
    m_outputData.append(new DspOutputData(this, 3, 4, channel, 0, instrument));
    m_outputData.append(new DspOutputData(this, 3, 4, second, 1, instrument));
    for (int ch : {channel, second}) {
        setupIntegrationTime(intIndex, ch);
        setupScale(scaleIndex, ch);
    }
    return true;
}

bool PpmDsp::setupStereoCorrelator(DspInstrument *instrument)
{
    DspAudioGroup *group = instrument->dspAudioGroup();
    if (!group || !group->isStereo() || group->ppmInputChannels().size() < 2)
        return false;
    const QList<DspInputChannel *> &inputs = group->ppmInputChannels();
    instrument->setCorrelatorIndex(
        addStereoCorrelator(inputs.at(inputs.size() - 2)->channel(), inputs.last()->channel()));
    instrument->setPpmDsp(this);
    return true;
}

void PpmDsp::setupAesEbuStatus(DspInstrument *instrument)
{
    instrument->setPpmDsp(this);
}

bool PpmDsp::testPresetGain(bool on, const QList<OutputData *> &outputs)
{
    // Returns true when a test preset handled the call, so setGain stops. The calibration preset
    // stores each input's reading. The two output presets toggle an output on every second press,
    // and only when on is true.
    DspConfiguration *configuration = DspConfiguration::instance();
    if (!configuration)
        return false;
    if (configuration->calibrationPresetLoaded()) {
        for (OutputData *data : outputs) {
            auto *output = dynamic_cast<DspOutputData *>(data);
            if (!output || output->index() < 0 || output->index() >= InputCount)
                continue;
            // Row 4 (PpmRxBalNum) is read per input, and its dB value times 10 becomes that
            // input's ADC correction.
            const float value = dspWordToDbExact(getData(4, output->index())) * 10.0f;
            std::printf("numericValue: %f\n", double(value));
            setAdcCorrectionValue(output->index(), value);
        }
        return true;
    }
    if (on && configuration->analogSpdifPresetLoaded()) {
        if (toggleTestOutput()) {
            std::printf(testOutputOn ? "SPDIF out ON\n" : "SPDIF out OFF\n");
            setOutputSelectGpios(testOutputOn ? 2 : 3);
            const int word = testOutputOn ? 1 : 0;
            // The SPDIF word goes to every processor the controller holds, not only this one.
            for (int slot = 0; slot < DspController::SlotCount; ++slot)
                if (Dsp *dsp = dspControllerInstance().getDsp(slot))
                    dsp->writeData(DspWords::PpmSpdif, &word, 1);
        }
        return true;
    }
    if (on && configuration->auxInAesPresetLoaded()) {
        if (toggleTestOutput()) {
            std::printf(testOutputOn ? "AuxIn out ON\n" : "AuxIn out OFF\n");
            if (DspFpga *fpga = DspFpga::instance()) {
                fpga->routeOutput(16, testOutputOn ? 0 : 32);
                fpga->routeOutput(17, testOutputOn ? 0 : 33);
                fpga->writeRoutingTable();
            }
        }
        return true;
    }
    return false;
}

void PpmDsp::setGain(bool on, float gainDb, const QList<OutputData *> &outputs)
{
    if (testPresetGain(on, outputs))
        return;
    DspConfiguration *configuration = DspConfiguration::instance();
    // The AuxIn test preset leaves the inputs at unity gain.
    if (configuration && configuration->auxInAesPresetLoaded())
        on = false;
    // Off gives unity, and on gives gainDb in Q16, so 6 dB gives about 130760.
    const int gain = on ? gainWord(gainDb, 65536.0f) : unityQ16;
    for (OutputData *data : outputs) {
        auto *output = dynamic_cast<DspOutputData *>(data);
        // Only outputs that measure an input of this core change their gain. All InputCount gains
        // are written on every call.
        if (output && output->index() >= 0 && output->index() < InputCount)
            m_gains[output->index()] = gain;
    }
    writeData(DspWords::PpmGains, m_gains, InputCount);
}

void PpmDsp::setupDownmix(DspAudioGroup *group, float gain1Db, float gain2Db)
{
    // Only the SDI mainboard has a downmix, and the block is rebuilt from zero on each call.
    if (!isSdiMainboard())
        return;
    for (int &word : m_downmix)
        word = 0;
    m_downmix[0] = 1;
    m_downmix[1] = gainWord(gain1Db, 1048576.0f);
    m_downmix[2] = gainWord(gain2Db, 1048576.0f);
    m_downmix[3] = 16;
    int *pairs = m_downmix + 4;
    // After four header words, each logical channel has a left and a right weight word.
    const int pairCount = (DownmixWords - 4) / 2;
    // Without downmix monitoring, the first channel goes to the left and the second to the right
    // at unity.
    if (!group->isDownmixMonitoring()) {
        pairs[0] = unityQ20;     // first channel to the left
        pairs[2 + 1] = unityQ20; // second channel to the right
        return;
    }
    const QList<float> weightings = group->downmixWeightings();
    const QStringList labels = group->logicalChannelLabels();
    // Each weighting goes to the channel its label names, in the left, right or both words by its
    // label lists. Labels in neither list, or with a channel outside the block, add nothing.
    // Example: LS at -3 dB puts about 742340 in its left word.
    for (int i = 0; i < weightings.size() && i < labels.size(); ++i) {
        const QString &label = labels.at(i);
        const int k = group->logicalChannelIndex(label);
        if (k < 0 || k >= pairCount)
            continue;
        const int weight = gainWord(weightings.at(i), 1048576.0f);
        if (isListed(label, leftLabels))
            pairs[2 * k] = weight;
        if (isListed(label, rightLabels))
            pairs[2 * k + 1] = weight;
    }
}

void PpmDsp::writeDownmix()
{
    if (isSdiMainboard())
        writeData(DspWords::PpmDownmix, m_downmix, DownmixWords);
}

void PpmDsp::writeConfig()
{
    FunctionTrace trace("dsp/ppmdsp.cpp", "PpmDsp::writeConfig");
    std::printf("PpmDsp::writeConfig\n");
    // The start pattern goes first, then the scale tables and parameters. The correlator block is
    // rebuilt just before it is sent, so it includes every correlator added so far.
    writeData(DspWords::PpmStart, startPattern, 2);
    writeScales();
    writeData(DspWords::PpmParameters, m_parameters, ParameterWords);
    const int mode[2] = {2, 0};
    writeData(DspWords::PpmMode, mode, 2);
    writeData(DspWords::PpmSurroundToStereo, surround2StereoBlock(), 1 + Surround2StereoWords);
    writeData(DspWords::PpmSumDifference, m_sumDiff, SumDiffWords);
    setupPpmCorr();
    writeData(DspWords::PpmCorrelators, m_correlator, CorrelatorWords);
    DspConfiguration *configuration = DspConfiguration::instance();
    // Only the first chip reads LTC timecode, and the second timecode word is always 8.
    const bool ltc = chip() == 0 && configuration && configuration->hasLtcTimecodeReader();
    const int timecode[2] = {ltc ? 1 : 0, 8};
    writeData(DspWords::PpmTimecodeReader, timecode, 2);
    writeDownmix();
    if (isStandardMainboard())
        writeData(DspWords::PpmTruePeakCorrection, m_tpCorrection, InputCount);
}

void PpmDsp::setupRouting()
{
    DspConfiguration *configuration = DspConfiguration::instance();
    DspFpga *fpga = DspFpga::instance();
    // Only chip 0 sets routing, and only when both the configuration and the FPGA exist.
    if (chip() != 0 || !configuration || !fpga)
        return;
    if (configuration->hasTimecodeReader()) {
        fpga->routeOutput(getDspRoutingRamOffset(0, 0, 8) + 64, 0);
        fpga->routeOutput(getDspRoutingRamOffset(0, 0, 9) + 64, 1);
    }
    if (configuration->hasMonitoringInstrument()) {
        fpga->routeOutput(0, 75);
        fpga->routeOutput(1, 91);
    }
}
