#ifndef APPLICATION_COREACTIONHOST_H
#define APPLICATION_COREACTIONHOST_H

#include "menubase/actionhost.h"

// The application core as host of the actions: the instruments' action
// lists through the instrument services that start-up connects, and the
// control bars of the application object. The application object installs
// it while it exists.
class CoreActionHost : public ActionHost
{
public:
    void addInstrumentAction(Instrument *owner, Action *action) override;
    void actionChanged() override;
};

#endif
