/*
 * Converts a level to a bar position; no scale, NaN or very low levels give length.
 */
#include "instrumentview/scaleposition.h"

#include "config/meterscale.h"

int scalePosition(const MeterScale *scale, float db, int length)
{
    if (!scale || !(db > -1.0e30f))
        return length;
    return scale->dbToPosition(db, length);
}
