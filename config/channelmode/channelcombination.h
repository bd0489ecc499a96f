#ifndef CONFIG_CHANNELMODE_CHANNELCOMBINATION_H
#define CONFIG_CHANNELMODE_CHANNELCOMBINATION_H

#include <QString>

#include <cstdint>
#include <vector>

class ChannelGroup;
class ChannelMode;

// A labelled selection of the channels of one channel mode, offered as the
// input choice of the vectorscope and the spectrum analyser. A plain value:
// copies share the mode, which lives as long as the program.
class ChannelCombination
{
public:
    // No channels yet. An empty label means the shown label is built from the
    // group's user channel labels.
    ChannelCombination(const ChannelMode *mode, const QString &label);
    ChannelCombination(const ChannelCombination &other);
    ChannelCombination &operator=(const ChannelCombination &other);
    ~ChannelCombination();

    // Appends the mode's index of the logical channel label; a label the mode
    // lacks warns (the mode's warning) and appends channel 0.
    void addChannel(const char *logicalLabel);

    // Bit i set for every listed index i below 32.
    uint32_t getBitmask() const;
    // The fixed label, or else the group's user labels of the listed channels
    // in order, a "+" put before each one that follows some text.
    QString getLabel(const ChannelGroup *group) const;

    // The logical channel indexes in the order they were added.
    const std::vector<int> &getChannelIndices() const;
    const ChannelMode *getChannelMode() const;

private:
    std::vector<int> m_channelIndices;
    const ChannelMode *m_mode;
    QString m_label;
};

#endif // CONFIG_CHANNELMODE_CHANNELCOMBINATION_H
