#ifndef INSTRUMENTVIEW_INSTRUMENTVIEWHOST_H
#define INSTRUMENTVIEW_INSTRUMENTVIEWHOST_H

#include "utility/installable.h"

// What the views need of the application above them. The application
// installs its host while it exists; without one the views count holds at
// the display's standard frame rate.
class InstrumentViewHost : public Installable<InstrumentViewHost>
{
public:
    virtual ~InstrumentViewHost() = default;

    // The frame rate the frame loop measured, rounded to whole frames per
    // second; 0 or below while nothing has been measured yet.
    virtual int framesPerSecondRounded() const = 0;
};

#endif
