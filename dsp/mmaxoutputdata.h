#ifndef DSP_MMAXOUTPUTDATA_H
#define DSP_MMAXOUTPUTDATA_H

#include "dsp/maxoutputdata.h"

// The maximum of the momentary loudness.
class MMaxOutputData : public MaxOutputData
{
public:
    explicit MMaxOutputData(OutputData *momentary);
    void update() override;
};

#endif
