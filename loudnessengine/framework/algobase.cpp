/*
 * Base of processing blocks. The constructor checks the channel counts against the block's limits,
 * sizes interleaved frame buffers and sets up registries for data-parameters,
 * transmitter-parameters, probes and gliders; most methods forward to those registries. The sample
 * rate lives in the data-parameter "$SampleRate", whose change callback is OnSampleRateChanged.
 * SetExecutionRate must come while the block is still Created unless the base frame count is 1.
 * Each glider gets its own data-parameter, whose values are parsed by OnGlideCommand.
 */
#include "loudnessengine/framework/algobase.h"

#include "loudnessengine/framework/afdata.h"
#include "loudnessengine/framework/aferrortext.h"
#include "loudnessengine/framework/dataparm.h"
#include "loudnessengine/framework/dataparmfunctor.h"
#include "loudnessengine/framework/glider.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <memory>

// Unconnected inputs point at this sample, so they read 0.0.
const double AlgoBase::zeroSample = 0.0;

namespace {

// Builds a one-element real vector on the heap for the pointer-taking setters.
AFData *realScalar(double value)
{
    return new AFData(std::vector<double>{ value });
}

} // namespace

AlgoBase::AlgoBase(int minInputs, int maxInputs, int minOutputs, int maxOutputs, const char *typeLabel,
                   const BlockConfig &config)
    : m_typeLabel(typeLabel), m_dataParms(config.registryContext), m_transmitterParms(config.registryContext),
      m_probes(config.registryContext), m_gliders(this)
{
    // The check runs before anything is allocated; for example nInputs 3 against maxInputs 2
    // throws.
    if (config.nInputs < minInputs || config.nInputs > maxInputs || config.nOutputs < minOutputs
        || config.nOutputs > maxOutputs)
        throw AFErrorText("Number of input/output channels out of range.");
    m_nInputs = config.nInputs;
    m_nOutputs = config.nOutputs;
    m_baseFrames = config.framesPerCall;
    // AllocateBuffers needs the channel counts and m_baseFrames, which are set just above.
    AllocateBuffers();
    // One connection slot per input, null until connected; each output holds a set because it can
    // feed several connections.
    m_inputConnections.assign(m_nInputs, nullptr);
    m_outputConnections.assign(m_nOutputs, std::set<AudioConnection *>());
    m_state = Created;
    m_gliders.setManager(config.gliderManager);
    // The rate value is stored in m_sampleRateValue, and every change runs OnSampleRateChanged.
    m_dataParms.RegisterDataParm(
        "$SampleRate", std::make_unique<DataParm>("$SampleRate", nullptr, &m_sampleRateValue,
                                    std::make_unique<DataParmFunctor<AlgoBase>>(this, &AlgoBase::OnSampleRateChanged)));
}

AlgoBase::~AlgoBase()
{
    // Only input connections are deleted here; the output sets are left alone.
    for (AudioConnection *connection : m_inputConnections)
        delete connection;
}

void AlgoBase::Prepare() {}
void AlgoBase::OnSampleRateChanged(const std::string &, const AFData &) {}
void AlgoBase::Reset() {}
void AlgoBase::Stop() {}
void AlgoBase::SpareHook() {}

void AlgoBase::SetNames(const std::string &name, const std::string &baseName)
{
    m_name = name;
    m_baseName = baseName;
}

void AlgoBase::AllocateBuffers()
{
    // Rates above 1 scale and round the frame count: 1.5 with 3 base frames gives 4.5 + 0.5, which
    // truncates to 5. Rates of 1 or less keep the base count.
    m_frames = m_executionRate > 1 ? static_cast<int>(m_executionRate * m_baseFrames + 0.5) : m_baseFrames;
    if (m_frames < 1)
        m_frames = 1;
    // Buffers are laid out frame by frame, so channel c of frame f is at f * channels + c.
    m_inputPointers.assign(static_cast<size_t>(m_nInputs) * m_frames, &zeroSample);
    m_outputBuffer.assign(static_cast<size_t>(m_nOutputs) * m_frames, 0.0);
    // -1 marks an output that has not been written since allocation.
    m_lastWritten.assign(m_nOutputs, -1);
    m_outputsWritten = false;
}

