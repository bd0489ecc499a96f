/*
 * Combines all inputs of a frame into one value by the kind chosen through OperationKind. Its
 * handler maps the name to a Kind and refuses unknown names. When a second output exists, it
 * carries the negation of the result, matching the kind.
 */
#include "loudnessengine/blocks/operatorblock.h"

#include "loudnessengine/blocks/parametervalue.h"
#include "loudnessengine/framework/afdata.h"
#include "loudnessengine/framework/aferrortext.h"
#include "loudnessengine/framework/dataparm.h"
#include "loudnessengine/framework/dataparmfunctor.h"

#include <cmath>
#include <cstdint>
#include <memory>

const char *const OperatorBlock::OperationKind = "OperationKind";

namespace {

struct KindName
{
    const char *name;
    int kind;
};

const KindName kindNames[] = {
    { "Numerical", OperatorBlock::Numerical },
    { "Logical", OperatorBlock::Logical },
    { "Bitwise", OperatorBlock::Bitwise },
};

// Clamps to the uint32 range before converting: NaN and values at or below 0 give 0, values of
// 2^32 and above give the maximum, and others are truncated, so 3.7 gives 3.
uint32_t toUnsigned(double x)
{
    if (!(x > 0))
        return 0;
    if (x >= 4294967296.0)
        return 4294967295u;
    return static_cast<uint32_t>(x);
}

} // namespace

OperatorBlock::OperatorBlock(const BlockConfig &config)
    : AlgoBase(1, 1024, 1, 2, "Operator", config)
{
    dataParms().RegisterDataParm(OperationKind,
                                 std::make_unique<DataParm>(OperationKind, nullptr, nullptr,
                                              std::make_unique<DataParmFunctor<OperatorBlock>>(this, &OperatorBlock::onKind)));
    // Setting the default runs onKind, which stores Numerical.
    SetDataParm(OperationKind, std::string("Numerical"));
}

void OperatorBlock::onKind(const std::string &, const AFData &value)
{
    const std::string &text = FirstText(value);
    for (const KindName &k : kindNames) {
        if (text == k.name) {
            m_kind = k.kind;
            return;
        }
    }
    // An unknown name throws and leaves the previous kind in place.
    throw AFErrorText("The operation kind must be Numerical, Logical or Bitwise.");
}

void OperatorBlock::processFrame()
{
    const int inputs = GetNumInputs();
    const bool negated = GetNumOutputs() == 2;
    switch (m_kind) {
    case Numerical: {
        double r = input(1);
        for (int c = 2; c <= inputs; ++c)
            r *= input(c);
        writeOutput(1, r);
        if (negated)
            writeOutput(2, -r);
        break;
    }
    case Logical: {
        bool all = true;
        // The loop stops at the first input below 1, whose result decides the AND.
        for (int c = 1; c <= inputs && all; ++c)
            all = input(c) >= 1.0;
        writeOutput(1, all ? 1.0 : 0.0);
        if (negated)
            writeOutput(2, all ? 0.0 : 1.0);
        break;
    }
    default: {
        uint32_t r = toUnsigned(input(1));
        for (int c = 2; c <= inputs; ++c)
            r &= toUnsigned(input(c));
        writeOutput(1, static_cast<double>(r));
        if (negated)
            writeOutput(2, static_cast<double>(static_cast<uint32_t>(~r)));
        break;
    }
    }
}
