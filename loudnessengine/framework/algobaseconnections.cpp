// Audio connections and ports of AlgoBase.
#include "loudnessengine/framework/algobase.h"

#include "loudnessengine/framework/aferrortext.h"

// Both lists must have the same length, and an empty pair passes; a violation throws AFErrorText
// at the first bad entry.
void AlgoBase::checkChannelLists(const AlgoBase *source, const ChannelList &sourceChannels,
                                 const ChannelList &destinationChannels) const
{
    if (sourceChannels.size() != destinationChannels.size())
        throw AFErrorText("nSourceChans must be equal to nDestinationChans.");
    for (size_t k = 0; k < sourceChannels.size(); ++k) {
        if (sourceChannels[k] < 1 || sourceChannels[k] > source->m_nOutputs)
            throw AFErrorText("Source channel out of range.");
        if (destinationChannels[k] < 1 || destinationChannels[k] > m_nInputs)
            throw AFErrorText("Destination channel out of range.");
    }
}

// Called on the destination block. Every pair is validated before any record is created, so a
// throw from the checks adds no connection. A first connection moves a Created block to Connected.
void AlgoBase::ConnectAudio(AlgoBase *source, const ChannelList &sourceChannels,
                            const ChannelList &destinationChannels)
{
    if (m_state == Created)
        m_state = Connected;
    checkChannelLists(source, sourceChannels, destinationChannels);
    for (size_t k = 0; k < sourceChannels.size(); ++k) {
        // An existing identical connection is refused, so a pair cannot be recorded twice.
        if (source->IsConnectedTo(this, sourceChannels[k], destinationChannels[k]))
            throw AFErrorText("The specified connection already exists (at least one channel).");
        if (m_inputConnections[destinationChannels[k] - 1])
            throw AFErrorText("The specified destination is already connected (at least one channel).");
        // A destination channel named twice in one call would leak the first
        // record: refuse it like an already fed channel.
        for (size_t j = 0; j < k; ++j) {
            if (destinationChannels[j] == destinationChannels[k])
                throw AFErrorText("The specified destination is already connected (at least one channel).");
        }
    }
    for (size_t k = 0; k < sourceChannels.size(); ++k) {
        const int sc = sourceChannels[k];
        const int dc = destinationChannels[k];
        AudioConnection *record = new AudioConnection;
        record->sourceBlockId = source->m_id;
        record->sourceChannel = sc;
        record->destinationBlockId = m_id;
        record->destinationChannel = dc;
        // This points at the source channel in frame 0; the per-frame addresses live in
        // m_inputPointers.
        record->source = &source->m_outputBuffer[sc - 1];
        source->m_outputConnections[sc - 1].insert(record);
        // When execution rates differ, destination frame l reads source frame floor(a), and a
        // grows by sourceRate/destRate per frame. With source rate 1, destination rate 2 and 4
        // frames, the step is 0.5, so the frames read 0,0,1,1. The 1e-9 keeps an accumulated value
        // that lands just below an integer from rounding down.
        double a = 0.0;
        for (int l = 0; l < m_frames; ++l) {
            int m = l;
            if (m_executionRate != source->m_executionRate) {
                m = static_cast<int>(a + 0.000000001);
                a += source->m_executionRate / m_executionRate;
            }
            // Frames beyond the source's buffer read its last frame.
            if (m >= source->m_frames)
                m = source->m_frames - 1;
            // The index is frame-major: frame l, channel dc of this block points at frame m,
            // channel sc of the source.
            m_inputPointers[static_cast<size_t>(l) * m_nInputs + dc - 1]
                = &source->m_outputBuffer[static_cast<size_t>(m) * source->m_nOutputs + sc - 1];
        }
        m_inputConnections[dc - 1] = record;
    }
}

