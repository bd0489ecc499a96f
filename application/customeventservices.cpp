/*
 * Defaults that consume no event and report no tablet or quit event type (0).
 */
#include "application/customeventservices.h"

CustomEventServices::~CustomEventServices() = default;

bool CustomEventServices::customEvent(QEvent *)
{
    return false;
}

int CustomEventServices::tabletEventType(bool) const
{
    return 0;
}

int CustomEventServices::quitEventType() const
{
    return 0;
}
