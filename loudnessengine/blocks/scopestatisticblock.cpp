/*
 * Tracks the minimum or maximum of all inputs and writes it to output 1, either restarting every
 * frame or accumulating since the last reset. The statistic has no default, so the block stays not
 * ready until it is set; the scope defaults to global.
 */
#include "loudnessengine/blocks/scopestatisticblock.h"

#include "loudnessengine/blocks/parametervalue.h"
#include "loudnessengine/framework/afdata.h"
#include "loudnessengine/framework/aferrortext.h"
#include "loudnessengine/framework/dataparm.h"
#include "loudnessengine/framework/dataparmfunctor.h"

#include <memory>

const char *const ScopeStatisticBlock::Statistic = "Statistic";
const char *const ScopeStatisticBlock::Scope = "Scope";

ScopeStatisticBlock::ScopeStatisticBlock(const BlockConfig &config)
    : AlgoBase(1, 1000, 1, 1, "ScopeStatistic", config)
{
    typedef DataParmFunctor<ScopeStatisticBlock> Functor;
    dataParms().RegisterDataParm(Statistic, std::make_unique<DataParm>(Statistic, nullptr, nullptr,
                                                         std::make_unique<Functor>(this, &ScopeStatisticBlock::onStatistic)));
    dataParms().RegisterDataParm(Scope, std::make_unique<DataParm>(Scope, nullptr, nullptr,
                                                     std::make_unique<Functor>(this, &ScopeStatisticBlock::onScope)));
    m_statistic = NoStatistic;
    SetDataParm(Scope, std::string("global"));
}

void ScopeStatisticBlock::onStatistic(const std::string &, const AFData &value)
{
    const std::string &text = FirstText(value);
    if (text == "min")
        m_statistic = Minimum;
    else if (text == "max")
        m_statistic = Maximum;
    else
        throw AFErrorText("The statistic must be min or max.");
    // Changing the statistic restarts the accumulator with the matching start value; changing the
    // scope does not.
    resetAccumulator();
}

void ScopeStatisticBlock::onScope(const std::string &, const AFData &value)
{
    const std::string &text = FirstText(value);
    if (text == "global")
        m_perFrame = false;
    else if (text == "sample")
        m_perFrame = true;
    else
        throw AFErrorText("The scope must be global or sample.");
}

const char *ScopeStatisticBlock::GetNotReadyReason()
{
    return m_statistic == NoStatistic ? "The statistic is not set." : nullptr;
}

void ScopeStatisticBlock::resetAccumulator()
{
    // The start values ±1e38 are replaced by the first input below them (min) or above them (max);
    // with no statistic the accumulator is 0.
    m_accumulator = m_statistic == Minimum ? 1e38 : m_statistic == Maximum ? -1e38 : 0.0;
}

void ScopeStatisticBlock::Reset()
{
    resetAccumulator();
}

void ScopeStatisticBlock::processFrame()
{
    // Sample scope restarts here, so the output is the extreme of this frame's inputs only.
    if (m_perFrame)
        resetAccumulator();
    const int inputs = GetNumInputs();
    for (int c = 1; c <= inputs; ++c) {
        const double x = input(c);
        // Inputs are numbered from 1. Example: taking the max of 3 and 5 after an earlier 7 gives
        // 7 in global scope and 5 in sample scope.
        if (m_statistic == Minimum)
            m_accumulator = x > m_accumulator ? m_accumulator : x;
        else if (m_statistic == Maximum)
            m_accumulator = x < m_accumulator ? m_accumulator : x;
    }
    writeOutput(1, m_accumulator);
}
