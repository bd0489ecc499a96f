#ifndef DSP_DSPMETERSCALES_H
#define DSP_DSPMETERSCALES_H

#include "dsp/dspmeterscale.h"
#include "utility/installable.h"

class QString;

// The meter-scale registry as the processors ask it: the scale of a name.
// RegistryDspMeterScales answers it, installed at start-up; without it no
// scale is known, no scale table is written and every scale position is 0.
class DspMeterScales : public Installable<DspMeterScales>
{
public:
    virtual ~DspMeterScales() = default;

    // The scale of that name; a name the registry does not hold gives its
    // default scale. Never null.
    virtual const DspMeterScale *getScale(const QString &name) = 0;
};

// The scale of `name`, or null while no registry is installed.
const DspMeterScale *findDspMeterScale(const QString &name);
// The position word of a level, the lit part of a bar as a fraction of
// 0x7FFFFF: 0x7FFFFF - 256 x its distance from the scale's full-scale end
// over 0..32767 (NaN counts as minus infinity); 0x7FFFFF without a scale.
int dspScalePositionWord(const DspMeterScale *scale, float db);

#endif
