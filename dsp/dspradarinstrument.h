#ifndef DSP_DSPRADARINSTRUMENT_H
#define DSP_DSPRADARINSTRUMENT_H

#include "dsp/dspinstrument.h"

// The radar instrument as its output data read it: 1 programme loudness,
// 3 loudness range.
class DspRadarInstrument : public DspInstrument
{
public:
    virtual float getDescriptorValue(int descriptor) const = 0;
};

#endif
