/*
 * Computes a sliding power mean of one input. Each frame's |x|^p is summed over a hop of H frames,
 * and each completed hop sum goes into a ring. A running sum adds the newest entry and subtracts
 * the one leaving the window, so the cost per frame does not depend on the window length. The
 * parameter handlers check and round the sizes, then call reconfigure, which resizes the ring and
 * rebuilds the running sum. Until a window length is set, reconfigure does nothing and
 * GetNotReadyReason reports the block as not ready.
 */
#include "loudnessengine/blocks/rmswindowblock.h"

#include "loudnessengine/blocks/parametervalue.h"
#include "loudnessengine/framework/afdata.h"
#include "loudnessengine/framework/aferrortext.h"
#include "loudnessengine/framework/dataparm.h"
#include "loudnessengine/framework/dataparmfunctor.h"

#include <cmath>
#include <memory>

const char *const RmsWindowBlock::WindowExponent = "WindowExponent";
const char *const RmsWindowBlock::WindowLength = "WindowLength";
const char *const RmsWindowBlock::HopLength = "HopLength";
const char *const RmsWindowBlock::HistoryLength = "HistoryLength";

RmsWindowBlock::RmsWindowBlock(const BlockConfig &config)
    : AlgoBase(1, 1, 1, 1, "RmsWindow", config)
{
    if (config.nInputs != config.nOutputs)
        throw AFErrorText("The number of inputs must equal the number of outputs.");
    // Starts with an empty ring of length 0, so the first reconfigure has nothing to copy from it.
    SampleRingLineReset(m_ring);
    typedef DataParmFunctor<RmsWindowBlock> Functor;
    dataParms().RegisterDataParm(WindowExponent, std::make_unique<DataParm>(WindowExponent, nullptr, nullptr,
                                                              std::make_unique<Functor>(this, &RmsWindowBlock::onExponent)));
    dataParms().RegisterDataParm(WindowLength, std::make_unique<DataParm>(WindowLength, nullptr, nullptr,
                                                            std::make_unique<Functor>(this, &RmsWindowBlock::onWindow)));
    dataParms().RegisterDataParm(HopLength, std::make_unique<DataParm>(HopLength, nullptr, nullptr,
                                                         std::make_unique<Functor>(this, &RmsWindowBlock::onSize)));
    SetParameterProperty(HopLength, "UpdateOrder", 1.0);
    dataParms().RegisterDataParm(HistoryLength, std::make_unique<DataParm>(HistoryLength, nullptr, nullptr,
                                                             std::make_unique<Functor>(this, &RmsWindowBlock::onSize)));
    // These defaults run their handlers, but with no window yet reconfigure returns early, so the
    // ring is only built once WindowLength is set.
    SetDataParm(WindowExponent, 2.0);
    SetDataParm(HopLength, 1.0);
    SetDataParm(HistoryLength, 0.0);
}

void RmsWindowBlock::onExponent(const std::string &, const AFData &value)
{
    if (IsRunning())
        throw AFErrorText("The window exponent cannot change while streaming.");
    const double p = FirstReal(value);
    // Written as !(p > 0) so that NaN is refused too.
    if (!(p > 0))
        throw AFErrorText("The window exponent must be greater than 0.");
    m_exponent = p;
    m_inverseExponent = 1 / p;
    // Exponents 2 and 1 get cheaper paths in processFrame: x*x with a square root, or |x| with no
    // root. Any other value uses pow both ways.
    m_kind = p == 2 ? MeanSquare : p == 1 ? MeanAbsolute : MeanPower;
}

void RmsWindowBlock::onWindow(const std::string &, const AFData &value)
{
    const double x = FirstReal(value);
    // x is compared with the current hop before rounding, and NaN fails the first test; for
    // example, with a hop of 4 a window of 3.5 is refused.
    if (!(x >= 1) || x < m_hop)
        throw AFErrorText("The window must be at least 1 frame and not shorter than the hop.");
    if (x > MaxFrames)
        throw AFErrorText("The window is too long.");
    // Adding 0.5 and then truncating rounds these positive values to nearest: 2.5 becomes 3.
    m_window = static_cast<int>(x + 0.5);
    // This is not a forced reset, but reconfigure resets anyway whenever the history is shorter
    // than the window.
    reconfigure(false);
}

void RmsWindowBlock::onSize(const std::string &name, const AFData &value)
{
    const double x = FirstReal(value);
    if (name == HopLength) {
        if (!(x >= 1) || x > MaxFrames)
            throw AFErrorText("The hop must be at least 1 frame.");
        m_hop = static_cast<int>(x + 0.5);
        // A new hop changes what each ring entry holds (a sum over hop frames), so the stored
        // entries are cleared.
        reconfigure(true);
    } else {
        // A history of 0 is allowed; the ring is then sized from the window.
        if (!(x >= 0) || x > MaxFrames)
            throw AFErrorText("The history must not be negative.");
        m_history = static_cast<int>(x + 0.5);
        reconfigure(false);
    }
}

