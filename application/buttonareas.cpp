/*
 * Keeps one rectangle per owner in a map; each call holds the mutex for its whole run.
 */
#include "application/buttonareas.h"

#include <QMutexLocker>

void ButtonAreas::add(const void *owner, const QRect &area)
{
    QMutexLocker locker(&m_mutex);
    m_areas[owner] = area;
}

void ButtonAreas::remove(const void *owner)
{
    QMutexLocker locker(&m_mutex);
    m_areas.erase(owner);
}

bool ButtonAreas::contains(int x, int y) const
{
    QMutexLocker locker(&m_mutex);
    // The scan stops at the first rectangle that holds the point.
    for (const auto &entry : m_areas) {
        // An empty rectangle holds nothing.
        if (entry.second.isValid() && entry.second.contains(x, y))
            return true;
    }
    return false;
}
