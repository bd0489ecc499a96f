// Text dumps of AlgoBase. The texts grow as needed instead of being cut at a
// fixed working buffer.
#include "loudnessengine/framework/algobase.h"

#include "loudnessengine/framework/afdata.h"

#include <cstdio>
#include <memory>

namespace {

// Measures the text first with a null buffer. A size of 0 or an error adds nothing. Otherwise it
// formats into n+1 bytes so there is room for the terminator, then trims it off; for example "%d "
// with 42 gives n=3 and a 4-byte buffer.
template<typename... Args>
void append(std::string &out, const char *format, Args... args)
{
    const int n = std::snprintf(nullptr, 0, format, args...);
    if (n <= 0)
        return;
    std::string piece(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(&piece[0], piece.size(), format, args...);
    piece.resize(static_cast<size_t>(n));
    out += piece;
}

} // namespace

// Replaces out rather than appending to it, and gives a placeholder while IsInfrastructureReady is
// false.
void AlgoBase::DumpAudioConnections(std::string &out) const
{
    if (!IsInfrastructureReady()) {
        out = "(The block's infrastructure is not yet established.)\n\n";
        return;
    }
    std::string text;
    append(text, "Audio-connections for block '%s':\n", m_name.c_str());
    text += "Inputs: \n";
    if (m_nInputs == 0)
        text += "\t(none)\n";
    for (int i = 1; i <= m_nInputs; ++i) {
        append(text, "\tchan. %d <-- ", i);
        // An unconnected input is shown as "(ground)".
        if (const AudioConnection *c = GetInputConnection(i))
            append(text, "bl. %d ch-%d\n", c->sourceBlockId, c->sourceChannel);
        else
            text += "(ground)\n";
    }
    text += "Outputs: \n";
    if (m_nOutputs == 0)
        text += "\t(none)\n";
    for (int i = 1; i <= m_nOutputs; ++i) {
        append(text, "\tchan. %d --> ", i);
        const std::set<AudioConnection *> &set = GetOutputConnections(i);
        if (set.empty()) {
            text += "(none)\n";
            continue;
        }
        // The set holds pointers, so destinations print in address order, not in order of block
        // id.
        for (const AudioConnection *c : set)
            append(text, "bl. %d ch-%d; ", c->destinationBlockId, c->destinationChannel);
        text += "\n";
    }
    text += "\n";
    out = text;
}

void AlgoBase::DumpPorts(std::string &out) const
{
    NameList inputs;
    NameList outputs;
    ListPorts(true, inputs);
    ListPorts(false, outputs);
    // When neither side has ports, one combined "(none)" line replaces both sections.
    if (inputs.empty() && outputs.empty()) {
        out = "Input/output ports: \n\t(none)\n\n";
        return;
    }
    std::string text;
    for (int pass = 0; pass < 2; ++pass) {
        const bool input = pass == 0;
        const NameList &names = input ? inputs : outputs;
        text += input ? "Input ports: " : "Output ports: ";
        if (names.empty()) {
            text += "(none)\n";
            continue;
        }
        text += "\n";
        for (const std::string &name : names) {
            ChannelList channels;
            GetPortChannels(name, input, channels);
            append(text, "\t%s = chan [ ", name.c_str());
            for (int c : channels)
                append(text, "%d ", c);
            text += "]\n";
        }
    }
    text += "\n";
    out = text;
}

void AlgoBase::DumpProbes(std::string &out) const
{
    NameList names;
    ListProbes(names);
    if (names.empty()) {
        out = "Probes: \n\t(none)\n\n";
        return;
    }
    std::string text = "Probes: \n";
    for (const std::string &name : names) {
        // The probe value is owned here and released by unique_ptr. It is dereferenced unchecked,
        // so ReadProbe must return non-null for every listed name.
        std::unique_ptr<AFData> values(ReadProbe(name));
        std::string valueText;
        values->ToString(valueText);
        append(text, "\t%20s: %s\n", name.c_str(), valueText.c_str());
    }
    text += "\n";
    out = text;
}

void AlgoBase::DumpDataParms(bool withProperties, std::string &out) const
{
    std::string text;
    // Property lines are gathered separately so they follow all parameter lines, and they are
    // printed only when withProperties is set.
    std::string propertyLines;
    append(text, "Data-parameters for block '%s':\n", m_name.c_str());
    NameList names;
    ListDataParms(names);
    if (names.empty())
        text += "\t(none)\n";
    for (const std::string &name : names) {
        std::string valueText;
        AFDataToString(GetDataParm(name), valueText);
        // A '*' after the value marks a parameter whose new value is still pending.
        append(text, "\t%20s: %s\t%c\n", name.c_str(), valueText.c_str(), IsDataParmPending(name) ? '*' : ' ');
        NameList properties;
        ListParameterProperties(name, properties);
        for (const std::string &property : properties) {
            std::string propertyText;
            AFDataToString(GetParameterProperty(name, property), propertyText);
            const std::string label = name + "." + property;
            append(propertyLines, "\t%20s: %s\n", label.c_str(), propertyText.c_str());
        }
    }
    if (withProperties && !propertyLines.empty())
        text += "Data-parameter properties:\n" + propertyLines;
    append(text, "\nTransmitter-parameters for block '%s':\n", m_name.c_str());
    NameList transmitters;
    ListTransmitterParms(transmitters);
    if (transmitters.empty())
        text += "\t(none)\n";
    for (const std::string &name : transmitters) {
        TransmitterParms::TextPairs recipients;
        ListTransmitterRecipients(name, recipients);
        std::string description = recipients.empty() ? std::string("(unconnected)")
                                                     : std::to_string(recipients.size()) + " recipients";
        // Any non-zero notify flag adds the client-notification note.
        if (m_transmitterParms.GetNotifyClient(name) != 0)
            description += " (client notification)";
        append(text, "\t%20s: %s\n", name.c_str(), description.c_str());
    }
    text += "\n";
    out = text;
}
