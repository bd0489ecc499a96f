/*
 * Builds a fixed graph of twenty blocks and runs it one frame at a time for a host, through the
 * stream block. blockIdentities, the Member enum and the constructor's members array share one
 * index order, so the connections table can name blocks by Member and the constructor can find
 * them by index. For each frame, processFrames puts the host's inputs into the stream's feed
 * buffer and copies its capture buffer to the host's outputs. ProcessFrame then runs every block
 * once, and afterFrame ticks the glider manager and may drain the manager's command queue.
 */
#include "loudnessengine/algorithm/algormswinanddescriptors60hz.h"

#include "loudnessengine/algorithm/loudnessblocknames.h"
#include "loudnessengine/framework/afalgorithmmanager.h"

namespace {

// Every member gets the same settings apart from its channel counts: no registry context, one
// frame per call and the algorithm's shared glider manager.
BlockConfig configFor(int inputs, int outputs, GliderManager *gliders)
{
    BlockConfig config;
    config.nInputs = inputs;
    config.nOutputs = outputs;
    config.registryContext = 0;
    config.framesPerCall = 1;
    config.gliderManager = gliders;
    return config;
}

// The identifier, instance name and class base name given to each member in the constructor; rows
// must stay in Member order.
struct BlockIdentity
{
    int id;
    const char *name;
    const char *baseName;
};

// Member order; base names are shared per class (both percentile classes
// share one), the stream's equals its instance name.
const BlockIdentity blockIdentities[] = {
    { 15, LoudnessBlockNames::InputLevels, "LogConversion" },
    { 17, LoudnessBlockNames::SlidingWindow, "RmsWindow" },
    { 18, LoudnessBlockNames::MaxWindow, "RmsWindow" },
    { 19, LoudnessBlockNames::MaxHold, "ScopeStatistic" },
    { 1, LoudnessBlockNames::MomentaryRelay, "Utility" },
    { 3, LoudnessBlockNames::MomentaryCentreDelay, "Delay" },
    { 4, LoudnessBlockNames::MomentaryEndDelay, "Delay" },
    { 5, LoudnessBlockNames::MomentaryGateNow, "Decibel" },
    { 6, LoudnessBlockNames::MomentaryGateEnd, "Decibel" },
    { 7, LoudnessBlockNames::MomentaryGateAnd, "Operator" },
    { 2, LoudnessBlockNames::IntegratedHistogram, "Percentile" },
    { 8, LoudnessBlockNames::ShortTermRelay, "Utility" },
    { 10, LoudnessBlockNames::ShortTermCentreDelay, "Delay" },
    { 11, LoudnessBlockNames::ShortTermEndDelay, "Delay" },
    { 12, LoudnessBlockNames::ShortTermGateNow, "Decibel" },
    { 13, LoudnessBlockNames::ShortTermGateEnd, "Decibel" },
    { 14, LoudnessBlockNames::ShortTermGateAnd, "Operator" },
    { 9, LoudnessBlockNames::RangeHistogram, "Percentile" },
    { 16, LoudnessBlockNames::DescriptorLevels, "LogConversion" },
    { 20, LoudnessBlockNames::Stream, LoudnessBlockNames::Stream },
};

// One audio link: channel sourceChannel of the source block feeds channel destinationChannel of
// the destination block, with channels counted from 1.
struct Connection
{
    int destination; // member index
    int destinationChannel;
    int source; // member index
    int sourceChannel;
};

// Indexes blockIdentities and the constructor's members array, so all three must list the blocks
// in the same order; MemberCount (20) sizes that array.
enum Member {
    InputLevels, SlidingWindow, MaxWindow, MaxHold, MomentaryRelay, MomentaryCentreDelay, MomentaryEndDelay,
    MomentaryGateNow, MomentaryGateEnd, MomentaryGateAnd, IntegratedHistogram, ShortTermRelay,
    ShortTermCentreDelay, ShortTermEndDelay, ShortTermGateNow, ShortTermGateEnd, ShortTermGateAnd,
    RangeHistogram, DescriptorLevels, Stream, MemberCount
};

// Stream outputs 1 and 2, which carry the host's two inputs, feed InputLevels, and its two
// channels start the momentary and short-term chains. In each chain a relay feeds a centre delay,
// an end delay and a gate; a second gate reads the end delay, and an operator combines the two
// gates. The histogram takes the centre-delayed value on channel 1 and the combined gate on
// channel 2. Stream inputs 1 to 9 collect the results for the host.
const Connection connections[] = {
    { InputLevels, 1, Stream, 1 },
    { InputLevels, 2, Stream, 2 },
    { SlidingWindow, 1, Stream, 1 },
    { MaxWindow, 1, Stream, 1 },
    { MaxHold, 1, MaxWindow, 1 },
    { MomentaryRelay, 1, InputLevels, 1 },
    { MomentaryCentreDelay, 1, MomentaryRelay, 1 },
    { MomentaryEndDelay, 1, MomentaryRelay, 1 },
    { MomentaryGateNow, 1, MomentaryRelay, 1 },
    { MomentaryGateEnd, 1, MomentaryEndDelay, 1 },
    { MomentaryGateAnd, 1, MomentaryGateNow, 1 },
    { MomentaryGateAnd, 2, MomentaryGateEnd, 1 },
    { IntegratedHistogram, 1, MomentaryCentreDelay, 1 },
    { IntegratedHistogram, 2, MomentaryGateAnd, 1 },
    { ShortTermRelay, 1, InputLevels, 2 },
    { ShortTermCentreDelay, 1, ShortTermRelay, 1 },
    { ShortTermEndDelay, 1, ShortTermRelay, 1 },
    { ShortTermGateNow, 1, ShortTermRelay, 1 },
    { ShortTermGateEnd, 1, ShortTermEndDelay, 1 },
    { ShortTermGateAnd, 1, ShortTermGateNow, 1 },
    { ShortTermGateAnd, 2, ShortTermGateEnd, 1 },
    { RangeHistogram, 1, ShortTermCentreDelay, 1 },
    { RangeHistogram, 2, ShortTermGateAnd, 1 },
    { DescriptorLevels, 1, SlidingWindow, 1 },
    { DescriptorLevels, 2, MaxHold, 1 },
    { Stream, 1, IntegratedHistogram, 1 },
    { Stream, 2, IntegratedHistogram, 2 },
    { Stream, 3, RangeHistogram, 1 },
    { Stream, 4, RangeHistogram, 2 },
    { Stream, 5, RangeHistogram, 3 },
    { Stream, 6, InputLevels, 1 },
    { Stream, 7, InputLevels, 2 },
    { Stream, 8, DescriptorLevels, 1 },
    { Stream, 9, DescriptorLevels, 2 },
};

} // namespace

