#ifndef LOUDNESSENGINE_BLOCKS_DELAYBLOCK_H
#define LOUDNESSENGINE_BLOCKS_DELAYBLOCK_H

#include "loudnessengine/blocks/samplering.h"
#include "loudnessengine/framework/algobase.h"

#include <vector>

// Delays every channel by a time in seconds, in whole frames at the block's
// sample rate; outputs the fill value until the first values pass through.
class DelayBlock : public AlgoBase
{
public:
    static const char *const DelayTime;
    static const char *const DelayFill;
    // Delays beyond this many frames are refused.
    static constexpr double MaxFrames = 16777216.0;

    explicit DelayBlock(const BlockConfig &config);

    const char *GetNotReadyReason() override;
    void Reset() override;
    void processFrame();

    int delayFrames() const { return m_lines.empty() ? 0 : m_lines[0].length; }

private:
    void registerReal(const char *name, const double **mirror,
                      void (DelayBlock::*handler)(const std::string &, const AFData &));
    void onDelay(const std::string &name, const AFData &value);
    void onFill(const std::string &name, const AFData &value);

    int m_channels;
    const double *m_delayTime = nullptr;
    const double *m_fillValue = nullptr;
    std::vector<SampleRing> m_lines;
};

#endif
