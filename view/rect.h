#ifndef VIEW_RECT_H
#define VIEW_RECT_H

#include "view/point.h"

#include <climits>

// A rectangle of whole pixels, half-open: it covers the columns x to
// x + width - 1 and the rows y to y + height - 1. Edges are worked out in 64
// bits, so no value a caller passes can overflow them.
struct Rect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // The first column and row past the rectangle.
    constexpr long long right() const { return (long long)x + width; }
    constexpr long long bottom() const { return (long long)y + height; }
    constexpr Point topLeft() const { return {x, y}; }
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }

    constexpr bool contains(Point p) const
    {
        return p.x >= x && p.y >= y && p.x < right() && p.y < bottom();
    }

    // The common part; empty (at the larger top-left) when there is none.
    constexpr Rect intersected(const Rect &other) const
    {
        const int left = x > other.x ? x : other.x;
        const int top = y > other.y ? y : other.y;
        const long long r = right() < other.right() ? right() : other.right();
        const long long b = bottom() < other.bottom() ? bottom() : other.bottom();
        return {left, top, r > left ? int(r - left) : 0, b > top ? int(b - top) : 0};
    }

    // The rectangle between two edges, each cut to the int range. A span
    // wider than an int can hold keeps its right or bottom part, where the
    // buffers lie.
    static constexpr Rect fromEdges(long long left, long long top, long long right, long long bottom)
    {
        return {edge(left, right), edge(top, bottom), span(left, right), span(top, bottom)};
    }

    static constexpr int clamp(long long v)
    {
        return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : int(v));
    }

private:
    static constexpr int edge(long long from, long long to)
    {
        const long long last = clamp(to);
        const long long first = clamp(from);
        return int(last - first > INT_MAX ? last - INT_MAX : first);
    }

    static constexpr int span(long long from, long long to)
    {
        const long long length = (long long)clamp(to) - edge(from, to);
        return length > 0 ? int(length) : 0;
    }
};

constexpr bool operator==(const Rect &a, const Rect &b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

constexpr bool operator!=(const Rect &a, const Rect &b)
{
    return !(a == b);
}

#endif