void AlgoBase::SetExecutionRate(double rate)
{
    // With 1 base frame the rate is accepted in any state, but the buffers are not resized.
    if (m_state != Created && m_baseFrames != 1)
        throw AFErrorText("Cannot set the execution-rate after making audio-connection(s).");
    m_executionRate = rate;
    if (m_baseFrames != 1)
        AllocateBuffers();
}

void AlgoBase::SetSampleRate(double rate)
{
    const double old = m_sampleRate;
    // Set before the parameter so the change callback sees the new rate, and restored if the
    // setter throws AFErrorText.
    m_sampleRate = rate;
    try {
        SetDataParm("$SampleRate", rate);
    } catch (const AFErrorText &) {
        m_sampleRate = old;
        throw;
    }
    // Gliders are reconfigured only after the rate has been accepted.
    m_gliders.ReconfigureAll();
}

bool AlgoBase::IsInfrastructureReady() const
{
    // -1 marks a value that has not been set.
    return m_id != -1 && m_sampleRate != -1.0 && m_nInputs != -1 && m_nOutputs != -1;
}

// Channels are 1-based. Frames after the channel's last write, up to the current one, get the last
// value, wrapping at m_frames; the current frame then gets the new value. With 8 frames, a last
// write at 6 and a current frame of 1, frames 7, 0 and 1 are held before frame 1 is overwritten.
// If the last write was at this same frame, the loop goes once round the whole ring.
void AlgoBase::writeOutputSlow(int channel, double value)
{
    const int c = channel - 1;
    const int p = m_framePosition;
    int b = m_lastWritten[c];
    if (b != -1) {
        const double last = m_outputBuffer[static_cast<size_t>(b) * m_nOutputs + c];
        do {
            b = b + 1 == m_frames ? 0 : b + 1;
            m_outputBuffer[static_cast<size_t>(b) * m_nOutputs + c] = last;
        } while (b != p);
    }
    m_lastWritten[c] = p;
    m_outputsWritten = true;
    m_outputBuffer[static_cast<size_t>(p) * m_nOutputs + c] = value;
}

// ---- data-parameters ----

bool AlgoBase::SetDataParm(const std::string &name, AFData *value)
{
    return m_dataParms.SetDataParm(name, value);
}

bool AlgoBase::SetDataParm(const std::string &name, const std::string &text)
{
    // Wraps the text as a one-element text object.
    return m_dataParms.SetDataParm(name, new AFData(text));
}

bool AlgoBase::SetDataParm(const std::string &name, double value)
{
    return m_dataParms.SetDataParm(name, realScalar(value));
}

const AFData *AlgoBase::GetDataParm(const std::string &name) const
{
    return m_dataParms.GetDataParm(name);
}

bool AlgoBase::HasDataParm(const std::string &name) const
{
    return m_dataParms.HasDataParm(name);
}

void AlgoBase::ListDataParms(NameList &names) const
{
    m_dataParms.ListDataParms(names);
}

void AlgoBase::UnregisterDataParm(const std::string &name)
{
    m_dataParms.UnregisterDataParm(name);
}

bool AlgoBase::IsDataParmPending(const std::string &name) const
{
    return m_dataParms.IsDataParmPending(name);
}

int AlgoBase::CountDirtyDataParms(bool leaveGlidersOut) const
{
    return m_dataParms.CountDirtyDataParms(leaveGlidersOut);
}

void AlgoBase::SetParameterProperty(const std::string &parameter, const std::string &property, AFData *value)
{
    m_dataParms.SetParameterProperty(parameter, property, value);
}

void AlgoBase::SetParameterProperty(const std::string &parameter, const std::string &property,
                                    const std::string &text)
{
    m_dataParms.SetParameterProperty(parameter, property, new AFData(text));
}

void AlgoBase::SetParameterProperty(const std::string &parameter, const std::string &property, double value)
{
    m_dataParms.SetParameterProperty(parameter, property, realScalar(value));
}

const AFData *AlgoBase::GetParameterProperty(const std::string &parameter, const std::string &property) const
{
    return m_dataParms.GetParameterProperty(parameter, property);
}

