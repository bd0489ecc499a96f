/*
 * Creates the processor programs by kind and runs their set-ups for instruments, through two
 * lookup tables. create finds the program's constructor in programTable. setup finds the set-up's
 * entry in setupTable, and that entry casts both the program and the instrument to the types its
 * member function takes before calling it. A pair of the wrong kinds is refused with a warning and
 * false. installDspPrograms puts one static instance behind DspPrograms, so every later call
 * reaches these tables.
 */
#include "dsp/standarddspprograms.h"

#include "dsp/dspcorrelatorinstrument.h"
#include "dsp/dspdialnorminstrument.h"
#include "dsp/dspprogrammeterinstrument.h"
#include "dsp/dsprtainstrument.h"
#include "dsp/dspsplsuminstrument.h"
#include "dsp/dspvectorscopeinstrument.h"
#include "dsp/mcdsp.h"
#include "dsp/rtadsp.h"
#include "dsp/spldsp.h"
#include "dsp/vscdsp.h"
#include "dsp/vscdualdsp.h"

#include <cstdio>

namespace {

// Turns each program class into a plain function pointer that fits programTable. The object comes
// from new and create does not keep it.
template <class Program> Dsp *make(int chip, int core)
{
    return new Program(chip, core);
}

const struct
{
    // The first entry that matches this kind is used.
    DspPrograms::Program program;
    Dsp *(*make)(int chip, int core);
} programTable[] = {
    {DspPrograms::SplProgram, make<SplDsp>},
    {DspPrograms::McProgram, make<McDsp>},
    {DspPrograms::RtaProgram, make<RtaDsp>},
    {DspPrograms::VscProgram, make<VscDsp>},
    {DspPrograms::VscDualProgram, make<VscDualDsp>},
};

// Always answers false, so a refusing caller can return its result directly.
bool refuseKind(const char *operation)
{
    std::printf("----warning: %s: processor or instrument of another kind\n", operation);
    return false;
}

// A set-up of a program for an instrument of the kind it takes; refused when
// either is of another kind.
template <class Program, class Instrument, bool (Program::*Setup)(Instrument *)>
bool run(Dsp *program, DspInstrument *instrument, const char *operation)
{
    // A null program or instrument also casts to null, so null input is refused with the same
    // warning. With Instrument = DspInstrument the instrument cast passes for any non-null
    // pointer.
    auto *typedProgram = dynamic_cast<Program *>(program);
    auto *typedInstrument = dynamic_cast<Instrument *>(instrument);
    if (!typedProgram || !typedInstrument)
        return refuseKind(operation);
    return (typedProgram->*Setup)(typedInstrument);
}

// The multicorrelator's set-up answers a block index, -1 for none.
bool runMcSetup(Dsp *program, DspInstrument *instrument, const char *operation)
{
    // Block index 0 counts as success and -1 as failure.
    auto *mc = dynamic_cast<McDsp *>(program);
    auto *correlator = dynamic_cast<DspCorrelatorInstrument *>(instrument);
    if (!mc || !correlator)
        return refuseKind(operation);
    return mc->setupSsaMc(correlator) >= 0;
}

// SplSetupSsaMc and McSetupSsaMc share the text "setupSsaMc". Only the program type each one casts
// to tells them apart.
const struct
{
    DspPrograms::Setup setup;
    const char *operation;
    bool (*run)(Dsp *program, DspInstrument *instrument, const char *operation);
} setupTable[] = {
    {DspPrograms::SplSetupProgramMeter, "setupProgramMeter",
     run<SplDsp, DspProgramMeterInstrument, &SplDsp::setupProgramMeter>},
    {DspPrograms::SplSetupDialnorm, "setupDialnorm",
     run<SplDsp, DspDialnormInstrument, &SplDsp::setupDialnorm>},
    {DspPrograms::SplSetupSplSum, "setupSplSum",
     run<SplDsp, DspSplSumInstrument, &SplDsp::setupSplSum>},
    {DspPrograms::SplSetupLra, "setupLra", run<SplDsp, DspInstrument, &SplDsp::setupLra>},
    {DspPrograms::SplSetupLoudnessNumeric, "setupLoudnessNumeric",
     run<SplDsp, DspInstrument, &SplDsp::setupLoudnessNumeric>},
    {DspPrograms::SplSetupLoudnessSum, "setupLoudnessSum",
     run<SplDsp, DspInstrument, &SplDsp::setupLoudnessSum>},
    {DspPrograms::SplSetupRadar, "setupRadar", run<SplDsp, DspInstrument, &SplDsp::setupRadar>},
    {DspPrograms::SplSetupSsaMc, "setupSsaMc",
     run<SplDsp, DspCorrelatorInstrument, &SplDsp::setupSsaMc>},
    {DspPrograms::McSetupSsaMc, "setupSsaMc", runMcSetup},
    {DspPrograms::VscSetupVsc, "setupVsc",
     run<VscDsp, DspVectorscopeInstrument, &VscDsp::setupVsc>},
    {DspPrograms::RtaSetupRta, "setupRta", run<RtaDsp, DspRtaInstrument, &RtaDsp::setupRta>},
};

} // namespace

// Any kind missing from programTable gives nullptr. The programme meter is one such kind.
Dsp *StandardDspPrograms::create(Program program, int chip, int core)
{
    for (const auto &entry : programTable)
        if (entry.program == program)
            return entry.make(chip, core);
    return nullptr;
}

// A null group and a program of the wrong type both get the same warning and false.
bool StandardDspPrograms::setupAudioGroup(Dsp *spl, DspAudioGroup *group)
{
    auto *program = dynamic_cast<SplDsp *>(spl);
    if (!program || !group) {
        std::printf("----warning: setupAudioGroup: no SplDsp for the group\n");
        return false;
    }
    return program->setupAudioGroup(group);
}

// A setup value missing from setupTable answers false without printing a warning.
bool StandardDspPrograms::setup(Setup setup, Dsp *program, DspInstrument *instrument)
{
    for (const auto &entry : setupTable)
        if (entry.setup == setup)
            return entry.run(program, instrument, entry.operation);
    return false;
}

// False when mc is null or is not an McDsp.
bool StandardDspPrograms::isSsaMcPossible(Dsp *mc)
{
    auto *program = dynamic_cast<McDsp *>(mc);
    return program && program->isSsaMcPossible();
}

void installDspPrograms()
{
    // The static object lives until the program ends, so the pointer handed to install stays
    // valid. Calling this again installs the same object.
    static StandardDspPrograms programs;
    DspPrograms::install(&programs);
}
