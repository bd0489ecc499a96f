#ifndef INSTRUMENTVIEW_PAINTEDSPAN_H
#define INSTRUMENTVIEW_PAINTEDSPAN_H

#include <array>
#include <cstdint>
#include <vector>

// On one screen page, the pixels of a bar from `start` to start + length
// (absolute screen coordinate along the bar's axis) show `picture`. A
// length of 0 or less is empty.
struct PaintedSpan
{
    const uint16_t *picture = nullptr;
    int start = 0;
    int length = 0;

    bool isEmpty() const { return length <= 0; }
    int end() const { return start + length; }

    // Joins [s, s + l) into the span; gives the part that really has to be
    // copied (empty when the span already shows all of it).
    PaintedSpan merge(int s, int l);
    // Removes [a, b) from the span; a span cut inside is given up whole.
    void cut(int a, int b);
};

// What a bar (and the bars that share its lists) last copied to each of the
// three screen pages, at most one span a picture.
using PageSpans = std::array<std::vector<PaintedSpan>, 3>;

#endif
