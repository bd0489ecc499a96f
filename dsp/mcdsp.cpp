/*
 * Drives the multicorrelator core. setupSsaMc gives each surround group a parameter block and
 * input channels, and recalcSamplerateConfig fills both blocks' low-pass words for the sample
 * rate. writeConfig sends both blocks whether or not a group uses them. A sample-rate change
 * recomputes and then writes, in that order.
 */
#include "dsp/mcdsp.h"

#include "dsp/dspaudiogroup.h"
#include "dsp/dspcorrelatorinstrument.h"
#include "dsp/dspfpga.h"
#include "dsp/dspinputchannel.h"
#include "dsp/firstorderlowpass.h"
#include "utility/functiontrace.h"

#include <cmath>
#include <cstdio>

namespace {

DspCommand mcCommands[] = {
    {0, "McKeepalive", DspWords::McKeepalive, 4},
    {0, "McProfileDsp", DspWords::McProfile, 6},
    {0, "McRxSsaCorr", DspWords::McCorrelation, 18},
    {0, "McRxSsaPosition", DspWords::McPosition, 11},
    {0, "McRxLfeCorr", DspWords::McLfeCorrelation, 8},
    {0, "McRxLfeFlag", DspWords::McLfeFlag, 8},
    {0, "McRxSsaCorrGrp2", DspWords::McSecondCorrelation, 18},
    {0, "McRxSsaPositionGrp2", DspWords::McSecondPosition, 11},
    {0, "McRxLfeCorr2", DspWords::McSecondLfeCorrelation, 8},
    {0, "McRxLfeFlag2", DspWords::McSecondLfeFlag, 8},
};

const int mcRows = 10;
// Each first-group row is collected just before its second-group counterpart (row plus 4).
const int correlatorTaskRows[] = {0, 1, 2, 3, 6, 7, 4, 8, 5, 9};
const int coreInputs = 16;

const int surroundControl = 7985;
const int inputMask = 8191;
// The fixed second low-pass of every block: 200 Hz.
const double twoHundredHzAngle = 628.3185307179587;

} // namespace

McDsp::McDsp(int chip, int core)
    : Dsp("MULTICOR.PBL", chip, core, mcCommands, mcRows)
{
}

McDsp::~McDsp() = default;

const char *McDsp::getClassName() const
{
    return "McDsp";
}

void McDsp::initTasklist()
{
    beginTaskList();
    for (int row : correlatorTaskRows)
        addTask(row, 0);
    endTaskList();
}

int McDsp::setupSsaMc(DspCorrelatorInstrument *instrument)
{
    FunctionTrace trace("dsp/mcdsp.cpp", "McDsp::setupSsaMc");
    const bool stereo = instrument->isStereo();
    DspAudioGroup *group = instrument->dspAudioGroup();
    if (!group)
        return -1;
    // A group that already has a block keeps it, so a second instrument on the same group takes no
    // new block.
    if (group->mcDspGroupIndex() >= 0) {
        instrument->setMcDsp(this, group->mcDspGroupIndex());
        return group->mcDspGroupIndex();
    }
    if (m_groupCount >= MaxGroups) {
        std::printf("McDsp::setup: only 2 groups available\n");
        return -1;
    }
    const int first = nextInputChannel();
    const int channels = group->channelCount();
    // Example: with 10 inputs taken, a six-channel group fits exactly at 16, while a seven-channel
    // group fails.
    if (first + channels > coreInputs) {
        std::printf("warning: McDsp::setupSsaMc: not enough channels: %i\n", first + channels);
        return -1;
    }
    // Input channel objects start at the next free input. The free-input count advances only once
    // the block is filled, below.
    for (int i = 0; i < channels; ++i)
        new DspInputChannel(this, group->calculateAudioInputRouting(i), first + i, i);
    if (group->channelModeType() < 0)
        return -1;

    const int k = m_groupCount;
    int *block = m_blocks[k];
    block[0] = stereo ? DspWords::McStereoControl : surroundControl;
    block[DspWords::McLayoutCode] = group->layoutCode();
    block[DspWords::McFirstInput] = first;
    block[3] = inputMask;
    for (int i = 0; i < channels; ++i)
        takeInputChannel();
    instrument->setMcDsp(this, k);
    group->setMcDspGroupIndex(k);
    m_groupCount = k + 1;
    return k;
}

void McDsp::recalcSamplerateConfig()
{
    const double fs = double(float(dspSamplerate()));
    // The 200 Hz pair is the same for both blocks, so it is computed once. Both filters use the
    // float-precision variants.
    const float d200 = FirstOrderLowpass::bilinearFactor(twoHundredHzAngle / fs);
    const int alpha = FirstOrderLowpass::floatGainWord(d200);
    const int beta = FirstOrderLowpass::floatPoleWord(d200);
    for (int k = 0; k < MaxGroups; ++k) {
        int *block = m_blocks[k];
        // Example: the default 0.5 Hz at 48000 Hz gives an angle of about 3.27e-5 and d of about
        // 30558, so b's word is about 274.
        const float d = FirstOrderLowpass::bilinearFactor(double(m_correlationFrequency[k]) * M_PI
                                                          / fs);
        block[DspWords::McCorrelationB] = FirstOrderLowpass::floatGainWord(d);
        block[DspWords::McCorrelationB + 1] = FirstOrderLowpass::floatPoleWord(d);
        block[DspWords::McLfeB] = alpha;
        block[DspWords::McLfeB + 1] = beta;
        std::printf("Alpha   = %06x\n", block[DspWords::McLfeB]);
        std::printf("Beta    = %06x\n", block[DspWords::McLfeB + 1]);
    }
}

void McDsp::writeConfig()
{
    FunctionTrace trace("dsp/mcdsp.cpp", "McDsp::writeConfig");
    // Each block goes to address k. An unused block carries only what recalcSamplerateConfig put
    // in it.
    for (int k = 0; k < MaxGroups; ++k)
        writeData(k, m_blocks[k], BlockWords);
}

void McDsp::onSamplerateChange()
{
    recalcSamplerateConfig();
    writeConfig();
}
