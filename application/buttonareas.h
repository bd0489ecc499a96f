#ifndef APPLICATION_BUTTONAREAS_H
#define APPLICATION_BUTTONAREAS_H

#include <QMutex>
#include <QRect>

#include <map>

// The screen areas of button panels, in canvas coordinates, where a touch
// counts as a press and not as a gesture; one rectangle per owner. The
// touch gestures ask from the hardware-update thread, so the areas have a
// mutex of their own, which is always taken alone.
class ButtonAreas
{
public:
    // Replaces an earlier rectangle of the same owner.
    void add(const void *owner, const QRect &area);
    void remove(const void *owner);
    // True when some rectangle holds the point, its last row and column
    // included.
    bool contains(int x, int y) const;

private:
    mutable QMutex m_mutex;
    std::map<const void *, QRect> m_areas;
};

#endif
