#ifndef TESTS_CONFIG_CHANNELMODE_TESTCHANNELGROUP_H
#define TESTS_CONFIG_CHANNELMODE_TESTCHANNELGROUP_H

#include "config/channelmode/channelgroup.h"

#include <QStringList>

// A group of channels as the modes see it: a count and user labels.
class TestChannelGroup : public ChannelGroup
{
public:
    explicit TestChannelGroup(int count, QStringList labels = {}) : m_count(count), m_labels(labels) {}

    int getChannelCount() const override { return m_count; }
    QString getUserChannelLabel(int channel) const override { return m_labels.value(channel); }

private:
    int m_count;
    QStringList m_labels;
};

#endif // TESTS_CONFIG_CHANNELMODE_TESTCHANNELGROUP_H
