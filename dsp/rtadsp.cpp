/*
 * Drives the spectrum analyser program on one core: the receive rows and their tasks, the routing
 * of an instrument's audio group into the processor's inputs, and the configuration writes.
 * setupRta must run first, because the steps of writeConfig dereference the linked instrument
 * without checking it. writeConfig sends the tables between two control writes, the second with
 * TablesWritten set. The reference word is computed before the downmix block that carries it. A
 * sample-rate change rewrites the whole configuration.
 */
#include "dsp/rtadsp.h"

#include "dsp/dspaudiogroup.h"
#include "dsp/dspfpga.h"
#include "dsp/dspinputchannel.h"
#include "dsp/dspmeterscales.h"
#include "dsp/dspoutputdata.h"
#include "dsp/dsprtainstrument.h"
#include "dsp/rtabandfilters.h"
#include "platform/boardinterface/dspwords.h"
#include "utility/functiontrace.h"

#include <cstdio>

namespace {

// The entries follow the order of the Row enum, and rtaRows is their count.
DspCommand rtaCommands[] = {
    {0, "RtaKeepalive", DspWords::RtaKeepalive, 4},
    {0, "RtaProfileDsp", DspWords::RtaProfile, 6},
    {0, "RtaRxRtaData", DspWords::RtaBands, 62},
    {0, "RtaRxData0", DspWords::RtaData, 1},
    {0, "RtaTest", DspWords::RtaTest, 4},
};

const int rtaRows = 5;

} // namespace

RtaDsp::RtaDsp(int chip, int core)
    : Dsp("RTA.PBL", chip, core, rtaCommands, rtaRows)
{
}

RtaDsp::~RtaDsp() = default;

const char *RtaDsp::getClassName() const
{
    return "RtaDsp";
}

void RtaDsp::initTasklist()
{
    beginTaskList();
    // Each of the five rows gets one task, in row order.
    for (int row = 0; row < rtaRows; ++row)
        addTask(row, 0);
    endTaskList();
}

bool RtaDsp::setupRta(DspRtaInstrument *instrument)
{
    FunctionTrace trace("dsp/rtadsp.cpp", "RtaDsp::setupRta");
    m_instrument = instrument;
    instrument->setRtaDsp(this);
    DspAudioGroup *group = instrument->dspAudioGroup();
    // A missing or empty group still leaves processor and instrument linked, but routes nothing.
    if (!group || group->channelCount() <= 0)
        return false;
    const int channels = group->channelCount();
    // All of the group's channels must fit into the Inputs (16) inputs still free, otherwise none
    // is taken.
    if (nextInputChannel() + channels > Inputs) {
        std::printf("warning: RtaDsp::setupRta: not enough channels: %i\n",
                    nextInputChannel() + channels);
        return false;
    }
    for (int i = 0; i < channels; ++i) {
        const int input = nextInputChannel();
        // Each channel routes its audio to the next free input and gets an output that reads the
        // band row at that same input number. takeInputChannel is called only after both objects
        // have used that number.
        new DspInputChannel(this, group->calculateAudioInputRouting(i), input, i);
        instrument->addOutputData(
            new DspOutputData(this, RtaRxRtaData, RtaRxRtaData, input, i, instrument));
        takeInputChannel();
    }
    return true;
}

void RtaDsp::writeControl(int control)
{
    // The control word goes out as a two-word write whose second word is 0.
    const int words[2] = {control, 0};
    writeData(ControlCommand, words, 2);
}

// Only an analyser's own processor is configured: without its instrument
// there is nothing to compute the words from.
void RtaDsp::writeConfig()
{
    FunctionTrace trace("dsp/rtadsp.cpp", "RtaDsp::writeConfig");
    if (!m_instrument)
        return;
    RtaCoefficients::Settings settings;
    settings.weightingFilter = m_instrument->weightingFilter();
    settings.highpassFilter = m_instrument->highpassFilter();
    settings.range = m_instrument->range();
    settings.filter = m_instrument->filter();
    const int control = RtaCoefficients::controlWord(settings, dspSamplerate());
    writeControl(control);
    // The reference word must be ready before setupDownMix, which places it in the last word of
    // the downmix block.
    setupRtaReferenceValue();
    loadRtaFilterCoef();
    loadRtaAverageCoef();
    setupDownMix();
    setupScale();
    writeControl(control | RtaCoefficients::TablesWritten);
}

void RtaDsp::onSamplerateChange()
{
    writeConfig();
}

void RtaDsp::setupRtaReferenceValue()
{
    m_referenceWord = RtaCoefficients::referenceWord(m_instrument->referenceLevel());
}

void RtaDsp::loadRtaFilterCoef()
{
    const RtaBandFilters::Table &table = RtaBandFilters::table(
        RtaBandFilters::family(dspSamplerate()), m_instrument->filter() == 1);
    writeData(FilterCommand, table.data(), int(table.size()));
}

// The cut-off and decay of the instrument's ballistics.
void RtaDsp::loadRtaAverageCoef()
{
    m_average = RtaCoefficients::averageBlock(m_instrument->ballistics(), dspSamplerate());
    writeAverage();
}

// Works like loadRtaAverageCoef, but with a cut-off and decay given by the caller. The result is
// kept in m_average, where averageBlock() reads it.
void RtaDsp::BerechneAvgCoef(float cutOff, float decay)
{
    m_average = RtaCoefficients::averageBlock(cutOff, decay, dspSamplerate());
    writeAverage();
}

void RtaDsp::writeAverage()
{
    writeData(AverageCommand, m_average.data(), int(m_average.size()));
}

void RtaDsp::setupDownMix()
{
    m_downmix = RtaCoefficients::downmixBlock(m_instrument->channelBitmask(), m_referenceWord);
    writeData(DownmixCommand, m_downmix.data(), int(m_downmix.size()));
}

// The analyser's scale is its resolution's; it does not use the scale-name
// list of the other programs.
void RtaDsp::setupScale()
{
    const DspMeterScale *scale = findDspMeterScale(m_instrument->getResolutionName());
    if (scale)
        writeData(ScaleCommand, scale->dspTable(), 2 * (scale->segmentCount() + 5));
}
