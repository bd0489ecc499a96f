/*
 * Forwards press, release and click to each member action, skipping null entries, and counts the
 * global key as active while any member is.
 */
#include "menubase/globalaction.h"

GlobalAction::GlobalAction(Instrument *owner, const QString &name, const QString &label)
    : Action(owner, name, label)
{
}

bool GlobalAction::isActive()
{
    for (const ActionPtr &member : m_members) {
        if (member && member->isActive())
            return true;
    }
    return m_active;
}

void GlobalAction::pressAll()
{
    // Indexing with the size re-read on each pass does not rely on iterators, which a change to
    // m_members during a member's call would invalidate.
    for (size_t i = 0; i < m_members.size(); ++i) {
        const ActionPtr member = m_members[i];
        if (member)
            member->press();
    }
}

void GlobalAction::releaseAll()
{
    for (size_t i = 0; i < m_members.size(); ++i) {
        const ActionPtr member = m_members[i];
        if (member)
            member->release();
    }
}

void GlobalAction::clickAll()
{
    for (size_t i = 0; i < m_members.size(); ++i) {
        const ActionPtr member = m_members[i];
        if (member)
            member->click();
    }
}
