#include "dsp/dspmeterscales.h"

const DspMeterScale *findDspMeterScale(const QString &name)
{
    DspMeterScales *scales = DspMeterScales::instance();
    return scales ? scales->getScale(name) : nullptr;
}
