/*
 * Wraps registry meter scales in DSP views, created on first request and cached by scale pointer.
 */
#include "dsp/registrydspmeterscales.h"

#include "config/meterscalemanager.h"
#include "dsp/meterscaledspview.h"

RegistryDspMeterScales::RegistryDspMeterScales() = default;

RegistryDspMeterScales::~RegistryDspMeterScales() = default;

const DspMeterScale *RegistryDspMeterScales::getScale(const QString &name)
{
    const MeterScale *scale = meterScaleManagerInstance.getScale(name);
    // A new scale gets an empty slot here, filled once below; later calls for it reuse that view.
    std::unique_ptr<MeterScaleDspView> &view = m_views[scale];
    if (!view)
        view.reset(new MeterScaleDspView(scale));
    return view.get();
}
