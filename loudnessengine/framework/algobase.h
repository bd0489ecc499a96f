/*
 * Declares the base class of processing blocks, which carry numbered input and output channels of
 * doubles processed a frame at a time. Each block has a frame-major output buffer of m_frames ×
 * m_nOutputs doubles. It reads its inputs through m_inputPointers, which holds one pointer per
 * frame and input channel. ConnectAudio aims each pointer into a source block's output buffer, and
 * DisconnectAudio aims it at zeroSample. Data-parameter, transmitter, port, probe and glider calls
 * are forwarded to member registries. The administration's passes move m_state through the
 * BlockState values and call the virtual hooks on the way.
 */
#ifndef LOUDNESSENGINE_FRAMEWORK_ALGOBASE_H
#define LOUDNESSENGINE_FRAMEWORK_ALGOBASE_H

#include "loudnessengine/framework/audioconnection.h"
#include "loudnessengine/framework/blockconfig.h"
#include "loudnessengine/framework/dataparms.h"
#include "loudnessengine/framework/glidergroup.h"
#include "loudnessengine/framework/portregistry.h"
#include "loudnessengine/framework/proberegistry.h"
#include "loudnessengine/framework/transmitterparms.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class AFData;
class Glider;

// Base class of every processing block: numbered input and output channels
// of doubles, frame by frame; a registry of data-parameters; transmitter-
// parameters; ports; probes; gliders; and the hooks the administration's
// lifecycle passes call. The algorithm performs each block's frame step
// itself, reading inputs through pre-resolved pointers.
class AlgoBase
{
public:
    // Channel numbers here count from 1, as checkChannelLists, input() and output() assume.
    typedef std::vector<int> ChannelList;
    typedef std::vector<std::string> NameList;

    AlgoBase(int minInputs, int maxInputs, int minOutputs, int maxOutputs, const char *typeLabel,
             const BlockConfig &config);
    virtual ~AlgoBase();

    // Copying is disabled because the block owns the raw AudioConnection records of its inputs,
    // and other blocks hold pointers into its output buffer.
    AlgoBase(const AlgoBase &) = delete;
    AlgoBase &operator=(const AlgoBase &) = delete;

    // Hooks of the lifecycle passes.
    virtual void Prepare();
    // The Confirm pass calls this on Started blocks: a null result lets the block become
    // Confirmed, and any other text is put into the thrown error.
    virtual const char *GetNotReadyReason() = 0;
    virtual void OnSampleRateChanged(const std::string &name, const AFData &value);
    virtual void Reset();
    virtual void Stop();
    virtual void SpareHook();

