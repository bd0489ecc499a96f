/*
 * Answers channel count and user labels of the held audio group through the installed group
 * queries: zero channels and empty labels without queries or group.
 */
#include "instrument/groupchannels.h"

#include "instrument/instrumentgroupqueries.h"

int GroupChannels::getChannelCount() const
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    return queries && m_group ? queries->getChannelCount(m_group) : 0;
}

QString GroupChannels::getUserChannelLabel(int channel) const
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    return queries && m_group ? queries->getUserChannelLabel(m_group, channel) : QString();
}
