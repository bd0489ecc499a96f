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
    {0, "McKeepalive", 0, 4},
    {0, "McProfileDsp", 1, 6},
    {0, "McRxSsaCorr", 3, 18},
    {0, "McRxSsaPosition", 4, 11},
    {0, "McRxLfeCorr", 5, 8},
    {0, "McRxLfeFlag", 6, 8},
    {0, "McRxSsaCorrGrp2", 7, 18},
    {0, "McRxSsaPositionGrp2", 8, 11},
    {0, "McRxLfeCorr2", 9, 8},
    {0, "McRxLfeFlag2", 10, 8},
};

const int mcRows = 10;
const int taskRows[] = {0, 1, 2, 3, 6, 7, 4, 8, 5, 9};
const int coreInputs = 16;

const int stereoControl = 8017;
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
    for (int row : taskRows)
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
    if (first + channels > coreInputs) {
        std::printf("warning: McDsp::setupSsaMc: not enough channels: %i\n", first + channels);
        return -1;
    }
    for (int i = 0; i < channels; ++i)
        new DspInputChannel(this, group->calculateAudioInputRouting(i), first + i, i);
    if (group->channelModeType() < 0)
        return -1;

    const int k = m_groupCount;
    int *block = m_blocks[k];
    block[0] = stereo ? stereoControl : surroundControl;
    block[1] = group->layoutCode();
    block[2] = first;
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
    const float d200 = FirstOrderLowpass::bilinearFactor(twoHundredHzAngle / fs);
    const int alpha = FirstOrderLowpass::floatGainWord(d200);
    const int beta = FirstOrderLowpass::floatPoleWord(d200);
    for (int k = 0; k < MaxGroups; ++k) {
        int *block = m_blocks[k];
        const float d = FirstOrderLowpass::bilinearFactor(double(m_correlationFrequency[k]) * M_PI
                                                          / fs);
        block[4] = FirstOrderLowpass::floatGainWord(d);
        block[5] = FirstOrderLowpass::floatPoleWord(d);
        block[6] = alpha;
        block[7] = beta;
        std::printf("Alpha   = %06x\n", block[6]);
        std::printf("Beta    = %06x\n", block[7]);
    }
}

void McDsp::writeConfig()
{
    FunctionTrace trace("dsp/mcdsp.cpp", "McDsp::writeConfig");
    writeData(0, m_blocks[0], BlockWords);
    writeData(1, m_blocks[1], BlockWords);
}

void McDsp::onSamplerateChange()
{
    recalcSamplerateConfig();
    writeConfig();
}
