/*
 * Computes level statistics on top of LevelHistogram. The four histogram parameters share
 * onHistogram, which rebuilds the histogram once all of them have values, and the list handlers
 * size the value buffers. Each frame, processFrame may reset the histogram on input 3, adds input
 * 1 while input 2 is open, and calls evaluate after every EvaluationInterval values or when input
 * 2 closes with values pending. evaluate computes gated energy means and percentiles, writes them
 * to the outputs and transmits the percentiles and, if asked, the bin counts.
 */
#include "loudnessengine/blocks/percentileblock.h"

#include "loudnessengine/blocks/levelhistogram.h"
#include "loudnessengine/framework/afdata.h"
#include "loudnessengine/framework/aferrortext.h"
#include "loudnessengine/framework/dataparm.h"
#include "loudnessengine/framework/dataparmfunctor.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

const char *const PercentileBlock::HistogramMin = "HistogramMin";
const char *const PercentileBlock::HistogramMax = "HistogramMax";
const char *const PercentileBlock::HistogramStep = "HistogramStep";
const char *const PercentileBlock::HistogramWindow = "HistogramWindow";
const char *const PercentileBlock::EvaluationInterval = "EvaluationInterval";
const char *const PercentileBlock::Percentiles = "Percentiles";
const char *const PercentileBlock::LinearInput = "LinearInput";
const char *const PercentileBlock::ExportHistogram = "ExportHistogram";
const char *const PercentileBlock::GateOffsets = "GateOffsets";
const char *const PercentileBlock::PercentileGate = "PercentileGate";
const char *const PercentileBlock::GatingMode = "GatingMode";
const char *const PercentileBlock::PercentileResults = "PercentileResults";
const char *const PercentileBlock::HistogramCounts = "HistogramCounts";

PercentileBlock::PercentileBlock(const BlockConfig &config)
    : AlgoBase(1, 3, 0, 100, "Percentile", config)
{
    registerRealWithHandler(HistogramMin, &m_min, &PercentileBlock::onHistogram);
    registerRealWithHandler(HistogramMax, &m_max, &PercentileBlock::onHistogram);
    registerRealWithHandler(HistogramStep, &m_step, &PercentileBlock::onHistogram);
    registerRealWithHandler(HistogramWindow, &m_window, &PercentileBlock::onHistogram);
    registerReal(EvaluationInterval, &m_evaluationInterval);
    SetDataParm(EvaluationInterval, 1.0);
    dataParms().RegisterDataParm(
        Percentiles, std::make_unique<DataParm>(Percentiles, &m_percentileList, nullptr,
                                  std::make_unique<DataParmFunctor<PercentileBlock>>(this, &PercentileBlock::onPercentiles)));
    DescribeDataParm(Percentiles, 0, 100, 50, "lin", "pct");
    registerReal(LinearInput, &m_linearInput);
    DescribeDataParm(LinearInput, 0, 1, 0, "lin", "");
    registerReal(ExportHistogram, &m_export);
    DescribeDataParm(ExportHistogram, 0, 1, 0, "lin", "");
    dataParms().RegisterDataParm(
        GateOffsets, std::make_unique<DataParm>(GateOffsets, &m_gateList, nullptr,
                                  std::make_unique<DataParmFunctor<PercentileBlock>>(this, &PercentileBlock::onGates)));
    dataParms().RegisterDataParm(PercentileGate, std::make_unique<DataParm>(PercentileGate, &m_percentileGate));
    registerReal(GatingMode, &m_gatingMode);
    DescribeDataParm(GatingMode, 0, 1, 0, "lin", "");
    RegisterTransmitterParm(PercentileResults);
    RegisterTransmitterParm(HistogramCounts);
}

PercentileBlock::~PercentileBlock()
{
    LevelHistogramFree(m_histogram);
    delete m_results;
}

void PercentileBlock::registerReal(const char *name, const double **mirror)
{
    dataParms().RegisterDataParm(name, std::make_unique<DataParm>(name, nullptr, mirror));
    SetParameterProperty(name, "DataType", 2.0);
}

