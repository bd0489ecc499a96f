/*
 * Maps a domain's channel numbers onto its boards by walking m_boards in order, each board
 * contributing the digital or analog counts and offsets that isDigital() selects. The same walk
 * gives FPGA sources and destinations, channel totals and, on the SDI mainboard, receiver-status
 * indexes, from which phase and channel-status indexes are derived. Output channels are created by
 * initOutputChannels(), owned by the domain and re-pointed by the routing setters.
 */
#include "hardware/board/domain.h"

#include "datamodel/configxmlnode.h"
#include "hardware/board/board.h"
#include "hardware/board/cyclonestatus.h"
#include "hardware/board/domainchannel.h"
#include "hardware/mainboard.h"

#include <cstdio>

namespace {

const int NoFpgaInput = 255;
const int SlotChannels = 8;

} // namespace

Domain::Domain(const std::vector<Board *> &boards)
    : m_boards(boards)
{
}

Domain::~Domain()
{
    for (DomainChannel *channel : m_outputChannels)
        delete channel;
}

int Domain::inputCount(const Board *board) const
{
    return isDigital() ? board->getDigitalInputCount() : board->getAnalogInputCount();
}

int Domain::outputCount(const Board *board) const
{
    return isDigital() ? board->getDigitalOutputCount() : board->getAnalogOutputCount();
}

int Domain::inputOffset(const Board *board) const
{
    return isDigital() ? board->getDigitalInputOffset() : board->getAnalogInputOffset();
}

int Domain::outputOffset(const Board *board) const
{
    return isDigital() ? board->getDigitalOutputOffset() : board->getAnalogOutputOffset();
}

int Domain::getFpgaInput(int i) const
{
    int r = i;
    // Channel i lands in the first board whose count exceeds what is left of i: boards with 8 and
    // 4 inputs at offsets 0 and 32 give i = 10 → 2 + 32 = 34; past the last board it is 255.
    for (const Board *board : m_boards) {
        const int n = inputCount(board);
        if (r < n)
            return r + inputOffset(board);
        r -= n;
    }
    return NoFpgaInput;
}

int Domain::getFpgaOutput(int i) const
{
    int r = i;
    for (const Board *board : m_boards) {
        const int n = outputCount(board);
        if (r < n)
            return r + outputOffset(board);
        r -= n;
    }
    return -1;
}

int Domain::getPhaseIndex(int i) const
{
    // Two status channels share one phase index: hardware status 5 gives phase 2.
    return getHwStatusIndex(i) / 2;
}

int Domain::getStatusIndex(int i) const
{
    // Each channel owns a 32-byte block of status bytes: hardware status 3 starts at 96.
    return getHwStatusIndex(i) * CycloneStatus::StatusBlockSize;
}

int Domain::getHwStatusIndex(int i) const
{
    // Off the SDI mainboard the channel number is the index itself. On it only digital inputs
    // count, 8 per slot: a first board in slot 2 maps i = 1 to 17, and an analog domain always
    // gets -1.
    if (!isSdiMainboard())
        return i;
    int r = i;
    for (const Board *board : m_boards) {
        const int n = isDigital() ? board->getDigitalInputCount() : 0;
        if (r < n)
            return r + board->getSlot() * SlotChannels;
        r -= n;
    }
    return -1;
}

int Domain::getInputChannelCount() const
{
    int count = 0;
    for (const Board *board : m_boards)
        count += inputCount(board);
    return count;
}

int Domain::getOutputChannelCount() const
{
    int count = 0;
    for (const Board *board : m_boards)
        count += outputCount(board);
    return count;
}

void Domain::initOutputChannels()
{
    const int inputs = getInputChannelCount();
    const int outputs = getOutputChannelCount();
    // Each output starts fed from this domain's own input j % inputs, e.g. 4 inputs and 6 outputs
    // give 0, 1, 2, 3, 0, 1; with no inputs the source index is -1.
    for (int j = 0; j < outputs; ++j)
        m_outputChannels.push_back(new DomainChannel(this, inputs > 0 ? j % inputs : -1));
}

DomainChannel *Domain::getOutputChannel(int i, Domain *sourceDomain)
{
    if (i < 0 || i >= int(m_outputChannels.size()))
        return nullptr;
    DomainChannel *channel = m_outputChannels[i];
    if (sourceDomain) {
        channel->sourceDomain = sourceDomain;
        channel->sourceIndex = 0;
    }
    return channel;
}

Domain *Domain::getOutputSourceDomain(int i) const
{
    if (i < 0 || i >= int(m_outputChannels.size()))
        return nullptr;
    return m_outputChannels[i]->sourceDomain;
}

int Domain::getOutputSourceIndex(int i) const
{
    if (i < 0 || i >= int(m_outputChannels.size()))
        return 0;
    return m_outputChannels[i]->sourceIndex;
}

// An index of -1 passes and clears the source.
void Domain::setInputDomainIndex(int channel, int index)
{
    if (channel < 0 || channel >= int(m_outputChannels.size()))
        return;
    DomainChannel *target = m_outputChannels[channel];
    // Indexes at or above the source domain's input count are rejected and leave the channel as it
    // was.
    if (index >= target->sourceDomain->getInputChannelCount())
        return;
    std::printf("setInputDomainIndex: channel: %i, domainIndex: %i\n", channel, index);
    target->sourceIndex = index;
}

QStringList Domain::channelNames(int count, QString (Domain::*name)(int) const) const
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << (this->*name)(i);
    return names;
}

QStringList Domain::getInputChannelNames() const
{
    return channelNames(getInputChannelCount(), &Domain::getChannelName);
}

QStringList Domain::getOutputChannelNames() const
{
    return channelNames(getOutputChannelCount(), &Domain::getChannelName);
}

QStringList Domain::getInputChannelLongNames() const
{
    return channelNames(getInputChannelCount(), &Domain::getLongChannelName);
}

QStringList Domain::getOutputChannelLongNames() const
{
    return channelNames(getOutputChannelCount(), &Domain::getLongChannelName);
}

void Domain::saveChannelCounts(ConfigXmlNode *node) const
{
    node->addInt(QStringLiteral("InputChannelCount"), getInputChannelCount());
    node->addInt(QStringLiteral("OutputChannelCount"), getOutputChannelCount());
}

bool Domain::isCompatible(const ConfigXmlNode *node) const
{
    // Compatible when this domain has at least the saved input and output counts; a missing count
    // reads 0 and never blocks.
    if (getInputChannelCount() < node->getInt(QStringLiteral("InputChannelCount"), 0))
        return false;
    return getOutputChannelCount() >= node->getInt(QStringLiteral("OutputChannelCount"), 0);
}