Algo_RmsWinAndDescriptors_60Hz::Algo_RmsWinAndDescriptors_60Hz()
    : m_inputLevels(configFor(2, 2, &m_gliderManager)),
      m_slidingWindow(configFor(1, 1, &m_gliderManager)),
      m_maxWindow(configFor(1, 1, &m_gliderManager)),
      m_maxHold(configFor(1, 1, &m_gliderManager)),
      m_momentaryRelay(configFor(1, 1, &m_gliderManager)),
      m_momentaryCentreDelay(configFor(1, 1, &m_gliderManager)),
      m_momentaryEndDelay(configFor(1, 1, &m_gliderManager)),
      m_momentaryGateNow(configFor(1, 1, &m_gliderManager)),
      m_momentaryGateEnd(configFor(1, 1, &m_gliderManager)),
      m_momentaryGateAnd(configFor(2, 1, &m_gliderManager)),
      m_integratedHistogram(configFor(2, 2, &m_gliderManager)),
      m_shortTermRelay(configFor(1, 1, &m_gliderManager)),
      m_shortTermCentreDelay(configFor(1, 1, &m_gliderManager)),
      m_shortTermEndDelay(configFor(1, 1, &m_gliderManager)),
      m_shortTermGateNow(configFor(1, 1, &m_gliderManager)),
      m_shortTermGateEnd(configFor(1, 1, &m_gliderManager)),
      m_shortTermGateAnd(configFor(2, 1, &m_gliderManager)),
      m_rangeHistogram(configFor(2, 3, &m_gliderManager)),
      m_descriptorLevels(configFor(2, 2, &m_gliderManager)),
      m_stream(configFor(10, 2, &m_gliderManager))
{
    // Listed in Member order, so members[i] pairs with blockIdentities[i] and with the indices
    // used in connections.
    AlgoBase *const members[MemberCount] = {
        &m_inputLevels, &m_slidingWindow, &m_maxWindow, &m_maxHold, &m_momentaryRelay,
        &m_momentaryCentreDelay, &m_momentaryEndDelay, &m_momentaryGateNow, &m_momentaryGateEnd,
        &m_momentaryGateAnd, &m_integratedHistogram, &m_shortTermRelay, &m_shortTermCentreDelay,
        &m_shortTermEndDelay, &m_shortTermGateNow, &m_shortTermGateEnd, &m_shortTermGateAnd,
        &m_rangeHistogram, &m_descriptorLevels, &m_stream,
    };
    m_glideWhileStreaming = true;
    // Reset repeats these three settings, so a reset algorithm starts from the same slot, glider
    // intervals and drain counter as a new one.
    m_frameSlot = -1;
    m_gliderManager.SetIntervals(8, 1000);
    m_drainCounter = 0;
    for (int i = 0; i < MemberCount; ++i) {
        members[i]->SetId(blockIdentities[i].id);
        members[i]->SetNames(blockIdentities[i].name, blockIdentities[i].baseName);
        RegisterBlock(members[i]);
    }
    // All rates are set in one pass before any block applies its defaults in the next.
    for (AlgoBase *block : members)
        block->SetExecutionRate(1.0);
    for (AlgoBase *block : members)
        block->ApplyDefaults();
    // The registered execution order follows the table rows, the same order in which ProcessFrame
    // calls the blocks.
    for (const BlockIdentity &identity : blockIdentities)
        m_executionSequence.push_back(identity.id);
    // Gives one frame slot in the feed and capture buffers, which is the only slot processFrames
    // uses.
    m_stream.SetDataParm(AFMemoryStream_10in_2out::StreamLength, 1.0);
    for (const Connection &c : connections)
        members[c.destination]->ConnectAudio(members[c.source], { c.sourceChannel }, { c.destinationChannel });
}

