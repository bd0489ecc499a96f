#ifndef DSP_VSCDUALDSP_H
#define DSP_VSCDUALDSP_H

#include "dsp/vscdsp.h"

// The vectorscope program for two vectorscope instruments on one core
// ("VECDUAL.PBL"): the first instrument draws the even words of the buffer,
// the second the odd ones.
class VscDualDsp : public VscDsp
{
public:
    VscDualDsp(int chip, int core);
    ~VscDualDsp() override;

    const char *getClassName() const override;
    bool setupVsc(DspVectorscopeInstrument *instrument) override;
};

#endif
