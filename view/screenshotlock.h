#ifndef VIEW_SCREENSHOTLOCK_H
#define VIEW_SCREENSHOTLOCK_H

#include "utility/installable.h"

// The frame loop's paint lock, held around a screenshot so that it never
// sees a frame being drawn. The application core installs it; without one
// the screenshot takes no lock.
class ScreenshotLock : public Installable<ScreenshotLock>
{
public:
    virtual ~ScreenshotLock() = default;
    virtual void lock() = 0;
    virtual void unlock() = 0;
};

#endif
