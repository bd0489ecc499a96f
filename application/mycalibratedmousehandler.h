#ifndef APPLICATION_MYCALIBRATEDMOUSEHANDLER_H
#define APPLICATION_MYCALIBRATEDMOUSEHANDLER_H

#include "platform/qws/calibratedmousehandler.h"

// The holder of the touch calibration's transformation: a calibrated mouse
// handler that reads no input device (the touch gestures read the
// controller), so resuming and suspending it does nothing.
class MyCalibratedMouseHandler : public CalibratedMouseHandler
{
public:
    MyCalibratedMouseHandler();

    void resume() override;
    void suspend() override;
};

#endif
