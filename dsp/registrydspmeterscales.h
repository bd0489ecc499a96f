#ifndef DSP_REGISTRYDSPMETERSCALES_H
#define DSP_REGISTRYDSPMETERSCALES_H

#include "dsp/dspmeterscales.h"

#include <map>
#include <memory>

class MeterScale;
class MeterScaleDspView;

// The processors' scales, answered by the meter-scale registry
// (meterScaleManagerInstance): one view per registry scale, kept while the
// program runs. Installed by start-up; asked on the GUI thread only.
class RegistryDspMeterScales : public DspMeterScales
{
public:
    RegistryDspMeterScales();
    ~RegistryDspMeterScales() override;

    const DspMeterScale *getScale(const QString &name) override;

private:
    std::map<const MeterScale *, std::unique_ptr<MeterScaleDspView>> m_views;
};

#endif // DSP_REGISTRYDSPMETERSCALES_H
