#ifndef MENUBASE_ACTIVEFIELDHOST_H
#define MENUBASE_ACTIVEFIELDHOST_H

#include "utility/installable.h"

// What a field button needs of the menu's page mechanism: pressing the
// selected button of the open field again closes that field instead of
// running the button's events. The menu frame installs its host; without
// one there is no active page and the press runs as any other.
class ActiveFieldHost : public Installable<ActiveFieldHost>
{
public:
    virtual ~ActiveFieldHost() = default;

    // When a menu page is active: clears its open field, rebuilds it and
    // returns true. Returns false when no page is active.
    virtual bool closeActiveField() = 0;
};

#endif
