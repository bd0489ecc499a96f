#ifndef APPLICATION_CUSTOMEVENTSERVICES_H
#define APPLICATION_CUSTOMEVENTSERVICES_H

#include "utility/installable.h"

class QEvent;

// The application's own event types (touch gestures, tablet input, quit):
// the handler that sees every Qt event first, and the registered types of a
// tablet press and move. An implementation that does not override them
// consumes no event and has no tablet types (0).
class CustomEventServices : public Installable<CustomEventServices>
{
public:
    virtual ~CustomEventServices();

    // True when the event was one of the application's own and is consumed.
    virtual bool customEvent(QEvent *event);
    // The registered event type of a tablet press (true) or move (false).
    virtual int tabletEventType(bool pressed) const;
    // The registered event type that ends the event loop; 0 for none.
    virtual int quitEventType() const;
};

#endif