bool AlgoBase::HasParameterProperty(const std::string &parameter, const std::string &property) const
{
    return m_dataParms.HasParameterProperty(parameter, property);
}

void AlgoBase::ListParameterProperties(const std::string &parameter, NameList &names) const
{
    m_dataParms.ListParameterProperties(parameter, names);
}

// NaN leaves a numeric property unset, and an empty text leaves Scale or Unit unset.
void AlgoBase::DescribeDataParm(const std::string &parameter, double min, double max, double defaultValue,
                                const std::string &scale, const std::string &unit)
{
    if (!std::isnan(min))
        SetParameterProperty(parameter, "Min", min);
    if (!std::isnan(max))
        SetParameterProperty(parameter, "Max", max);
    if (!std::isnan(defaultValue))
        SetParameterProperty(parameter, "Default", defaultValue);
    if (!scale.empty())
        SetParameterProperty(parameter, "Scale", scale);
    if (!unit.empty())
        SetParameterProperty(parameter, "Unit", unit);
}

void AlgoBase::DescribeDataParm(const std::string &parameter, double min, double max,
                                const std::vector<double> &defaultValues, const std::string &scale,
                                const std::string &unit)
{
    if (!std::isnan(min))
        SetParameterProperty(parameter, "Min", min);
    if (!std::isnan(max))
        SetParameterProperty(parameter, "Max", max);
    // Default is always set, even from an empty vector, which gives a real with dims [0].
    SetParameterProperty(parameter, "Default", new AFData(defaultValues));
    if (!scale.empty())
        SetParameterProperty(parameter, "Scale", scale);
    if (!unit.empty())
        SetParameterProperty(parameter, "Unit", unit);
}

void AlgoBase::ApplyDefaults()
{
    NameList names;
    ListDataParms(names);
    for (const std::string &name : names) {
        if (HasParameterProperty(name, "Default"))
            SetDataParm(name, new AFData(*GetParameterProperty(name, "Default")));
    }
}

// ---- transmitter-parameters ----

void AlgoBase::RegisterTransmitterParm(const std::string &name)
{
    m_transmitterParms.Register(name);
}

void AlgoBase::UnregisterTransmitterParm(const std::string &name)
{
    m_transmitterParms.Unregister(name);
}

bool AlgoBase::HasTransmitterParm(const std::string &name) const
{
    return m_transmitterParms.IsRegistered(name);
}

void AlgoBase::AddTransmitterRecipient(AlgoBase *recipient, const std::string &name,
                                       const std::string &parameterName)
{
    // The recipient must already have the target parameter before the link is made.
    if (!recipient->HasDataParm(parameterName))
        throw AFErrorText("The destination data-parameter does not exist.");
    m_transmitterParms.AddRecipient(recipient, name, parameterName);
}

void AlgoBase::RemoveTransmitterRecipient(int recipientId, const std::string &name,
                                          const std::string &parameterName)
{
    m_transmitterParms.RemoveRecipient(recipientId, name, parameterName);
}

void AlgoBase::ListTransmitterParms(NameList &names) const
{
    m_transmitterParms.ListNames(names);
}

void AlgoBase::ListTransmitterRecipients(const std::string &name, TransmitterParms::TextPairs &out) const
{
    m_transmitterParms.ListRecipients(name, out);
}

void AlgoBase::ListTransmittersTo(TransmitterParms::TextPairs &out, int recipientId,
                                  const std::string &parameterName) const
{
    m_transmitterParms.ListTransmittersTo(out, recipientId, parameterName, m_name);
}

void AlgoBase::TransmitParm(const std::string &name, const AFData &value)
{
    // Sends with this block's id as the sender.
    m_transmitterParms.TransmitParm(name, value, m_id);
}

void AlgoBase::TransmitParm(const std::string &name, const std::string &text)
{
    TransmitParm(name, AFData(text));
}

void AlgoBase::TransmitParm(const std::string &name, double value)
{
    TransmitParm(name, AFData(std::vector<double>{ value }));
}

void AlgoBase::SetClientCallback(TransmitterParms::ClientCallback callback)
{
    m_transmitterParms.setClientCallback(std::move(callback));
}

// ---- gliders ----

