#ifndef CONFIG_CHANNELMODE_TRACKLAYOUTLOOKUP_H
#define CONFIG_CHANNELMODE_TRACKLAYOUTLOOKUP_H

#include "utility/installable.h"

#include <QString>

class TrackLayout;

// The built-in track layouts, which the instrument model owns, as the channel
// modes look them up by name to offer them. Nothing installed: the modes offer
// no track layouts.
class TrackLayoutLookup : public Installable<TrackLayoutLookup>
{
public:
    // The layout whose Name equals name exactly, or null.
    virtual TrackLayout *getByName(const QString &name) const = 0;

protected:
    ~TrackLayoutLookup() = default;
};

#endif // CONFIG_CHANNELMODE_TRACKLAYOUTLOOKUP_H
