/*
 * A block that swaps frames between a host and the graph. Each frame it stores every input channel
 * in the capture buffer and writes the next feed values to its outputs. Both buffers hold
 * StreamLength frames, frame-major, and their positions advance per channel and wrap together
 * after the last frame. Reset refills the capture with the start values and zeroes the outputs.
 */
#include "loudnessengine/blocks/afmemorystream.h"

#include "loudnessengine/blocks/parametervalue.h"
#include "loudnessengine/framework/afdata.h"
#include "loudnessengine/framework/aferrortext.h"
#include "loudnessengine/framework/dataparm.h"
#include "loudnessengine/framework/dataparmfunctor.h"

#include <memory>

const char *const AFMemoryStream_10in_2out::StreamLength = "StreamLength";
const char *const AFMemoryStream_10in_2out::StreamStartValues = "StreamStartValues";

AFMemoryStream_10in_2out::AFMemoryStream_10in_2out(const BlockConfig &config)
    : AlgoBase(0, 1024, 0, 1024, "MemoryStream", config), m_inputCount(config.nInputs),
      m_outputCount(config.nOutputs)
{
    dataParms().RegisterDataParm(
        StreamLength, std::make_unique<DataParm>(StreamLength, nullptr, nullptr,
                                   std::make_unique<DataParmFunctor<AFMemoryStream_10in_2out>>(
                                       this, &AFMemoryStream_10in_2out::onStreamLength)));
    SetParameterProperty(StreamLength, "UpdateOrder", -1.0);
    dataParms().RegisterDataParm(StreamStartValues, std::make_unique<DataParm>(StreamStartValues, &m_startValues));
    // m_length starts at 0, so this first length of 1 always allocates the buffers.
    SetDataParm(StreamLength, 1.0);
}

void AFMemoryStream_10in_2out::onStreamLength(const std::string &, const AFData &value)
{
    if (IsRunning())
        throw AFErrorText("The stream length cannot change while streaming.");
    const double x = FirstReal(value);
    // NaN fails the first test; an accepted value is truncated, so 2.7 gives 2 frames.
    if (!(x >= 1) || x > 1e6)
        throw AFErrorText("The stream length must be at least 1 frame.");
    const int n = static_cast<int>(x);
    if (n == m_length)
        return;
    m_length = n;
    // The feed holds output values and the capture input values: with 10 inputs, 2 outputs and 1
    // frame, that is 2 and 10 doubles.
    m_feed.assign(static_cast<size_t>(m_outputCount) * n, 0.0);
    m_capture.assign(static_cast<size_t>(m_inputCount) * n, 0.0);
}

const char *AFMemoryStream_10in_2out::GetNotReadyReason()
{
    if (!m_startValues)
        return nullptr;
    // Start values are optional; when given, they must be reals, one per input, like the ten in
    // the mode.
    if (m_startValues->type == AF_REAL && m_startValues->count == m_inputCount)
        return nullptr;
    return "The start values need one real per input channel.";
}

void AFMemoryStream_10in_2out::Reset()
{
    m_feed.assign(m_feed.size(), 0.0);
    m_capture.assign(m_capture.size(), 0.0);
    if (m_startValues && m_startValues->count == m_inputCount) {
        for (int f = 0; f < m_length; ++f) {
            for (int c = 0; c < m_inputCount; ++c)
                m_capture[static_cast<size_t>(f) * m_inputCount + c] = m_startValues->reals[c];
        }
    }
    m_frameCounter = 1;
    m_feedPosition = 0;
    m_capturePosition = 0;
    // The graph reads these outputs in the first frame of the new run: they
    // must not carry the last frame of the previous run into it (a reset
    // loudness maximum would keep that frame's level).
    for (int c = 1; c <= m_outputCount; ++c)
        writeOutput(c, 0.0);
}

void AFMemoryStream_10in_2out::processFrame()
{
    for (int c = 1; c <= m_inputCount; ++c)
        m_capture[m_capturePosition++] = input(c);
    for (int c = 1; c <= m_outputCount; ++c)
        writeOutput(c, m_feed[m_feedPosition++]);
    // The counter runs from 1 to m_length; with a length of 1, both positions return to 0 after
    // every frame.
    if (++m_frameCounter > m_length) {
        m_frameCounter = 1;
        m_feedPosition = 0;
        m_capturePosition = 0;
    }
}
