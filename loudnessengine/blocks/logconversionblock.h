#ifndef LOUDNESSENGINE_BLOCKS_LOGCONVERSIONBLOCK_H
#define LOUDNESSENGINE_BLOCKS_LOGCONVERSIONBLOCK_H

#include "loudnessengine/framework/algobase.h"

// Maps every channel through factor x log10(x) + offset (single-precision
// cubic logarithm), or through the inverse of that.
class LogConversionBlock : public AlgoBase
{
public:
    static const char *const LogFactor;
    static const char *const LogInverse;
    static const char *const LogOffset;

    explicit LogConversionBlock(const BlockConfig &config);

    const char *GetNotReadyReason() override { return nullptr; }
    void processFrame();

    // The forward conversion of one value.
    static double forward(double x, double factor, double offset);

private:
    void onFactor(const std::string &name, const AFData &value);
    void onInverse(const std::string &name, const AFData &value);
    void onOffset(const std::string &name, const AFData &value);

    double m_factor = 20.0;
    bool m_inverse = false;
    double m_offset = 0.0;
};

#endif
