#ifndef DSP_SMAXOUTPUTDATA_H
#define DSP_SMAXOUTPUTDATA_H

#include "dsp/maxoutputdata.h"

// The maximum of the short-term loudness.
class SMaxOutputData : public MaxOutputData
{
public:
    explicit SMaxOutputData(OutputData *shortTerm);
    void update() override;
};

#endif
