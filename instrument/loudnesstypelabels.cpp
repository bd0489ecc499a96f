/*
 * Looks up the group's loudness type through the group queries and returns its channel labels. A
 * missing group or queries singleton is reported as no group, a missing type as no loudnessType,
 * each with an empty list.
 */
#include "instrument/loudnesstypelabels.h"

#include "config/loudnesstype/loudnesstype.h"
#include "instrument/instrumentgroupqueries.h"

#include <cstdio>

namespace {

void warn(const char *owner, const char *what)
{
    std::printf("warning: %s::getChannelLabels: %s\n", owner, what);
    // Flushed so the line appears at once even when stdout is buffered.
    std::fflush(stdout);
}

} // namespace

QStringList loudnessTypeBarLabels(const AudioGroup *group, const char *owner)
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    if (!group || !queries) {
        warn(owner, "no group");
        return {};
    }
    const LoudnessType *type = queries->getLoudnessType(group);
    if (!type) {
        warn(owner, "no loudnessType");
        return {};
    }
    return type->getChannelLabels();
}
