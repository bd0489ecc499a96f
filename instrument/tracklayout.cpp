/*
 * Builds the eight built-in track layouts from a constant table and keeps them in two
 * function-local lists, one owning them and one of plain pointers that the look-ups and the
 * selection list use. initTrackLayouts fills both once; getByName and the BuiltInTrackLayouts
 * look-up search the pointer list in table order and find nothing before initTrackLayouts has run.
 */
#include "instrument/tracklayout.h"

#include <cstdio>
#include <memory>

namespace {

struct TrackLayoutRecord
{
    const char *name;
    const char *description;
    // Up to eight labels; shorter rows leave the rest null and the builder skips nulls, so a 5.1
    // layout gets six tracks.
    const char *tracks[8];
};

// The two "7.1 DD" layouts share one description although their orders
// differ; the descriptions abbreviate LFE as LF, the track lists do not.
const TrackLayoutRecord trackLayoutRecords[] = {
    {"5.1 SMPTE.TV", "SMPTE.TV:L.R.C.LF.LS.RS", {"L", "R", "C", "LFE", "LS", "RS"}},
    {"5.1 SMPTE.FILM", "SMPTE.FILM:L.LS.C.RS.R.LF", {"L", "LS", "C", "RS", "R", "LFE"}},
    {"5.1 DTS", "DTS:L.R.LS.RS.C.LF", {"L", "R", "LS", "RS", "C", "LFE"}},
    {"5.1 WDR", "L,C,R,LF,LS,RS", {"L", "C", "R", "LFE", "LS", "RS"}},
    {"5.1 Film", "FILM:L.C.R.LS.RS.LF", {"L", "C", "R", "LS", "RS", "LFE"}},
    {"7.1 SMPTE", "SMPTE:L.LC.C.RC.R.LS.RS.LF", {"L", "LC", "C", "RC", "R", "LS", "RS", "LFE"}},
    {"7.1 DD TL1", "7.1:L.LC.C.RC.R.LS.RS.LF", {"L", "C", "R", "LS", "RS", "LSR", "RSR", "LFE"}},
    {"7.1 DD TL2", "7.1:L.LC.C.RC.R.LS.RS.LF", {"L", "R", "C", "LFE", "LS", "RS", "LSR", "RSR"}},
};

// Owns the built-in layouts until the program ends.
std::vector<std::unique_ptr<TrackLayout>> &ownedLayouts()
{
    // Function-local statics are created on first use, so the lists exist whatever the order of
    // static initialisation.
    static std::vector<std::unique_ptr<TrackLayout>> layouts;
    return layouts;
}

std::vector<TrackLayout *> &layoutList()
{
    static std::vector<TrackLayout *> layouts;
    return layouts;
}

} // namespace

BuiltInTrackLayouts builtInTrackLayouts;

TrackLayout::TrackLayout() = default;

TrackLayout::~TrackLayout() = default;

void TrackLayout::initTrackLayouts()
{
    std::printf("TrackLayout::initTrackLayouts\n");
    std::fflush(stdout);
    // A second call returns here, so the layouts are never built twice.
    if (!layoutList().empty())
        return;
    for (const TrackLayoutRecord &record : trackLayoutRecords) {
        auto layout = std::make_unique<TrackLayout>();
        layout->setName(QString::fromLatin1(record.name));
        layout->m_description = QString::fromLatin1(record.description);
        for (const char *track : record.tracks) {
            if (track)
                layout->m_tracks << QString::fromLatin1(track);
        }
        // The pointer is taken before the unique_ptr is moved; moving the unique_ptr leaves the
        // layout object where it is, so the pointer stays valid.
        layoutList().push_back(layout.get());
        ownedLayouts().push_back(std::move(layout));
    }
}

TrackLayout *TrackLayout::getByName(const QString &name)
{
    for (TrackLayout *layout : layoutList()) {
        // Exact, case-sensitive comparison; with equal names the earlier table row wins.
        if (layout->name.getValue() == name)
            return layout;
    }
    return nullptr;
}

const std::vector<TrackLayout *> &TrackLayout::getTrackLayouts()
{
    return layoutList();
}

int TrackLayout::getViewIndex(const QString &label) const
{
    // In "5.1 SMPTE.FILM" the label "RS" gives 3, while "LF" gives -1 because the track list
    // spells it "LFE".
    return m_tracks.indexOf(label);
}

void TrackLayout::save(ConfigXmlNode *)
{
}

void TrackLayout::load(ConfigXmlNode *)
{
}

TrackLayout *BuiltInTrackLayouts::getByName(const QString &name) const
{
    return TrackLayout::getByName(name);
}