// Every pair must exist before anything is removed, so a throw from the checks leaves all
// connections intact.
void AlgoBase::DisconnectAudio(AlgoBase *source, const ChannelList &sourceChannels,
                               const ChannelList &destinationChannels)
{
    checkChannelLists(source, sourceChannels, destinationChannels);
    for (size_t k = 0; k < sourceChannels.size(); ++k) {
        if (!source->IsConnectedTo(this, sourceChannels[k], destinationChannels[k]))
            throw AFErrorText("The specified connection does not exist (at least one channel).");
    }
    for (size_t k = 0; k < sourceChannels.size(); ++k) {
        const int dc = destinationChannels[k];
        AudioConnection *record = m_inputConnections[dc - 1];
        // A destination listed twice passes the existence check twice, but by its second
        // occurrence its record is already deleted.
        if (!record)
            continue;
        // Every frame of the channel is re-aimed at zeroSample, so later reads no longer touch the
        // source's buffer.
        for (int l = 0; l < m_frames; ++l)
            m_inputPointers[static_cast<size_t>(l) * m_nInputs + dc - 1] = &zeroSample;
        std::set<AudioConnection *> &set = source->m_outputConnections[record->sourceChannel - 1];
        // The record is matched by its fields rather than by pointer; the break is needed because
        // erase invalidates the iterator.
        for (auto it = set.begin(); it != set.end(); ++it) {
            const AudioConnection *r = *it;
            if (r->sourceBlockId == record->sourceBlockId && r->sourceChannel == record->sourceChannel
                && r->destinationBlockId == record->destinationBlockId
                && r->destinationChannel == record->destinationChannel) {
                set.erase(it);
                break;
            }
        }
        // The destination owns the record, so it is deleted only after the source's set stops
        // listing it.
        delete record;
        m_inputConnections[dc - 1] = nullptr;
    }
}

// Called on the source block. Out-of-range channels yield false rather than throwing, and a match
// needs the destination's record to name this block's id and channel.
bool AlgoBase::IsConnectedTo(const AlgoBase *destination, int sourceChannel, int destinationChannel) const
{
    if (sourceChannel < 1 || sourceChannel > m_nOutputs || destinationChannel < 1
        || destinationChannel > destination->m_nInputs)
        return false;
    const AudioConnection *record = destination->m_inputConnections[destinationChannel - 1];
    return record && record->sourceBlockId == m_id && record->sourceChannel == sourceChannel;
}

// Throws on an out-of-range channel and returns null for an unconnected one.
const AudioConnection *AlgoBase::GetInputConnection(int channel) const
{
    if (channel < 1 || channel > m_nInputs)
        throw AFErrorText("Channel out of range");
    return m_inputConnections[channel - 1];
}

const std::set<AudioConnection *> &AlgoBase::GetOutputConnections(int channel) const
{
    if (channel < 1 || channel > m_nOutputs)
        throw AFErrorText("Channel out of range");
    return m_outputConnections[channel - 1];
}

// All channels are checked before anything is stored; an existing port of the same name is
// replaced, and an empty list is accepted.
void AlgoBase::RegisterPort(const std::string &name, const ChannelList &channels, bool input)
{
    const int limit = input ? m_nInputs : m_nOutputs;
    for (int channel : channels) {
        if (channel < 1 || channel > limit)
            throw AFErrorText(input ? "Input port channel out of range." : "Output port channel out of range.");
    }
    m_ports.ports(input)[name] = channels;
}

void AlgoBase::GetPortChannels(const std::string &name, bool input, ChannelList &channels) const
{
    const PortRegistry::PortMap &map = m_ports.ports(input);
    auto it = map.find(name);
    if (it == map.end())
        throw AFErrorText(input ? "Input port name not found." : "Output port name not found.");
    channels = it->second;
}

void AlgoBase::ListPorts(bool input, NameList &names) const
{
    for (const auto &entry : m_ports.ports(input))
        names.push_back(entry.first);
}

// Returns the first port, in the port map's iteration order, whose list contains the channel, or
// an empty string when none does.
std::string AlgoBase::FindPortOfChannel(int channel, bool input) const
{
    for (const auto &entry : m_ports.ports(input)) {
        for (int c : entry.second) {
            if (c == channel)
                return entry.first;
        }
    }
    return std::string();
}
