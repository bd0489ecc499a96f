#ifndef VIEW_SLIDEPOSE_H
#define VIEW_SLIDEPOSE_H

// Where one slide of the cover flow stands: which slide, turned by `angle`
// (1/1024 of a full turn), at the horizontal position `cx` and the depth `cy`
// (fixed point, 10 fractional bits).
struct SlidePose
{
    int slideIndex = 0;
    int angle = 0;
    int cx = 0;
    int cy = 0;
};

constexpr bool operator==(const SlidePose &a, const SlidePose &b)
{
    return a.slideIndex == b.slideIndex && a.angle == b.angle && a.cx == b.cx && a.cy == b.cy;
}

#endif
