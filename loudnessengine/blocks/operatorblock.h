#ifndef LOUDNESSENGINE_BLOCKS_OPERATORBLOCK_H
#define LOUDNESSENGINE_BLOCKS_OPERATORBLOCK_H

#include "loudnessengine/framework/algobase.h"

// Reduces all inputs to one value: their product, a logical AND (every input
// at least 1) or a bitwise AND; output 2 carries the negation.
class OperatorBlock : public AlgoBase
{
public:
    static const char *const OperationKind;
    enum Kind { Numerical = 0, Logical = 1, Bitwise = 2 };

    explicit OperatorBlock(const BlockConfig &config);

    const char *GetNotReadyReason() override { return nullptr; }
    void processFrame();
    int kind() const { return m_kind; }

private:
    void onKind(const std::string &name, const AFData &value);

    int m_kind = Numerical;
};

#endif
