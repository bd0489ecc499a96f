#ifndef LOUDNESSENGINE_FRAMEWORK_PROBEREGISTRY_H
#define LOUDNESSENGINE_FRAMEWORK_PROBEREGISTRY_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class AFData;
class Glider;

// Describes where a series of numbers lies in a block's memory.
struct ProbeDescriptor
{
    enum ValueType { RealValue = 0, SignedValue = 1, UnsignedValue = 2, GliderValue = 3 };

    int length = 0;
    int stride = 0;
    int valueType = RealValue;
    const void *data = nullptr; // not owned
};

// A block's named probes, read as Real AFData for diagnostics.
class ProbeRegistry
{
public:
    explicit ProbeRegistry(int registryContext = 0);

    void RegisterProbe(const std::string &name, const double *data, int length, int stride);
    void RegisterProbe(const std::string &name, const int32_t *data, int length, int stride);
    void RegisterProbe(const std::string &name, const uint32_t *data, int length, int stride);
    void RegisterProbe(const std::string &name, const Glider *data, int length, int stride);
    bool HasProbe(const std::string &name) const;
    // The caller owns the result.
    AFData *ReadProbe(const std::string &name) const;
    void ListProbes(std::vector<std::string> &names) const;

private:
    void registerProbe(const std::string &name, const void *data, int length, int stride, int valueType);

    std::map<std::string, ProbeDescriptor> m_probes;
};

#endif
