#ifndef APPLICATION_CALIBRATIONSERVICES_H
#define APPLICATION_CALIBRATIONSERVICES_H

#include "utility/installable.h"

// What the application core asks of the touch calibration: whether its
// screen is up (touches then go to it, not to the queues) and the painting
// of that screen over the measuring screen. An implementation that does not
// override them has no screen up and paints nothing.
class CalibrationServices : public Installable<CalibrationServices>
{
public:
    virtual ~CalibrationServices();

    virtual bool calibrationRunning() const;
    virtual void paintCalibration();
};

#endif