    // Identity and state.
    void SetId(int id) { m_id = id; }
    int GetId() const { return m_id; }
    void SetNames(const std::string &name, const std::string &baseName);
    const std::string &GetName() const { return m_name; }
    const std::string &GetBaseName() const { return m_baseName; }
    const char *GetTypeLabel() const { return m_typeLabel; }
    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }
    // True only in state Running, which the Run pass sets after Reset.
    bool IsRunning() const { return m_state == Running; }
    double GetSampleRate() const { return m_sampleRate; }
    double GetExecutionRate() const { return m_executionRate; }
    // BlocksAux::SetSampleRate hands each block the global rate times this value, so a rate of 0.5
    // at 48000 Hz gives the block 24000 Hz.
    void SetExecutionRate(double rate);
    void SetSampleRate(double rate);
    bool IsInfrastructureReady() const;
    int GetNumInputs() const { return m_nInputs; }
    int GetNumOutputs() const { return m_nOutputs; }
    int GetFrames() const { return m_frames; }
    // The Run pass zeroes the counter just before calling Reset.
    void ResetFrameCounter() { m_frameCounter = 0; }
    // Starts as null; subclasses can read it through mirrored() to get a fallback while it is
    // null.
    const double *sampleRateValue() const { return m_sampleRateValue; }

    // Data-parameters (forwarded to the registry).
    bool SetDataParm(const std::string &name, AFData *value);
    bool SetDataParm(const std::string &name, const std::string &text);
    bool SetDataParm(const std::string &name, double value);
    const AFData *GetDataParm(const std::string &name) const;
    bool HasDataParm(const std::string &name) const;
    void ListDataParms(NameList &names) const;
    void UnregisterDataParm(const std::string &name);
    // The Start pass refuses a block whose "$SampleRate" is still pending, and DumpDataParms marks
    // each pending parameter with '*'.
    bool IsDataParmPending(const std::string &name) const;
    int CountDirtyDataParms(bool leaveGlidersOut) const;
    void SetParameterProperty(const std::string &parameter, const std::string &property, AFData *value);
    void SetParameterProperty(const std::string &parameter, const std::string &property, const std::string &text);
    void SetParameterProperty(const std::string &parameter, const std::string &property, double value);
    const AFData *GetParameterProperty(const std::string &parameter, const std::string &property) const;
    bool HasParameterProperty(const std::string &parameter, const std::string &property) const;
    void ListParameterProperties(const std::string &parameter, NameList &names) const;
    void DescribeDataParm(const std::string &parameter, double min, double max, double defaultValue,
                          const std::string &scale, const std::string &unit);
    void DescribeDataParm(const std::string &parameter, double min, double max,
                          const std::vector<double> &defaultValues, const std::string &scale,
                          const std::string &unit);
    void ApplyDefaults();
    DataParms &dataParms() { return m_dataParms; }

    // Transmitter-parameters.
    void RegisterTransmitterParm(const std::string &name);
    void UnregisterTransmitterParm(const std::string &name);
    bool HasTransmitterParm(const std::string &name) const;
    void AddTransmitterRecipient(AlgoBase *recipient, const std::string &name, const std::string &parameterName);
    void RemoveTransmitterRecipient(int recipientId, const std::string &name, const std::string &parameterName);
    void ListTransmitterParms(NameList &names) const;
    void ListTransmitterRecipients(const std::string &name, TransmitterParms::TextPairs &out) const;
    void ListTransmittersTo(TransmitterParms::TextPairs &out, int recipientId, const std::string &parameterName) const;
    void TransmitParm(const std::string &name, const AFData &value);
    void TransmitParm(const std::string &name, const std::string &text);
    void TransmitParm(const std::string &name, double value);
    void SetClientCallback(TransmitterParms::ClientCallback callback);
    TransmitterParms &transmitterParms() { return m_transmitterParms; }

    // Gliders.
    void RegisterGlider(const std::string &gliderName, Glider *glider);
    void SetGliderType(const std::string &gliderName, int kind, double glideTime, double threshold);
    void OnGlideCommand(const std::string &name, const AFData &value);
    GliderGroup &gliders() { return m_gliders; }

    // Audio connections and ports.
    void ConnectAudio(AlgoBase *source, const ChannelList &sourceChannels, const ChannelList &destinationChannels);
    void DisconnectAudio(AlgoBase *source, const ChannelList &sourceChannels,
                         const ChannelList &destinationChannels);
    bool IsConnectedTo(const AlgoBase *destination, int sourceChannel, int destinationChannel) const;
    const AudioConnection *GetInputConnection(int channel) const;
    const std::set<AudioConnection *> &GetOutputConnections(int channel) const;
    void RegisterPort(const std::string &name, const ChannelList &channels, bool input);
    void GetPortChannels(const std::string &name, bool input, ChannelList &channels) const;
    void ListPorts(bool input, NameList &names) const;
    std::string FindPortOfChannel(int channel, bool input) const;

    // Probes.
    AFData *ReadProbe(const std::string &name) const;
    void ListProbes(NameList &names) const;
    ProbeRegistry &probes() { return m_probes; }

    // Text dumps for a developer's console.
    void DumpAudioConnections(std::string &out) const;
    void DumpPorts(std::string &out) const;
    void DumpProbes(std::string &out) const;
    void DumpDataParms(bool withProperties, std::string &out) const;

    // Text utilities.
    static double ParseReal(const std::string &text);
    static std::string FormatReal(double value);
    static std::string GetEnvironmentText(const std::string &variable);

    // Frame access of the per-frame computation.
    double input(int channel) const { return *m_inputPointers[m_framePosition * m_nInputs + channel - 1]; }
    // This uses the same frame-major layout over the outputs, so it reads back what was written
    // for the current frame.
    double output(int channel) const { return m_outputBuffer[m_framePosition * m_nOutputs + channel - 1]; }
    void writeOutput(int channel, double value)
    {
        // With a single frame the position is always 0, so the value goes straight to entry
        // channel-1; longer frames go through writeOutputSlow.
        if (m_frames == 1) {
            m_lastWritten[channel - 1] = 0;
            m_outputsWritten = true;
            m_outputBuffer[channel - 1] = value;
            return;
        }
        writeOutputSlow(channel, value);
    }

protected:
    // Reads the first real of a mirrored value, or the fallback while the
    // parameter has no (or an empty) value.
    static double mirrored(const double *element, double fallback) { return element ? *element : fallback; }

private:
    void AllocateBuffers();
    void writeOutputSlow(int channel, double value);
    // Validates both channel lists against the source's outputs and this block's inputs, and
    // throws on the first bad entry.
    void checkChannelLists(const AlgoBase *source, const ChannelList &sourceChannels,
                           const ChannelList &destinationChannels) const;

    // Every unconnected input reads this sample.
    static const double zeroSample;

    const char *m_typeLabel;
    // Frame-major, with m_frames × m_nOutputs values. ConnectAudio stores addresses of its
    // elements in other blocks, so reallocating it while connections exist would leave those
    // addresses dangling.
    std::vector<double> m_outputBuffer;
    const double *m_sampleRateValue = nullptr;
    int m_id = -1;
    std::string m_name;
    std::string m_baseName;
    int m_state = Created;
    double m_sampleRate = -1.0;
    double m_executionRate = 1.0;
    int m_nInputs = -1;
    int m_nOutputs = -1;
    int m_baseFrames = 1;
    // The number of frames handled per call; ConnectAudio fills this many pointers for each
    // connected input.
    int m_frames = 1;
    std::vector<int> m_lastWritten;
    bool m_outputsWritten = false;
    int64_t m_frameCounter = 0;
    int m_framePosition = 0;
    // Holds m_frames × m_nInputs entries, indexed frame-major like m_outputBuffer.
    std::vector<const double *> m_inputPointers;
    // Holds one record per input channel, null while that channel is unconnected.
    std::vector<AudioConnection *> m_inputConnections; // owned
    // One set per output channel, listing records that the destination blocks own.
    std::vector<std::set<AudioConnection *>> m_outputConnections;
    PortRegistry m_ports;
    DataParms m_dataParms;
    TransmitterParms m_transmitterParms;
    ProbeRegistry m_probes;
    GliderGroup m_gliders;
};

#endif
