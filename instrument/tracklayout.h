#ifndef INSTRUMENT_TRACKLAYOUT_H
#define INSTRUMENT_TRACKLAYOUT_H

#include "config/channelmode/tracklayoutlookup.h"
#include "datamodel/namedobject.h"

#include <QString>
#include <QStringList>

#include <vector>

class ConfigXmlNode;

// A named track order of multichannel material: the channel labels in track
// order and a short description for the selection list. Eight are built in;
// the channel modes offer those that fit them, and the programme meter
// places its bars in the order of the chosen one.
class TrackLayout : public NamedObject
{
public:
    TrackLayout();
    ~TrackLayout() override;

    // Builds the eight layouts (once, at start-up); they live until the end.
    static void initTrackLayouts();
    // The first built-in layout whose name equals name exactly, or null.
    static TrackLayout *getByName(const QString &name);
    static const std::vector<TrackLayout *> &getTrackLayouts();

    // The track of the first entry equal to label exactly; -1 when none is.
    int getViewIndex(const QString &label) const;
    // The owner stores the name: a layout itself writes and reads nothing.
    void save(ConfigXmlNode *element);
    void load(ConfigXmlNode *element);

    QString m_description;
    QStringList m_tracks;
};

// The channel modes' look-up of the built-in layouts, installed at start-up.
class BuiltInTrackLayouts : public TrackLayoutLookup
{
public:
    TrackLayout *getByName(const QString &name) const override;
};

extern BuiltInTrackLayouts builtInTrackLayouts;

#endif // INSTRUMENT_TRACKLAYOUT_H