void PercentileBlock::registerRealWithHandler(const char *name, const double **mirror,
                                              void (PercentileBlock::*handler)(const std::string &, const AFData &))
{
    dataParms().RegisterDataParm(
        name, std::make_unique<DataParm>(name, nullptr, mirror, std::make_unique<DataParmFunctor<PercentileBlock>>(this, handler)));
    SetParameterProperty(name, "DataType", 2.0);
}

void PercentileBlock::onHistogram(const std::string &, const AFData &)
{
    // Any of the four may still be unset when one of them changes; all must have a value before a
    // histogram can be built.
    if (!m_min || !m_max || !m_step || !m_window)
        throw AFErrorText("The histogram parameters need a value each.");
    // The window is range-checked as a double before the conversion to int32_t below, where a
    // fractional window is truncated.
    const double window = *m_window;
    if (!(window >= 0) || window > LevelHistogram::MaxWindow)
        throw AFErrorText("The histogram window is out of range.");
    // The new histogram is built before the old one is freed, so a refused combination throws and
    // keeps the previous histogram in use.
    LevelHistogram *created = LevelHistogramCreate(static_cast<float>(*m_min), static_cast<float>(*m_max),
                                                   static_cast<float>(*m_step), static_cast<int32_t>(window), 0);
    if (!created)
        throw AFErrorText("The histogram could not be created with these limits.");
    LevelHistogramFree(m_histogram);
    m_histogram = created;
    // The count since evaluation restarts because the new histogram is empty.
    m_valuesSinceEvaluation = 0;
}

void PercentileBlock::checkList(const AFData &value) const
{
    if (value.type != AF_REAL || value.dims.size() != 1)
        throw AFErrorText("The list must be a one-dimensional real vector.");
    // Each list entry needs an output of its own, so a list longer than the outputs is refused.
    if (value.count > GetNumOutputs())
        throw AFErrorText("The list is longer than the number of outputs.");
}

void PercentileBlock::onPercentiles(const std::string &, const AFData &value)
{
    checkList(value);
    for (int32_t i = 0; i < value.count; ++i) {
        if (!(value.reals[i] >= 0 && value.reals[i] <= 100))
            throw AFErrorText("A percentile must lie between 0 and 100.");
    }
    // Everything is allocated before anything is replaced, so running out of
    // memory leaves the block as it was.
    std::unique_ptr<AFData> results(new AFData(value.count, AF_REAL));
    results->fillPos = value.count;
    std::vector<double> values(static_cast<size_t>(value.count), 0.0);
    m_percentileCount = value.count;
    m_percentileValues.swap(values);
    delete m_results;
    m_results = results.release();
}

void PercentileBlock::onGates(const std::string &, const AFData &value)
{
    // Only the number of gates is kept here; the offsets themselves are read through m_gateList at
    // each evaluation.
    checkList(value);
    std::vector<double> means(static_cast<size_t>(value.count), 0.0);
    m_gateCount = value.count;
    m_gatedMeans.swap(means);
}

const char *PercentileBlock::GetNotReadyReason()
{
    if (!m_histogram)
        return "The histogram parameters are not all set.";
    if (!m_percentileList)
        return "The percentiles are not set.";
    return nullptr;
}

void PercentileBlock::Reset()
{
    LevelHistogramReset(m_histogram);
    m_valuesSinceEvaluation = 0;
    m_percentileThreshold = 0.0;
    // Each output that will carry a percentile or a gated mean starts at the histogram minimum
    // until the first evaluation.
    const int k = std::min(GetNumOutputs(), m_percentileCount + m_gateCount);
    for (int c = 1; c <= k; ++c)
        writeOutput(c, *m_min);
}

void PercentileBlock::processFrame()
{
    const int inputs = GetNumInputs();
    // A reset on input 3 happens before this frame's value is added, so that value becomes the
    // first in the emptied histogram.
    if (inputs == 3 && input(3) >= 1) {
        LevelHistogramReset(m_histogram);
        m_valuesSinceEvaluation = 0;
    }
    if (inputs == 1 || input(2) >= 1) {
        double x = input(1);
        if (mirrored(m_linearInput, 0.0) != 0.0)
            x = x < 1e-10 ? -200.0 : 20.0 * std::log10(x);
        LevelHistogramAdd(m_histogram, static_cast<float>(x));
        ++m_valuesSinceEvaluation;
    }
    // The interval is truncated, so 2.7 evaluates every 2 values; an interval of 0 or less
    // evaluates on every frame.
    const double interval = std::trunc(mirrored(m_evaluationInterval, 1.0));
    // When input 2 closes, the pending values are evaluated at once so the last partial batch is
    // published; the count is then 0, so this does not repeat.
    const bool runClosed = inputs >= 2 && input(2) < 1 && m_valuesSinceEvaluation > 0;
    if (m_valuesSinceEvaluation >= interval || runClosed)
        evaluate();
}

