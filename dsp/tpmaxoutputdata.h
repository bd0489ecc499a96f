#ifndef DSP_TPMAXOUTPUTDATA_H
#define DSP_TPMAXOUTPUTDATA_H

#include "dsp/maxoutputdata.h"

class DspLoudnessType;

// The maximum true peak over the channels of the group, read from the
// programme-meter processor, with the correction of the group's domain.
class TpMaxOutputData : public MaxOutputData
{
public:
    explicit TpMaxOutputData(DspLoudnessType *loudnessType);

    int getDataNum() override { return m_resultWord; }
    void update() override;
    void reset() override;
    float correction() const { return m_correction; }

private:
    DspLoudnessType *m_loudnessType;
    float m_correction;
    int m_resultWord = 0;
};

#endif
