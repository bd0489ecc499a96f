#ifndef TESTS_INSTRUMENT_FEDOUTPUTDATA_H
#define TESTS_INSTRUMENT_FEDOUTPUTDATA_H

#include "dsp/dspcontroller.h"
#include "dsp/outputdata.h"

#include <cmath>

// Output data whose words the test sets, as a processor's frame would. The
// controller owns it (as every output data): startConfig frees it.
class FedOutputData : public OutputData
{
public:
    int getData() override { return bar; }
    int getDataNum() override { return numeric; }

    // The level word of a level in dB below full scale.
    static int wordOf(double db) { return int(std::lround(8388607.0 * std::pow(10.0, db / 20.0))); }

    int bar = 0;
    int numeric = 0;
};

#endif // TESTS_INSTRUMENT_FEDOUTPUTDATA_H
