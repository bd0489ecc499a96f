/*
 * Drives the vectorscope core. setupVsc links up to two instruments and routes the group's
 * channels onto the core's 16 inputs. writeConfig builds the control and downmix blocks from the
 * linked instruments, the radius and the sample rate, then sends both. It runs again on every
 * sample-rate change. update copies the points that have arrived from the receive ring into the
 * back buffer and swaps it with the front one that the view reads.
 */
#include "dsp/vscdsp.h"

#include "dsp/dspaudiogroup.h"
#include "dsp/dspfpga.h"
#include "dsp/dspinputchannel.h"
#include "dsp/dspvectorscopeinstrument.h"
#include "dsp/dspwordconversion.h"
#include "dsp/firstorderlowpass.h"
#include "hardware/sscring.h"
#include "platform/boardinterface/dspwords.h"
#include "utility/functiontrace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

DspCommand vscCommands[] = {
    {0, "VscKeepalive", DspWords::VscKeepalive, 4},
    {0, "VscProfileDsp", DspWords::VscProfile, 6},
};

// One row for each entry of vscCommands.
const int vscRows = 2;
// The processor inputs the downmix block has a pair of words for.
const int downmixInputs = VscDsp::DownmixWords / 2;
// The processor inputs a core has.
const int coreInputs = 16;
// The channel-mode type treated as 5.0.
const int fiveZeroModeType = 4;
const int unityWeight = 0x400000;

// Processor input of a group channel: a 5.0 group skips input 3, the LFE
// position of 5.1, so that its surround channels sit where 5.1 has them.
int fiveZeroInput(const DspAudioGroup *group, int input)
{
    // In a 5.0 group, input 3 becomes 4 and input 2 stays 2. With no group the input is unchanged.
    return group && group->channelModeType() == fiveZeroModeType && input > 2 ? input + 1 : input;
}

} // namespace

VscDsp::VscDsp(int chip, int core)
    : VscDsp("VECSCOPE.PBL", chip, core)
{
}

// The () zero-fills both halves. The back buffer is the first half and the front buffer the
// second, so the front reads as zeros until the first update.
VscDsp::VscDsp(const char *imageName, int chip, int core)
    : Dsp(imageName, chip, core, vscCommands, vscRows)
    , m_buffers(new uint32_t[2 * BufferWords]())
    , m_back(m_buffers.get())
    , m_front(m_buffers.get() + BufferWords)
{
}

VscDsp::~VscDsp() = default;

const char *VscDsp::getClassName() const
{
    return "VscDsp";
}

void VscDsp::setupRouting() {}

void VscDsp::initTasklist()
{
    beginTaskList();
    addTask(0, 0);
    addTask(1, 0);
    endTaskList();
}

void VscDsp::linkInstrument(DspVectorscopeInstrument *instrument)
{
    // A third instrument is stored in neither slot but is still pointed at this processor.
    if (!m_first)
        m_first = instrument;
    else if (!m_second)
        m_second = instrument;
    instrument->setVscDsp(this);
}

// Refuses the whole group when its last channel would pass the core's
// inputs: no channel of it is routed.
bool VscDsp::routeGroup(DspVectorscopeInstrument *instrument)
{
    DspAudioGroup *group = instrument->dspAudioGroup();
    if (!group || group->channelCount() <= 0)
        return false;
    const int channels = group->channelCount();
    // The last input is tested before anything is routed. Starting at input 12, four channels end
    // at 15 and fit, while five end at 16 and are refused. For a 5.0 group the skip applies to the
    // absolute input, so five channels from input 0 end at 5.
    const int last = fiveZeroInput(group, nextInputChannel() + channels - 1);
    if (last >= coreInputs) {
        std::printf("warning: VscDsp::setupVsc: not enough channels: %i\n", last + 1);
        return false;
    }
    for (int i = 0; i < channels; ++i) {
        const int input = fiveZeroInput(group, nextInputChannel());
        new DspInputChannel(this, group->calculateAudioInputRouting(i), input, i);
        takeInputChannel();
    }
    return true;
}

