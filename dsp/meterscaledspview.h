#ifndef DSP_METERSCALEDSPVIEW_H
#define DSP_METERSCALEDSPVIEW_H

#include "dsp/dspmeterscale.h"

#include <QString>

class MeterScale;

// A scale of the registry as the processors read it. The scale counts
// positions from the full-scale end; the processors count from the low end,
// so positions are turned round here.
class MeterScaleDspView : public DspMeterScale
{
public:
    explicit MeterScaleDspView(const MeterScale *scale);

    const int *dspTable() const override;
    int segmentCount() const override;
    int dbToPosition(float db, int length) const override;
    float positionToDb(int thousandths) const override;
    bool isTruePeak() const override;
    QString name() const override;

private:
    const MeterScale *m_scale;
};

#endif // DSP_METERSCALEDSPVIEW_H
