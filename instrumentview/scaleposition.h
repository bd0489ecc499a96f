#ifndef INSTRUMENTVIEW_SCALEPOSITION_H
#define INSTRUMENTVIEW_SCALEPOSITION_H

class MeterScale;

// The distance in pixels of a level from the full-scale end of a bar of
// `length` pixels on the scale. Minus infinity (a level switched off) and
// NaN lie at the lower end, as does any level without a scale.
int scalePosition(const MeterScale *scale, float db, int length);

#endif // INSTRUMENTVIEW_SCALEPOSITION_H