bool VscDsp::setupVsc(DspVectorscopeInstrument *instrument)
{
    FunctionTrace trace("dsp/vscdsp.cpp", "VscDsp::setupVsc");
    if (!instrument)
        return false;
    // Linking comes before routing, so an instrument whose group is refused stays linked.
    linkInstrument(instrument);
    return routeGroup(instrument);
}

bool VscDsp::drawsTwoTraces() const
{
    return m_second || (m_first && m_first->channelMode() == 1);
}

void VscDsp::updateVscControl1()
{
    const float fs = float(dspSamplerate());
    // With no sample rate the control block keeps its previous words.
    if (fs == 0.0f)
        return;
    // A 0.5 Hz low-pass.
    const float d = FirstOrderLowpass::bilinearFactor((M_PI / 2.0) / double(fs));
    m_control[1] = 0;
    m_control[2] = 256;
    m_control[3] = FirstOrderLowpass::gainWord(d);
    m_control[4] = FirstOrderLowpass::poleWord(d);

    // Mode is 7 as a base, with 0x8 added for two traces and 0x100 when the first instrument's agc
    // is 1.
    int mode = 7;
    if (drawsTwoTraces())
        mode |= 0x8;
    if (m_first && m_first->agc() == 1)
        mode |= 0x100;
    m_control[0] = mode;

    // The radius is divided by 2048. A radius of 1024 gives 0.5, then 0.475·16777215, or about
    // 7969177. Word 6 is then about 498073, and word 5 loses that amount when two traces are
    // drawn.
    const float radius = float(m_radius * 0.00048828125);
    const int level = truncateToWord(float(double(radius) * 0.95) * 16777215.0f);
    m_control[6] = level >> 4;
    m_control[5] = drawsTwoTraces() ? level - (level >> 4) : level;
}

void VscDsp::setupVscDownmix()
{
    // Clearing first means no first instrument, a selection that is not exactly two channels, or a
    // channel out of range each leave an all-zero block.
    std::fill(std::begin(m_downmix), std::end(m_downmix), 0);
    if (!m_first)
        return;
    const std::vector<int> channels = m_first->selectedChannels();
    if (channels.size() != 2)
        return;
    const DspAudioGroup *group = m_first->dspAudioGroup();
    const int left = fiveZeroInput(group, channels[0]);
    const int right = fiveZeroInput(group, channels[1]);
    // Both inputs are checked before either is written, so a bad right channel leaves no
    // half-written pair.
    for (int input : {left, right}) {
        if (input < 0 || input >= downmixInputs) {
            std::printf("warning: VscDsp::setupVscDownmix: wrong channel: %i\n", input);
            return;
        }
    }
    // Left uses the even word and right the odd word of its input's pair. Channels {0, 1} set
    // words 0 and 3.
    m_downmix[2 * left] = unityWeight;
    m_downmix[2 * right + 1] = unityWeight;
}

void VscDsp::writeConfig()
{
    FunctionTrace trace("dsp/vscdsp.cpp", "VscDsp::writeConfig");
    // Both blocks are rebuilt before either is sent, so the control words see the current
    // instruments and sample rate.
    setupVscDownmix();
    updateVscControl1();
    writeData(ControlCommand, m_control, ControlWords);
    writeData(DownmixCommand, m_downmix, DownmixWords);
}

void VscDsp::onSamplerateChange()
{
    // The low-pass words depend on the sample rate, so both blocks are sent again.
    writeConfig();
}

void VscDsp::update()
{
    // The clamp is at most MaxCopyWords, which is less than BufferWords, so a copy always fits one
    // half. A negative count becomes 0.
    const int words = std::clamp(sscGetRxAvailable(), 0, int(MaxCopyWords));
    const int position = sscGetRxReadPos();
    sscCopyRx(position, words, m_back);
    sscReleaseRx(words);
    m_count = words;
    // After the swap, the front buffer holds the copy just made and count() gives its length.
    std::swap(m_back, m_front);
}
