#ifndef MENUBASE_CHANNELCOMBINATIONCHOICES_H
#define MENUBASE_CHANNELCOMBINATIONCHOICES_H

#include <QString>

#include <vector>

// The channel combinations a channel field offers for one audio group, as
// the field sees them: how many there are and the label each shows for that
// group (its fixed label, else the group's own names of its channels). The
// group and its combinations live in layers above the toolkit; the page's
// builder wraps them in ChannelCombinationsFor, so the toolkit names
// neither class.
class ChannelCombinationChoices
{
public:
    virtual ~ChannelCombinationChoices() = default;
    virtual int getCount() const = 0;
    // The empty text for an index outside the list.
    virtual QString getLabel(int index) const = 0;
};

// A copy of an audio group's combinations, labelled for that group: each
// combination answers getLabel(group).
template <class AudioGroupT, class CombinationT>
class ChannelCombinationsFor : public ChannelCombinationChoices
{
public:
    ChannelCombinationsFor(AudioGroupT *audioGroup, const std::vector<CombinationT> &combinations)
        : m_audioGroup(audioGroup), m_combinations(combinations)
    {
    }

    int getCount() const override { return int(m_combinations.size()); }
    QString getLabel(int index) const override
    {
        if (index < 0 || index >= getCount())
            return QString();
        return m_combinations[size_t(index)].getLabel(m_audioGroup);
    }

    AudioGroupT *m_audioGroup;
    std::vector<CombinationT> m_combinations;
};

#endif
