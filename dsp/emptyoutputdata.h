#ifndef DSP_EMPTYOUTPUTDATA_H
#define DSP_EMPTYOUTPUTDATA_H

#include "dsp/outputdata.h"

// A place holder in an output set for a measurement no instrument needs.
class EmptyOutputData : public OutputData
{
public:
    int getData() override { return 0; }
    int getDataNum() override { return 0; }
};

#endif