void AlgoBase::RegisterGlider(const std::string &gliderName, Glider *glider)
{
    // A null glider still gets its parameter. The parameter is registered only once per name, so a
    // repeated name only registers the glider again.
    if (glider)
        m_gliders.Register(glider, gliderName);
    const std::string parameter = GliderParameterName(gliderName);
    if (HasDataParm(parameter))
        return;
    m_dataParms.RegisterDataParm(
        parameter, std::make_unique<DataParm>(parameter, nullptr, nullptr,
                                std::make_unique<DataParmFunctor<AlgoBase>>(this, &AlgoBase::OnGlideCommand)));
    m_dataParms.SetUpdateOrder(std::make_unique<DataParmFunctor<AlgoBase>>(this, &AlgoBase::OnGlideCommand),
                               std::make_unique<DataParmFunctor<AlgoBase>>(this, &AlgoBase::OnSampleRateChanged));
    SetParameterProperty(parameter, "IsGlider", 1.0);
    SetParameterProperty(parameter, "UpdateOrder", 10000.0);
}

void AlgoBase::SetGliderType(const std::string &gliderName, int kind, double glideTime, double threshold)
{
    // Uses the three-text form, which OnGlideCommand parses; times and thresholds are printed with
    // 16 significant digits.
    SetDataParm(GliderParameterName(gliderName),
                new AFData(std::vector<std::string>{ GliderKindName(kind), FormatReal(glideTime),
                                                     FormatReal(threshold) }));
}

// Accepts either three children (text, real, real) or two or three texts. Without a third value
// the threshold stays at 1e-06, as it does when the real third child is empty. For example the
// texts ("k", "0.05") give a glide time of 0.05 and a threshold of 1e-06.
void AlgoBase::OnGlideCommand(const std::string &name, const AFData &value)
{
    const char *const refused = "Must be data object of type (string,double,double), OR type (string with length 3).";
    const std::string gliderName = GliderNameFromParameter(name);
    std::string kindName;
    double glideTime = 0.0;
    double threshold = 1e-06;
    if (value.type == AF_RECURSIVE && value.count == 3) {
        const AFData *kindData = value.children[0];
        const AFData *timeData = value.children[1];
        const AFData *thresholdData = value.children[2];
        if (!kindData || kindData->type != AF_STRING || kindData->strings.empty() || !timeData
            || timeData->type != AF_REAL || timeData->reals.empty() || !thresholdData
            || thresholdData->type != AF_REAL)
            throw AFErrorText(refused);
        kindName = kindData->strings[0];
        glideTime = timeData->reals[0];
        if (!thresholdData->reals.empty())
            threshold = thresholdData->reals[0];
    } else if (value.type == AF_STRING && (value.count == 2 || value.count == 3)) {
        kindName = value.strings[0];
        glideTime = ParseReal(value.strings[1]);
        if (value.count == 3)
            threshold = ParseReal(value.strings[2]);
    } else {
        throw AFErrorText(refused);
    }
    m_gliders.SetType(gliderName, kindName, glideTime, threshold);
}

// ---- probes ----

AFData *AlgoBase::ReadProbe(const std::string &name) const
{
    return m_probes.ReadProbe(name);
}

void AlgoBase::ListProbes(NameList &names) const
{
    m_probes.ListProbes(names);
}

// ---- text utilities ----

double AlgoBase::ParseReal(const std::string &text)
{
    double value = 0.0;
    // sscanf reports EOF only for empty or blank text; non-numeric text such as "abc" matches
    // nothing and returns 0.0.
    if (std::sscanf(text.c_str(), "%lf", &value) == EOF)
        throw std::invalid_argument("AlgoBase::ParseReal: empty text");
    return value;
}

std::string AlgoBase::FormatReal(double value)
{
    std::ostringstream stream;
    // 16 significant digits, with trailing zeros dropped, so 0.1 prints as "0.1".
    stream.precision(16);
    stream << value;
    return stream.str();
}

std::string AlgoBase::GetEnvironmentText(const std::string &variable)
{
    const char *value = std::getenv(variable.c_str());
    // An unset variable throws, while a variable set to an empty value returns empty text.
    if (!value)
        throw std::runtime_error("AlgoBase::GetEnvironmentText: variable not set");
    return value;
}
