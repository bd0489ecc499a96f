/*
 * Keeps the list of moving gliders that Tick advances, placing each master's followers next to
 * each other so a budgeted Tick finishes a run of them before it stops.
 */
#include "loudnessengine/framework/glidermanager.h"

#include "loudnessengine/framework/glider.h"

#include <algorithm>

void GliderManager::SetIntervals(int tick, int check)
{
    tickInterval = tick;
    checkInterval = check;
    tickCountdown = 0;
    checkCountdown = 0;
}

void GliderManager::Activate(Glider *glider)
{
    if (glider->active)
        return;
    auto insertAt = m_active.end();
    if (Glider *master = glider->master) {
        if (master->lastFollower) {
            auto it = std::find(m_active.begin(), m_active.end(), master->lastFollower);
            if (it != m_active.end())
                insertAt = it + 1;
        }
        master->lastFollower = glider;
    }
    m_active.insert(insertAt, glider);
    glider->active = true;
}

void GliderManager::Deactivate(Glider *glider)
{
    if (!glider->active)
        return;
    auto it = std::find(m_active.begin(), m_active.end(), glider);
    if (glider->master && glider->master->lastFollower == glider) {
        // The entry just before the leaving one becomes the last follower only when it follows the
        // same master, which holds because Activate keeps followers together.
        Glider *before = it != m_active.begin() ? *(it - 1) : nullptr;
        glider->master->lastFollower = before && before->master == glider->master ? before : nullptr;
    }
    if (it != m_active.end())
        m_active.erase(it);
    glider->active = false;
}

void GliderManager::Tick(int budget)
{
    if (m_active.empty())
        return;
    size_t i = 0;
    for (; i < m_active.size(); ++i) {
        Glider *glider = m_active[i];
        // Past the budget, gliders go on while each shares a non-null master with the one before.
        // Example: with the list A,B,C,D, B and C following one master, and a budget of 2, A, B
        // and C advance, then the rotation below turns the list into D,A,B,C.
        if (budget > 0 && i > 0 && static_cast<int>(i) >= budget) {
            Glider *previous = m_active[i - 1];
            if (!previous->master || glider->master != previous->master)
                break;
        }
        if (glider->pending)
            glider->Reconfigure();
        glider->Advance();
    }
    if (budget > 0 && i < m_active.size())
        std::rotate(m_active.begin(), m_active.begin() + static_cast<long>(i), m_active.end());
}

void GliderManager::DeactivateReached()
{
    // Iterates a copy because Deactivate erases from m_active.
    const std::vector<Glider *> list = m_active;
    for (Glider *glider : list) {
        if (glider->HasArrived()) {
            Deactivate(glider);
            glider->value = *glider->targetSlot;
        }
    }
}
