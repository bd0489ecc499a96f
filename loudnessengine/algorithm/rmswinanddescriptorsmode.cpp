// The stored values of "Mode_RmsWinAndDescriptors_60Hz". They are kept in
// the framework's byte form, as every stored mode is, and decoded when the
// mode is applied.
#include "loudnessengine/algorithm/loudnessblocknames.h"
#include "loudnessengine/algorithm/modetable.h"
#include "loudnessengine/blocks/afmemorystream.h"
#include "loudnessengine/blocks/decibelblock.h"
#include "loudnessengine/blocks/delayblock.h"
#include "loudnessengine/blocks/logconversionblock.h"
#include "loudnessengine/blocks/operatorblock.h"
#include "loudnessengine/blocks/percentileblock.h"
#include "loudnessengine/blocks/rmswindowblock.h"
#include "loudnessengine/blocks/scopestatisticblock.h"
#include "loudnessengine/framework/afdata.h"
#include "loudnessengine/framework/afdataqueue.h"

#include <vector>

namespace {

using namespace LoudnessBlockNames;

// A mode value before encoding. A non-null text makes it a String; otherwise reals makes it a Real
// with that many elements, which may be none.
struct ModeValue
{
    const char *block;
    const char *parameter;
    const char *text;             // a String value when set
    std::vector<double> reals;    // else a Real value of these elements

};

// A Real with one element.
ModeValue real(const char *block, const char *parameter, double value)
{
    return { block, parameter, nullptr, { value } };
}

// An empty vector is allowed, as for IntegratedHistogram's Percentiles.
ModeValue realVector(const char *block, const char *parameter, std::vector<double> values)
{
    return { block, parameter, nullptr, values };
}

// A String; its reals stay empty and are not encoded.
ModeValue text(const char *block, const char *parameter, const char *value)
{
    return { block, parameter, value, {} };
}

// List order becomes record order, which is the order the mode is applied in. StreamStartValues
// has ten reals because the stream block is only ready with one real per input channel.
std::vector<ModeValue> modeValues()
{
    typedef PercentileBlock P;
    typedef RmsWindowBlock W;
    typedef LogConversionBlock L;
    typedef DelayBlock D;
    typedef DecibelBlock B;
    // Traced through DecibelBlock: mode -2 takes inputs in dB and the gain as power, so a gain of
    // -70 becomes 1e-7 linear. An input of -65 dB then gives a difference of 5 and a first output
    // of about 3.16, and DecibelAbove turns on once the input passes -70 dB. Delay times are in
    // seconds.
    return {
        real(MaxWindow, W::HopLength, 1.0),
        real(SlidingWindow, W::HopLength, 15.0),
        real(InputLevels, L::LogInverse, 0.0),
        real(InputLevels, L::LogOffset, -0.6881),
        real(InputLevels, L::LogFactor, 10.0),
        real(SlidingWindow, W::HistoryLength, 28800.0),
        real(SlidingWindow, W::WindowExponent, 1.0),
        real(SlidingWindow, W::WindowLength, 180.0),
        real(MaxWindow, W::HistoryLength, 600.0),
        real(MaxWindow, W::WindowExponent, 1.0),
        real(MaxWindow, W::WindowLength, 24.0),
        text(MaxHold, ScopeStatisticBlock::Scope, "global"),
        text(MaxHold, ScopeStatisticBlock::Statistic, "max"),
        real(MomentaryCentreDelay, D::DelayTime, 0.2),
        real(MomentaryCentreDelay, D::DelayFill, -120.0),
        real(MomentaryEndDelay, D::DelayTime, 0.4),
        real(MomentaryEndDelay, D::DelayFill, -120.0),
        real(MomentaryGateNow, B::DecibelMode, -2.0),
        real(MomentaryGateNow, B::DecibelGain, -70.0),
        real(MomentaryGateEnd, B::DecibelMode, -2.0),
        real(MomentaryGateEnd, B::DecibelGain, -70.0),
        text(MomentaryGateAnd, OperatorBlock::OperationKind, "Logical"),
        real(IntegratedHistogram, P::EvaluationInterval, 15.0),
        real(IntegratedHistogram, P::HistogramStep, 0.05),
        real(IntegratedHistogram, P::HistogramMax, 15.0),
        real(IntegratedHistogram, P::HistogramMin, -120.0),
        real(IntegratedHistogram, P::LinearInput, 0.0),
        realVector(IntegratedHistogram, P::Percentiles, {}),
        real(IntegratedHistogram, P::GateOffsets, -10.0),
        real(IntegratedHistogram, P::GatingMode, 1.0),
        real(IntegratedHistogram, P::ExportHistogram, 0.0),
        real(IntegratedHistogram, P::HistogramWindow, 0.0),
        real(ShortTermCentreDelay, D::DelayTime, 1.5),
        real(ShortTermCentreDelay, D::DelayFill, -120.0),
        real(ShortTermEndDelay, D::DelayTime, 3.0),
        real(ShortTermEndDelay, D::DelayFill, -120.0),
        real(ShortTermGateNow, B::DecibelMode, -2.0),
        real(ShortTermGateNow, B::DecibelGain, -70.0),
        real(ShortTermGateEnd, B::DecibelMode, -2.0),
        real(ShortTermGateEnd, B::DecibelGain, -70.0),
        text(ShortTermGateAnd, OperatorBlock::OperationKind, "Logical"),
        real(RangeHistogram, P::EvaluationInterval, 15.0),
        real(RangeHistogram, P::HistogramStep, 0.1),
        real(RangeHistogram, P::HistogramMax, 15.05),
        real(RangeHistogram, P::HistogramMin, -119.95),
        real(RangeHistogram, P::LinearInput, 0.0),
        real(RangeHistogram, P::PercentileGate, -20.0),
        realVector(RangeHistogram, P::Percentiles, { 10.0, 95.0 }),
        real(RangeHistogram, P::GateOffsets, -100.0),
        real(RangeHistogram, P::GatingMode, 1.0),
        real(RangeHistogram, P::ExportHistogram, 0.0),
        real(RangeHistogram, P::HistogramWindow, 0.0),
        real(DescriptorLevels, L::LogInverse, 0.0),
        real(DescriptorLevels, L::LogOffset, -0.6881),
        real(DescriptorLevels, L::LogFactor, 10.0),
        realVector(Stream, AFMemoryStream_10in_2out::StreamStartValues,
               { -120.0, -120.0, -120.0, -120.0, -120.0, -120.0, -120.0, -120.0, -120.0, 0.0 }),
    };
}

// Encodes each value by sending it through a fresh AFDataQueue and reading back every byte the
// queue holds, so each record carries exactly one encoded value.
ModeTable buildMode()
{
    ModeTable table;
    for (const ModeValue &v : modeValues()) {
        const AFData value = v.text ? AFData(v.text) : AFData(v.reals);
        AFDataQueue queue;
        queue.SendAFData(&value);
        ModeRecord record;
        record.blockName = v.block;
        record.parameterName = v.parameter;
        record.bytes.resize(queue.size());
        // Reads the whole queue; the byte count is passed as an int.
        queue.Read(record.bytes.data(), static_cast<int>(record.bytes.size()));
        table.records.push_back(record);
    }
    return table;
}

} // namespace

const ModeTable &RmsWinAndDescriptorsMode()
{
    // Built on the first call. C++ runs this initialisation once even when first calls run
    // concurrently, and the table lives until the program exits, so the registry's stored pointer
    // stays valid.
    static const ModeTable table = buildMode();
    return table;
}