void PercentileBlock::evaluate()
{
    m_valuesSinceEvaluation = 0;
    const double gatingMode = mirrored(m_gatingMode, 0.0);
    // In mode 1, u is the energy mean over the whole range, and the gates and the percentile gate
    // are offsets from it. In mode 0 they are absolute levels. In other modes the gates are
    // offsets from 0 and the percentile threshold is left unchanged.
    const double u = gatingMode == 1 ? LevelHistogramEnergyMean(m_histogram, static_cast<float>(*m_min)) : 0.0;
    for (int32_t i = 0; i < m_gateCount; ++i) {
        const double gate = m_gateList->reals[static_cast<size_t>(i)];
        const double level = gatingMode != 0 ? u + gate : gate;
        m_gatedMeans[static_cast<size_t>(i)] = LevelHistogramEnergyMean(m_histogram, static_cast<float>(level));
    }
    // The threshold is kept between evaluations and replaced only while a real, non-empty
    // PercentileGate is set.
    const bool gated = m_percentileGate && !m_percentileGate->IsEmpty() && m_percentileGate->type == AF_REAL;
    if (gated) {
        const double first = m_percentileGate->reals[0];
        if (gatingMode == 0)
            m_percentileThreshold = first;
        else if (gatingMode == 1)
            m_percentileThreshold = u + first;
    }
    for (int32_t i = 0; i < m_percentileCount; ++i) {
        const float percentage = static_cast<float>(m_percentileList->reals[static_cast<size_t>(i)]);
        // Without a percentile gate, each percentile uses every collected value from the bottom of
        // the range.
        m_percentileValues[static_cast<size_t>(i)]
            = gated ? LevelHistogramPercentile(m_histogram, percentage, static_cast<float>(m_percentileThreshold))
                    : LevelHistogramPercentileAll(m_histogram, percentage);
    }
    // Outputs are filled with percentiles, then gated means, then zeros. With 3 outputs, 2
    // percentiles and 2 gates, k1 is 2 and k2 is 3, so output 3 takes the first gated mean and the
    // second is not output.
    const int outputs = GetNumOutputs();
    const int k1 = std::min(m_percentileCount, outputs);
    const int k2 = std::min(m_percentileCount + m_gateCount, outputs);
    for (int c = 1; c <= k1; ++c)
        writeOutput(c, m_percentileValues[static_cast<size_t>(c - 1)]);
    for (int c = k1 + 1; c <= k2; ++c)
        writeOutput(c, m_gatedMeans[static_cast<size_t>(c - k1 - 1)]);
    for (int c = k2 + 1; c <= outputs; ++c)
        writeOutput(c, 0.0);
    for (int32_t i = 0; i < m_percentileCount; ++i)
        m_results->reals[static_cast<size_t>(i)] = m_percentileValues[static_cast<size_t>(i)];
    // The results buffer was sized in onPercentiles to the same count as m_percentileValues, so
    // every entry is written.
    m_results->fillPos = m_results->count;
    TransmitParm(PercentileResults, *m_results);
    if (mirrored(m_export, 0.0) != 0.0) {
        const int32_t bins = LevelHistogramBinCount(m_histogram);
        const uint32_t *counts = LevelHistogramCounts(m_histogram);
        // Bin counts are sent as reals, one per bin, appended through fillPos.
        AFData binCounts(bins, AF_REAL);
        for (int32_t i = 0; i < bins; ++i)
            binCounts.reals[binCounts.fillPos++] = static_cast<double>(counts[i]);
        TransmitParm(HistogramCounts, binCounts);
    }
}
