#ifndef APPLICATION_MEASURINGSCREENSERVICES_H
#define APPLICATION_MEASURINGSCREENSERVICES_H

#include "utility/installable.h"

// What the application core asks of the measuring screen: its first build,
// the control bars' per-frame sync and time-out checks, the control bars'
// pop-up (requested on a touch, and shown when the request is due), and its
// teardown.
// Every call that an implementation does not override does nothing.
class MeasuringScreenServices : public Installable<MeasuringScreenServices>
{
public:
    virtual ~MeasuringScreenServices();

    // Builds the measuring screen anew; with `reloadConfig` the current
    // preset is read again from its file first, without it the screen shows
    // the preset as it is loaded now (one just loaded from elsewhere).
    virtual void initInstrumentView(bool reloadConfig);
    virtual void controlbarChecks();
    virtual void showControlbar();
    virtual void showControlbarImpl();
    // Before the measuring screen is torn down (preset change, shutdown):
    // remember which instrument has the focus, then delete the screen.
    virtual void saveInstrumentFocus();
    virtual void clearInstrumentScreen();
};

#endif
