#ifndef INSTRUMENT_METERSCALELOOKUP_H
#define INSTRUMENT_METERSCALELOOKUP_H

#include <QString>

class MeterScale;

// The registry's scale of that name; where the registry answers nothing, its
// fallback scale. Never null.
const MeterScale *findMeterScale(const QString &name);

#endif // INSTRUMENT_METERSCALELOOKUP_H
