/*
 * Converts doubles to int words, catching NaN and out-of-range values before the cast.
 */
#include "dsp/dspwordconversion.h"

#include <climits>
#include <cmath>

int truncateToWord(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= double(INT_MAX))
        return INT_MAX;
    if (x <= double(INT_MIN))
        return INT_MIN;
    return int(x);
}
