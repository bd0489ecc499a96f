#ifndef INSTRUMENT_CONTROLBARHOST_H
#define INSTRUMENT_CONTROLBARHOST_H

#include "utility/installable.h"

// What an instrument whose keys change the control bar's contents needs of
// the application: refill the control bar from the focused instrument's
// current actions, and go back to its first page of actions. The
// application installs it; without one the control bar is left as it is.
class ControlbarHost : public Installable<ControlbarHost>
{
public:
    virtual ~ControlbarHost() = default;

    virtual void updateControlbar() = 0;
    virtual void resetActionIndex() = 0;
};

#endif
