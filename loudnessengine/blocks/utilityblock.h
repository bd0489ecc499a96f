#ifndef LOUDNESSENGINE_BLOCKS_UTILITYBLOCK_H
#define LOUDNESSENGINE_BLOCKS_UTILITYBLOCK_H

#include "loudnessengine/framework/algobase.h"

// Passes every channel through and relays any value given to RelayValue as
// the transmitter-parameter RelayNotice.
class UtilityBlock : public AlgoBase
{
public:
    static const char *const RelayValue;
    static const char *const RelayNotice;

    explicit UtilityBlock(const BlockConfig &config);

    const char *GetNotReadyReason() override { return nullptr; }
    void processFrame();

private:
    void onRelay(const std::string &name, const AFData &value);

    int m_channels;
};

#endif
