#ifndef VIEW_POINT_H
#define VIEW_POINT_H

// A pixel position, or a step between two positions.
struct Point
{
    int x = 0;
    int y = 0;
};

constexpr bool operator==(Point a, Point b)
{
    return a.x == b.x && a.y == b.y;
}

constexpr bool operator!=(Point a, Point b)
{
    return !(a == b);
}

constexpr Point operator+(Point a, Point b)
{
    return {a.x + b.x, a.y + b.y};
}

constexpr Point operator-(Point a, Point b)
{
    return {a.x - b.x, a.y - b.y};
}

#endif
