/*
 * Builds a channel combination from logical labels resolved through its mode, and turns the
 * resulting list of indexes into a bitmask or into a shown label.
 */
#include "config/channelmode/channelcombination.h"

#include "config/channelmode/channelgroup.h"
#include "config/channelmode/channelmode.h"

ChannelCombination::ChannelCombination(const ChannelMode *mode, const QString &label)
    : m_mode(mode), m_label(label)
{
}

ChannelCombination::ChannelCombination(const ChannelCombination &other) = default;

ChannelCombination &ChannelCombination::operator=(const ChannelCombination &other) = default;

ChannelCombination::~ChannelCombination() = default;

void ChannelCombination::addChannel(const char *logicalLabel)
{
    // Without a mode every label appends channel 0, just as a label the mode lacks does.
    m_channelIndices.push_back(m_mode ? m_mode->getLogicalChannelIndex(QString::fromLatin1(logicalLabel)) : 0);
}

uint32_t ChannelCombination::getBitmask() const
{
    uint32_t mask = 0;
    for (int index : m_channelIndices) {
        // Indexes outside 0 to 31 are skipped, since shifting a 32-bit one by them would be
        // undefined; e.g. indexes {0, 3} give 0b1001 = 9.
        if (index >= 0 && index < 32)
            mask |= uint32_t(1) << index;
    }
    return mask;
}

QString ChannelCombination::getLabel(const ChannelGroup *group) const
{
    if (!m_label.isEmpty() || !group)
        return m_label;
    QString text;
    for (int index : m_channelIndices) {
        const QString userLabel = group->getUserChannelLabel(index);
        if (!text.isEmpty())
            text += QLatin1Char('+');
        text += userLabel;
    }
    return text;
}

const std::vector<int> &ChannelCombination::getChannelIndices() const
{
    return m_channelIndices;
}

const ChannelMode *ChannelCombination::getChannelMode() const
{
    return m_mode;
}
