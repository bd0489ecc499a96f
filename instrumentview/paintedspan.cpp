/*
 * Keeps one PaintedSpan per picture up to date. merge grows the span and reports only the pixels
 * still to copy, and cut shrinks it or gives it up whole.
 */
#include "instrumentview/paintedspan.h"

// For example, the span [10, 20) merged with s = 15, l = 10 becomes [10, 25) and returns {20, 5}.
PaintedSpan PaintedSpan::merge(int s, int l)
{
    const int e = s + l;
    const int rs = start;
    const int re = end();
    PaintedSpan copied{picture, s, l};
    if (isEmpty()) {
        start = s;
        length = l;
        return copied;
    }
    if (l == 0 || (rs <= s && s < re && e <= re))
        return {picture, s, 0};
    if ((s < rs && e > re) || s > re || e < rs) {
        start = s;
        length = l;
        return copied;
    }
    if (s < rs) { // e within [rs, re]
        start = s;
        length = re - s;
        return {picture, s, rs - s};
    }
    // s within [rs, re], e > re
    length = e - rs;
    return {picture, re, e - re};
}

// For example, [10, 20) cut with a = 5, b = 12 becomes [12, 20). A cut strictly inside the span
// empties it.
void PaintedSpan::cut(int a, int b)
{
    if (isEmpty() || b <= a)
        return;
    const int rs = start;
    const int re = end();
    if ((rs < a && b < re) || (a < rs && b > re)) {
        length = 0;
        return;
    }
    if (b <= rs || a >= re)
        return;
    if (a <= rs) {
        start = b;
        length = b >= re ? 0 : re - b;
        return;
    }
    length = a - rs;
}
