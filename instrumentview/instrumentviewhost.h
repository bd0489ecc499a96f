#ifndef INSTRUMENTVIEW_INSTRUMENTVIEWHOST_H
#define INSTRUMENTVIEW_INSTRUMENTVIEWHOST_H

#include "utility/installable.h"

#include <QString>

class InstrumentGroup;
class InstrumentView;
class Widget;

// What the views need of the application and the instrument groups above
// them. The application installs its host while it exists; without one the
// peak holds count at the display's standard frame rate, views hang below no
// root, groups have no name and the standard frame colour, and presses and
// key panels reach nobody.
class InstrumentViewHost : public Installable<InstrumentViewHost>
{
public:
    virtual ~InstrumentViewHost() = default;

    // The frame rate the frame loop measured, rounded to whole frames per
    // second; 0 or below while nothing has been measured yet.
    virtual int framesPerSecondRounded() const = 0;
    // The root widget of the measuring screen, the parent of every view.
    virtual Widget *instrumentRoot() const = 0;
    // A press inside the view that none of its children took.
    virtual void viewPressed(InstrumentView *view) = 0;
    // The screen rectangle of a key panel, where touches are presses.
    virtual void addButtonArea(const void *owner, int x, int y, int width, int height) = 0;
    virtual void removeButtonArea(const void *owner) = 0;
    // The group's Name and IdentifierColorIndex.
    virtual QString groupName(const InstrumentGroup *group) const = 0;
    virtual int groupIdentifierColorIndex(const InstrumentGroup *group) const = 0;
};

#endif
