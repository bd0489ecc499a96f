#ifndef DSP_DSPMETERSCALE_H
#define DSP_DSPMETERSCALE_H

#include <QString>

// A meter scale as the processors use it: its processor table, sent to a
// core before it measures, and the mapping of levels to positions along it.
// The meter-scale registry of the configuration answers it
// (DspMeterScales).
class DspMeterScale
{
public:
    virtual ~DspMeterScale() = default;

    // The scale's own name (the registry's default scale answers for names
    // it does not hold).
    virtual QString name() const = 0;

    // 8 header words, 2 per segment, then the closing pair 0x7FFFFF,
    // 0x7FFFFF: 2 x (segmentCount() + 5) words.
    virtual const int *dspTable() const = 0;
    virtual int segmentCount() const = 0;
    // The lit length of a level along a scale of `length`, counted from the
    // scale's low end: 0 at or below its lowest level (minus infinity too),
    // `length` at and above its top. (The configuration's MeterScale counts
    // the other way, from the full-scale end.)
    virtual int dbToPosition(float db, int length) const = 0;
    // The level at a position in thousandths of the scale length.
    virtual float positionToDb(int thousandths) const = 0;
    virtual bool isTruePeak() const = 0;
};

#endif
