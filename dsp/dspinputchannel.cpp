#include "dsp/dspinputchannel.h"

#include "config/globalconfig.h"
#include "dsp/dsp.h"
#include "dsp/dspcontroller.h"
#include "dsp/dspfpga.h"
#include "hardware/mainboard.h"

namespace {

// Sources 192 to 199 carry what the program itself sends through the
// audio-sample ring: the demo waves and the loop-back test.
const int sampleRingSource = 192;

} // namespace

DspInputChannel::DspInputChannel(Dsp *processor, int source, int channel, int demoChannel)
    : m_processor(processor)
    , m_source(source)
    , m_channel(channel)
    , m_demoChannel(demoChannel)
{
    dspControllerInstance().addDspInputChannel(this);
}

DspInputChannel::~DspInputChannel() = default;

void DspInputChannel::route()
{
    DspFpga *fpga = DspFpga::instance();
    if (!m_processor || !fpga)
        return;
    if (!isSdiMainboard() && !isAlternativeMainboard()) {
        // The channel number itself is the routing index there.
        fpga->routeOutput(m_channel, m_source);
        return;
    }
    const int output =
        Dsp::getDspRoutingRamOffset(m_processor->chip(), m_processor->core(), m_channel) + 64;
    const bool demo = globalConfig.Demo.value;
    int source = m_source;
    if (globalConfig.AudioLoopbackTest.value)
        source = sampleRingSource + (m_demoChannel & (demo ? 7 : 1));
    else if (demo)
        source = sampleRingSource + (m_demoChannel & 7);
    fpga->routeOutput(output, source);
}
