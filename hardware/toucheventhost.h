#ifndef HARDWARE_TOUCHEVENTHOST_H
#define HARDWARE_TOUCHEVENTHOST_H

#include "utility/installable.h"

class QObject;
class QPoint;

// What the gesture dispatch needs of the application: where touch events go,
// the event type numbers it registered (indices 0 to 12 in registration
// order), the touch calibration and the button areas. Installed by the
// application at start-up.
class TouchEventHost : public Installable<TouchEventHost>
{
public:
    virtual ~TouchEventHost() = default;
    // The focus widget, or nullptr when there is none.
    virtual QObject *focusTarget() = 0;
    virtual int eventType(int index) const = 0;
    virtual bool hasCalibration() const = 0;
    virtual QPoint calibrate(const QPoint &raw) const = 0;
    virtual bool isInButtonArea(int x, int y) const = 0;
};

#endif
