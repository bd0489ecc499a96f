/*
 * Paints the loudspeaker sprite once, at construction. The picture is first filled with the key
 * colour. The eight outline points are then rotated about the centre by direction × 45 degrees,
 * scaled by half the size and filled antialiased in green.
 */
#include "instrumentview/speaker.h"

#include "view/sm502instructionemulation.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

struct OutlinePoint
{
    double x;
    double y;
};

// In a unit square centred on the origin, y downwards.
const OutlinePoint outline[] = {
    {-0.26, -0.44}, {0.26, -0.44}, {0.26, 0.0},   {0.61, 0.32},
    {0.61, 0.44},   {-0.61, 0.44}, {-0.61, 0.32}, {-0.26, 0.0},
};

const QColor fillColor(130, 181, 77);

} // namespace

Speaker::Speaker(int direction, int size, uint16_t key)
    : VramSprite(size, size, key)
{
    QPainter *painter = getPainter();
    painter->fillRect(0, 0, size, size, fromRgb565(key));
    painter->setRenderHint(QPainter::Antialiasing, true);
    // direction × 45 degrees, in radians; direction 2 gives π/2.
    const float angle = float(double(float(direction)) * (M_PI / 180.0) * 45.0);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const float half = float(size) * 0.5f;
    QPainterPath path;
    for (const OutlinePoint &point : outline) {
        const float rx = float(point.x * c - point.y * s);
        const float ry = float(point.x * s + point.y * c);
        // A rotated outline point lies at most about 0.75 from the centre, so the shape stays
        // inside the size × size picture.
        const QPointF at(half + rx * half, half + ry * half);
        // The first point starts the path and each later point adds an edge.
        if (&point == outline)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    path.closeSubpath();
    painter->fillPath(path, QBrush(fillColor));
    finishPainting();
}
