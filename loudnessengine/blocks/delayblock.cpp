/*
 * A block that delays each channel by a whole number of frames. onDelay turns the delay time in
 * seconds into frames using the sample rate and rebuilds one ring per channel, primed with the
 * fill value. processFrame returns each ring's oldest value and stores the new input in its place.
 * With no rings, which follows from a zero rate or a delay under one frame, inputs pass straight
 * through.
 */
#include "loudnessengine/blocks/delayblock.h"

#include "loudnessengine/framework/afdata.h"
#include "loudnessengine/framework/aferrortext.h"
#include "loudnessengine/framework/dataparm.h"
#include "loudnessengine/framework/dataparmfunctor.h"

#include <cmath>
#include <limits>
#include <memory>

const char *const DelayBlock::DelayTime = "DelayTime";
const char *const DelayBlock::DelayFill = "DelayFill";

DelayBlock::DelayBlock(const BlockConfig &config)
    : AlgoBase(1, 1024, 1, 1024, "Delay", config), m_channels(config.nInputs)
{
    if (config.nInputs != config.nOutputs)
        throw AFErrorText("The number of inputs must equal the number of outputs.");
    registerReal(DelayTime, &m_delayTime, &DelayBlock::onDelay);
    SetParameterProperty(DelayTime, "Min", 0.0);
    registerReal(DelayFill, &m_fillValue, &DelayBlock::onFill);
    typedef DataParmFunctor<DelayBlock> Functor;
    // onDelay is paired with the fill handler and with the sample-rate handler, because the rings
    // depend on both.
    dataParms().SetUpdateOrder(std::make_unique<Functor>(this, &DelayBlock::onDelay), std::make_unique<Functor>(this, &DelayBlock::onFill));
    dataParms().SetUpdateOrder(std::make_unique<Functor>(this, &DelayBlock::onDelay),
                               std::make_unique<DataParmFunctor<AlgoBase>>(this, &AlgoBase::OnSampleRateChanged));
    SetDataParm(DelayFill, 0.0);
}

// Registers a real parameter exposed through mirror; GetNotReadyReason and onDelay read
// m_delayTime and m_fillValue through it.
void DelayBlock::registerReal(const char *name, const double **mirror,
                              void (DelayBlock::*handler)(const std::string &, const AFData &))
{
    dataParms().RegisterDataParm(name,
                                 std::make_unique<DataParm>(name, nullptr, mirror, std::make_unique<DataParmFunctor<DelayBlock>>(this, handler)));
    SetParameterProperty(name, "DataType", 2.0);
}

void DelayBlock::onFill(const std::string &, const AFData &value)
{
    // Only validates; the fill reaches the rings when onDelay next rebuilds them.
    if (!value.IsRealScalar())
        throw AFErrorText("The fill value must be a real scalar.");
}

void DelayBlock::onDelay(const std::string &, const AFData &value)
{
    if (value.reals.empty())
        throw AFErrorText("The delay time must be a real number.");
    // The sample rate arrives later when the delay is set first: pass
    // through until then.
    const double rate = GetSampleRate() > 0 ? GetSampleRate() : 0.0;
    // Example: a rate of 100 and 0.2 s give 20 frames. NaN fails the check below, and a negative
    // time gives no rings.
    const double frames = std::trunc(rate * value.reals[0]);
    if (!(frames <= MaxFrames))
        throw AFErrorText("The delay is too long.");
    const double fill = mirrored(m_fillValue, 0.0);
    m_lines.clear();
    const int n = static_cast<int>(frames);
    if (n < 1)
        return;
    m_lines.resize(static_cast<size_t>(m_channels));
    for (SampleRing &line : m_lines) {
        SampleRingLineReset(line);
        line.length = n;
        line.fillValue = fill;
        line.writeIndex = 0;
        line.fill();
    }
}

const char *DelayBlock::GetNotReadyReason()
{
    return m_delayTime ? nullptr : "The delay time is not set.";
}

void DelayBlock::Reset()
{
    for (SampleRing &line : m_lines)
        line.fill();
}

void DelayBlock::processFrame()
{
    if (m_lines.empty()) {
        for (int c = 1; c <= m_channels; ++c)
            writeOutput(c, input(c));
        return;
    }
    for (int c = 1; c <= m_channels; ++c) {
        SampleRing &line = m_lines[static_cast<size_t>(c - 1)];
        // Read before write: a ring of n frames returns the input from n frames earlier. With n =
        // 3, frame 4 outputs frame 1's input, and the first three outputs are the values primed by
        // fill().
        const double y = line.values[static_cast<size_t>(line.writeIndex)];
        line.values[static_cast<size_t>(line.writeIndex)] = input(c);
        if (++line.writeIndex == line.length)
            line.writeIndex = 0;
        writeOutput(c, y);
    }
}
