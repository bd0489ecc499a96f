#ifndef LOUDNESSENGINE_FRAMEWORK_MANAGERCOMMAND_H
#define LOUDNESSENGINE_FRAMEWORK_MANAGERCOMMAND_H

#include <string>

class AFData;

// A deferred parameter update: the value passes to the block when applied.
struct ParameterUpdate
{
    std::string blockName;
    std::string parameterName;
    AFData *value = nullptr; // owned
};

// One entry of the manager's command ring.
struct ManagerCommand
{
    enum Kind { SetModeCommand = 1, UpdateParameterCommand = 3 };

    int kind = 0;
    std::string text;
    ParameterUpdate *payload = nullptr; // never followed or freed by the ring
};

#endif
