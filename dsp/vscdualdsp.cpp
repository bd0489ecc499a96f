/*
 * The same driver as VscDsp running the dual image. Each instrument gets its trace index before
 * the base class links it.
 */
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

bool VscDualDsp::setupVsc(DspVectorscopeInstrument *instrument)
{
    FunctionTrace trace("dsp/vscdualdsp.cpp", "VscDualDsp::setupVsc");
    if (!instrument)
        return false;
    // The first instrument gets trace 0 and the second trace 1. A third gets no index.
    if (!firstInstrument())
        instrument->setTraceIndex(0);
    else if (!secondInstrument())
        instrument->setTraceIndex(1);
    return VscDsp::setupVsc(instrument);
}
