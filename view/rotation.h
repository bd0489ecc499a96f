#ifndef VIEW_ROTATION_H
#define VIEW_ROTATION_H

#include "view/point.h"
#include "view/rect.h"

// How logical coordinates (x right, y down on the screen as the user sees
// it) lie on a buffer of deviceWidth x deviceHeight pixels stored in the
// panel's orientation, for a rotation of 0 to 3 (any other value counts as
// 0). 1 and 3 are portrait:
//
//   rotation  point (x, y) goes to   rectangle (x, y, w, h) goes to
//   0         (x, y)                 (x, y, w, h)
//   1         (W - 1 - y, x)         (W - y - h, x, h, w)
//   2         (W - 1 - x, H - 1 - y) (W - x - w, H - y - h, w, h)
//   3         (y, x)                 (y, x, h, w)
//
// Results are worked out in 64 bits and cut to the int range.
class Rotation
{
public:
    constexpr Rotation(int rotation, int deviceWidth, int deviceHeight)
        : m_rotation(rotation >= 0 && rotation <= 3 ? rotation : 0)
        , m_width(deviceWidth)
        , m_height(deviceHeight)
    {
    }

    constexpr int rotation() const { return m_rotation; }
    constexpr bool isPortrait() const { return m_rotation == 1 || m_rotation == 3; }
    constexpr int logicalWidth() const { return isPortrait() ? m_height : m_width; }
    constexpr int logicalHeight() const { return isPortrait() ? m_width : m_height; }

    constexpr Point toDevice(Point p) const
    {
        switch (m_rotation) {
        case 1:
            return {Rect::clamp((long long)m_width - 1 - p.y), p.x};
        case 2:
            return {Rect::clamp((long long)m_width - 1 - p.x),
                    Rect::clamp((long long)m_height - 1 - p.y)};
        case 3:
            return {p.y, p.x};
        default:
            return p;
        }
    }

    constexpr Rect toDevice(const Rect &r) const
    {
        switch (m_rotation) {
        case 1:
            return {Rect::clamp((long long)m_width - r.y - r.height), r.x, r.height, r.width};
        case 2:
            return {Rect::clamp((long long)m_width - r.x - r.width),
                    Rect::clamp((long long)m_height - r.y - r.height), r.width, r.height};
        case 3:
            return {r.y, r.x, r.height, r.width};
        default:
            return r;
        }
    }

    // The logical point of a device point (the inverse of toDevice).
    constexpr Point toLogical(Point d) const
    {
        switch (m_rotation) {
        case 1:
            return {d.y, Rect::clamp((long long)m_width - 1 - d.x)};
        case 2:
            return {Rect::clamp((long long)m_width - 1 - d.x),
                    Rect::clamp((long long)m_height - 1 - d.y)};
        case 3:
            return {d.y, d.x};
        default:
            return d;
        }
    }

    // A logical step (dx, dy) as a device step, and back: the difference
    // of the two points it joins.
    constexpr Point stepToDevice(Point step) const
    {
        return toDevice(step) - toDevice(Point{0, 0});
    }
    constexpr Point stepToLogical(Point step) const
    {
        return toLogical(step) - toLogical(Point{0, 0});
    }

private:
    int m_rotation;
    int m_width;
    int m_height;
};

#endif