int RmsWindowBlock::entryBack(int places) const
{
    // C++ % truncates toward zero, so the remainder lies in (-length, length) and one addition
    // wraps it. Example: write index 1, length 4, 3 places back gives -2, which becomes 2.
    int index = (m_ring.writeIndex - places) % m_ringLength;
    return index < 0 ? index + m_ringLength : index;
}

void RmsWindowBlock::reconfigure(bool reset)
{
    // The constructor's defaults arrive here before any window is set, and this check leaves
    // everything unchanged.
    if (m_window < 1 || m_hop < 1)
        return;
    int length;
    // When the history is shorter than the window, the ring holds just the window's entries and
    // the old entries are not kept.
    if (m_history < m_window) {
        length = static_cast<int>(std::floor(static_cast<double>(m_window) / m_hop + 0.5));
        reset = true;
    } else {
        length = static_cast<int>(std::floor(static_cast<double>(m_history) / m_hop + 0.5));
    }
    if (length < 1)
        length = 1;
    // Both counts round to nearest. For example, window 10 and hop 4 give 10/4 + 0.5 = 3 entries,
    // so the mean covers 3 hops of 4 frames and m_norm is 1/12.
    m_entries = static_cast<int>(std::floor(static_cast<double>(m_window) / m_hop + 0.5));
    m_norm = 1.0 / (static_cast<double>(m_hop) * m_entries);

    SampleRing ring;
    ring.length = length;
    ring.fillValue = 0.0;
    ring.values.assign(static_cast<size_t>(length), 0.0);
    const int oldLength = m_ring.length;
    // Keeps the newest min(old, new) entries, copied oldest first into slots 0..kept-1, so the
    // newest sits just before the new write index. When the old ring is empty the loop is skipped,
    // so % never sees a zero length.
    const int kept = length < oldLength ? length : oldLength;
    for (int i = 0; i < kept; ++i) {
        int from = (m_ring.writeIndex - kept + i) % oldLength;
        if (from < 0)
            from += oldLength;
        ring.values[static_cast<size_t>(i)] = m_ring.values[static_cast<size_t>(from)];
    }
    ring.writeIndex = kept % length;
    m_ring = ring;
    m_ringLength = length;

    // On reset, the partial hop also restarts with a full hop count.
    if (reset) {
        m_ring.fill();
        m_runningSum = 0.0;
        m_partialSum = 0.0;
        m_countdown = m_hop;
        return;
    }
    // Otherwise the running sum is rebuilt from the newest m_entries kept entries, while the
    // partial hop and the countdown carry on.
    m_runningSum = 0.0;
    for (int i = 1; i <= m_entries && i <= m_ringLength; ++i)
        m_runningSum += m_ring.values[static_cast<size_t>(entryBack(i))];
}

const char *RmsWindowBlock::GetNotReadyReason()
{
    if (m_window < 1)
        return "The window length is not set.";
    if (m_hop < 1)
        return "The hop length is not set.";
    return nullptr;
}

// Clears the sums and the ring values but keeps the write index.
void RmsWindowBlock::Reset()
{
    m_partialSum = 0.0;
    m_runningSum = 0.0;
    m_countdown = m_hop;
    m_ring.fill();
}

void RmsWindowBlock::processFrame()
{
    // Until the window has filled, the ring's zero entries still count in m_norm, so the output
    // ramps up from zero.
    const double x = input(1);
    const double v = m_kind == MeanSquare ? x * x : m_kind == MeanPower ? std::pow(std::fabs(x), m_exponent)
                                                                         : std::fabs(x);
    if (m_hop == 1) {
        m_runningSum += v;
        // The entry m_entries back is the one leaving the window; when the ring is exactly
        // m_entries long, it is the slot about to be overwritten. Example: window 3, hop 1, p 2
        // and inputs 1, 2, 2 give a sum of 9, a mean of 3 and an output of about 1.732.
        m_runningSum -= m_ring.values[static_cast<size_t>(entryBack(m_entries))];
        m_ring.values[static_cast<size_t>(m_ring.writeIndex)] = v;
        if (++m_ring.writeIndex == m_ringLength)
            m_ring.writeIndex = 0;
    } else {
        m_partialSum += v;
        // With hop H, the running sum and the ring change once every H frames; between those
        // frames the output repeats the last value.
        if (--m_countdown == 0) {
            m_runningSum += m_partialSum;
            m_runningSum -= m_ring.values[static_cast<size_t>(entryBack(m_entries))];
            // Every value is non-negative, so a negative sum can only come from rounding in the
            // subtraction; clamping keeps sqrt and pow away from it.
            if (m_runningSum < 0)
                m_runningSum = 0;
            m_ring.values[static_cast<size_t>(m_ring.writeIndex)] = m_partialSum;
            if (++m_ring.writeIndex == m_ringLength)
                m_ring.writeIndex = 0;
            m_partialSum = 0;
            m_countdown = m_hop;
        }
    }
    double y = m_runningSum * m_norm;
    if (m_kind == MeanSquare)
        y = std::sqrt(y);
    else if (m_kind == MeanPower)
        y = std::pow(y, m_inverseExponent);
    writeOutput(1, y);
}
