/*
 * Maps an audio or non-audio group to its instrument group through the installed group queries,
 * giving null without queries or group; const is dropped only to match the queries' parameter.
 */
#include "instrument/groupbase.h"

#include "instrument/instrumentgroupqueries.h"

InstrumentGroup *instrumentGroupOf(const AudioGroup *group)
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    return queries && group ? queries->asInstrumentGroup(const_cast<AudioGroup *>(group))
                            : nullptr;
}

InstrumentGroup *instrumentGroupOf(const NonAudioGroup *group)
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    return queries && group ? queries->asInstrumentGroup(const_cast<NonAudioGroup *>(group))
                            : nullptr;
}
