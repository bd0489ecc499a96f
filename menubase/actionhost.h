#ifndef MENUBASE_ACTIONHOST_H
#define MENUBASE_ACTIONHOST_H

#include "utility/installable.h"

class Action;
class Instrument;

// What an action needs of the layers above it: an action created with an
// instrument as owner joins that instrument's list of actions, and a pressed
// or released action shows on the control bars. The application installs
// its host while it exists; without one an action joins no list and only
// repaints its own button.
class ActionHost : public Installable<ActionHost>
{
public:
    virtual ~ActionHost() = default;

    virtual void addInstrumentAction(Instrument *owner, Action *action) = 0;
    // Repaints the control bars, which then keep from popping up for a few
    // frames.
    virtual void actionChanged() = 0;
};

#endif
