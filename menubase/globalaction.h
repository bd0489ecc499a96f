#ifndef MENUBASE_GLOBALACTION_H
#define MENUBASE_GLOBALACTION_H

#include "menubase/action.h"

#include <vector>

// A key of the global keyboard: an action that also drives the instrument
// actions assigned to it.
class GlobalAction : public Action
{
public:
    GlobalAction(Instrument *owner, const QString &name, const QString &label);

    // Active as soon as one member is, else by its own flag.
    bool isActive() override;

    void pressAll();
    void releaseAll();
    void clickAll();

    std::vector<ActionPtr> m_members;
};

#endif
