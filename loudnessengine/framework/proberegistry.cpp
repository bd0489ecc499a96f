/*
 * Records by name where a block's number series lie in memory, and reads each series back on
 * request as a new Real AFData, converting every element from its stored type to double.
 * Registration checks the arguments and keeps only pointers, so the memory must stay valid for
 * every later read.
 */
#include "loudnessengine/framework/proberegistry.h"

#include "loudnessengine/framework/afdata.h"
#include "loudnessengine/framework/aferrortext.h"
#include "loudnessengine/framework/glider.h"

// The argument is ignored.
ProbeRegistry::ProbeRegistry(int)
{
}

void ProbeRegistry::registerProbe(const std::string &name, const void *data, int length, int stride, int valueType)
{
    if (name.empty())
        throw AFErrorText("ProbeName must be non-empty.");
    if (length < 1)
        throw AFErrorText("ProbeLen must be >= 1.");
    // A negative stride is accepted and reads backwards from data.
    if (stride == 0)
        throw AFErrorText("Stride must be non-zero.");
    auto it = m_probes.find(name);
    // Registering a known name again replaces the pointer, length and stride but keeps the value
    // type of the first registration.
    if (it != m_probes.end()) {
        it->second.data = data;
        it->second.length = length;
        it->second.stride = stride;
        return;
    }
    m_probes[name] = ProbeDescriptor{ length, stride, valueType, data };
}

void ProbeRegistry::RegisterProbe(const std::string &name, const double *data, int length, int stride)
{
    registerProbe(name, data, length, stride, ProbeDescriptor::RealValue);
}

void ProbeRegistry::RegisterProbe(const std::string &name, const int32_t *data, int length, int stride)
{
    registerProbe(name, data, length, stride, ProbeDescriptor::SignedValue);
}

void ProbeRegistry::RegisterProbe(const std::string &name, const uint32_t *data, int length, int stride)
{
    registerProbe(name, data, length, stride, ProbeDescriptor::UnsignedValue);
}

void ProbeRegistry::RegisterProbe(const std::string &name, const Glider *data, int length, int stride)
{
    registerProbe(name, data, length, stride, ProbeDescriptor::GliderValue);
}

bool ProbeRegistry::HasProbe(const std::string &name) const
{
    return m_probes.count(name) != 0;
}

AFData *ProbeRegistry::ReadProbe(const std::string &name) const
{
    auto it = m_probes.find(name);
    if (it == m_probes.end())
        throw AFErrorText("The specified probe was not found.");
    const ProbeDescriptor &probe = it->second;
    AFData *result = new AFData(probe.length, AF_REAL);
    for (int i = 0; i < probe.length; ++i) {
        // The offset is computed in long, so i times stride is not computed in int; with stride 2
        // and length 3, the elements read are 0, 2 and 4.
        const long offset = static_cast<long>(i) * probe.stride;
        double value = 0.0;
        switch (probe.valueType) {
        case ProbeDescriptor::RealValue: value = static_cast<const double *>(probe.data)[offset]; break;
        case ProbeDescriptor::SignedValue: value = static_cast<const int32_t *>(probe.data)[offset]; break;
        case ProbeDescriptor::UnsignedValue: value = static_cast<const uint32_t *>(probe.data)[offset]; break;
        // A glider probe reads the value member of each glider.
        case ProbeDescriptor::GliderValue: value = static_cast<const Glider *>(probe.data)[offset].value; break;
        }
        result->reals[result->fillPos++] = value;
    }
    return result;
}

void ProbeRegistry::ListProbes(std::vector<std::string> &names) const
{
    // Appends in the map's sorted name order without clearing names first.
    for (const auto &entry : m_probes)
        names.push_back(entry.first);
}
