/*
 * Numeric helpers: rounding, range-checked truncation, an approximate square root and fitting a
 * size inside a bound.
 */
#include "utility/mathutils.h"

#include <cstdint>
#include <cstring>
#include <limits>

int roundToInt(float x)
{
    // The cast truncates toward zero, so shifting by 0.5 first rounds halves outward: 2.5 gives 3
    // and -2.5 gives -3.
    return x < 0 ? int(x - 0.5f) : int(x + 0.5f);
}

int truncateToInt(double x)
{
    // Only NaN compares unequal to itself.
    if (!(x == x))
        return 0;
    if (x >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (x <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(x);
}

float fastSqrt(float x)
{
    int32_t bits;
    std::memcpy(&bits, &x, sizeof(bits));
    bits = 0x5F3759DF - (bits >> 1);
    float y;
    std::memcpy(&y, &bits, sizeof(y));
    y = y * (1.5f - 0.5f * x * y * y);
    y = y * (1.5f - 0.5f * x * y * y);
    // The two steps refine an estimate of 1/sqrt(x), so the root is its reciprocal.
    return 1.0f / y;
}

void fitAspectRatio(int maxWidth, int maxHeight, int &width, int &height)
{
    if (width == 0 || maxWidth == 0 || height == 0 || maxHeight == 0)
        return;
    // The side with the smaller ratio limits the fit: 400x300 in 200x200 gives 200x150.
    if (float(maxWidth) / float(maxHeight) > float(width) / float(height)) {
        width = int(width * (float(maxHeight) / float(height)));
        height = maxHeight;
    } else {
        height = int(height * (float(maxWidth) / float(width)));
        width = maxWidth;
    }
    if (width > maxWidth)
        width = maxWidth;
    if (height > maxHeight)
        height = maxHeight;
    // A very thin size can scale a side down to 0; these keep both sides at least 1.
    if (width < 1)
        width = 1;
    if (height < 1)
        height = 1;
}
