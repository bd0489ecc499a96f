#include "dsp/vscdualdsp.h"

#include "dsp/dspvectorscopeinstrument.h"
#include "utility/functiontrace.h"

VscDualDsp::VscDualDsp(int chip, int core)
    : VscDsp("VECDUAL.PBL", chip, core)
{
}

VscDualDsp::~VscDualDsp() = default;

const char *VscDualDsp::getClassName() const
{
    return "VscDualDsp";
}

void VscDualDsp::setupVsc(DspVectorscopeInstrument *instrument)
{
    FunctionTrace trace("dsp/vscdualdsp.cpp", "VscDualDsp::setupVsc");
    if (!firstInstrument())
        instrument->setTraceIndex(0);
    else if (!secondInstrument())
        instrument->setTraceIndex(1);
    VscDsp::setupVsc(instrument);
}
