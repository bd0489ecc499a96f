#ifndef UTILITY_MATHUTILS_H
#define UTILITY_MATHUTILS_H

// Rounds halves away from zero, the additions in single precision.
int roundToInt(float x);
// Truncates toward zero as a cast to int does, but a value beyond the int
// range gives the nearest end of it and NaN gives 0: for numbers that come
// from files or settings, which a plain cast would turn into undefined
// behaviour.
int truncateToInt(double x);
// Square root by the fast inverse square root and two Newton steps.
float fastSqrt(float x);
// Fits width x height into maxWidth x maxHeight keeping the aspect ratio.
void fitAspectRatio(int maxWidth, int maxHeight, int &width, int &height);

#endif
