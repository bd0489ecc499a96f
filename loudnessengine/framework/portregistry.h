/*
 * Two maps from port name to a list of channel numbers; ports(true) returns the input map and
 * ports(false) the output map, and both can be changed through the non-const overload.
 */
#ifndef LOUDNESSENGINE_FRAMEWORK_PORTREGISTRY_H
#define LOUDNESSENGINE_FRAMEWORK_PORTREGISTRY_H

#include <map>
#include <string>
#include <vector>

// Named lists of a block's input and output channels.
class PortRegistry
{
public:
    typedef std::map<std::string, std::vector<int>> PortMap;

    PortMap &ports(bool input) { return input ? m_inputPorts : m_outputPorts; }
    const PortMap &ports(bool input) const { return input ? m_inputPorts : m_outputPorts; }

private:
    PortMap m_inputPorts;
    PortMap m_outputPorts;
};

#endif