Algo_RmsWinAndDescriptors_60Hz::~Algo_RmsWinAndDescriptors_60Hz() = default;

void Algo_RmsWinAndDescriptors_60Hz::Reset()
{
    m_frameSlot = -1;
    m_gliderManager.SetIntervals(8, 1000);
    m_drainCounter = 0;
}

// The host's inputs leave the graph on the stream's outputs, so the counts swap: 2 inputs and 10
// outputs.
int Algo_RmsWinAndDescriptors_60Hz::GetNumInputs() const
{
    return m_stream.GetNumOutputs();
}

int Algo_RmsWinAndDescriptors_60Hz::GetNumOutputs() const
{
    return m_stream.GetNumInputs();
}

void Algo_RmsWinAndDescriptors_60Hz::ProcessFrames(const float *const *inputs, float *const *outputs, int count)
{
    processFrames(inputs, outputs, count);
}

void Algo_RmsWinAndDescriptors_60Hz::ProcessFrames(const double *const *inputs, double *const *outputs, int count)
{
    processFrames(inputs, outputs, count);
}

template<typename T>
void Algo_RmsWinAndDescriptors_60Hz::processFrames(const T *const *inputs, T *const *outputs, int count)
{
    const int inputCount = m_stream.GetNumOutputs();
    const int outputCount = m_stream.GetNumInputs();
    for (int i = 0; i < count; ++i) {
        // m_frameSlot is -1 at the top of every iteration, so slot is 0 and both buffer offsets
        // are 0 (for example 0 * 2 in the feed).
        const int slot = m_frameSlot + 1;
        double *feed = m_stream.feedBuffer() + static_cast<size_t>(slot) * inputCount;
        for (int k = 0; k < inputCount; ++k)
            feed[k] = static_cast<double>(inputs[k][i]);
        // The host reads the capture before this frame's blocks run, so it gets what the stream
        // captured on an earlier frame, or the start values after a reset.
        const double *capture = m_stream.captureBuffer() + static_cast<size_t>(slot) * outputCount;
        for (int k = 0; k < outputCount; ++k)
            outputs[k][i] = static_cast<T>(capture[k]);
        // One slot per buffer: the slot goes back to "between frames".
        m_frameSlot = -1;
        ProcessFrame();
        afterFrame();
    }
}

// Each countdown drops by one per frame. When it reaches zero or below, its interval is added
// back, keeping any overshoot, so with an interval of 8 the action runs on every eighth frame.
void Algo_RmsWinAndDescriptors_60Hz::afterFrame()
{
    if (--m_gliderManager.tickCountdown <= 0) {
        m_gliderManager.tickCountdown += m_gliderManager.tickInterval;
        m_gliderManager.Tick(0);
    }
    if (--m_gliderManager.checkCountdown <= 0) {
        m_gliderManager.checkCountdown += m_gliderManager.checkInterval;
        m_gliderManager.DeactivateReached();
    }
    // While draining is on, the queue is processed when the counter is 0. The counter then jumps
    // to -128 and climbs by one per frame, so drains happen on the first frame after a reset and
    // on every 128th frame after that.
    if (m_drainQueue) {
        if (m_drainCounter == 0) {
            m_drainCounter = -128;
            m_manager->ProcessCommandQueue();
        }
        ++m_drainCounter;
    }
}

// Each block runs after the blocks whose outputs it reads, except those reading the stream. The
// stream runs last, so its readers see the values it wrote on the previous frame.
void Algo_RmsWinAndDescriptors_60Hz::ProcessFrame()
{
    m_inputLevels.processFrame();
    m_slidingWindow.processFrame();
    m_maxWindow.processFrame();
    m_maxHold.processFrame();
    m_momentaryRelay.processFrame();
    m_momentaryCentreDelay.processFrame();
    m_momentaryEndDelay.processFrame();
    m_momentaryGateNow.processFrame();
    m_momentaryGateEnd.processFrame();
    m_momentaryGateAnd.processFrame();
    m_integratedHistogram.processFrame();
    m_shortTermRelay.processFrame();
    m_shortTermCentreDelay.processFrame();
    m_shortTermEndDelay.processFrame();
    m_shortTermGateNow.processFrame();
    m_shortTermGateEnd.processFrame();
    m_shortTermGateAnd.processFrame();
    m_rangeHistogram.processFrame();
    m_descriptorLevels.processFrame();
    m_stream.processFrame();
}
