#ifndef LOUDNESSENGINE_BLOCKS_AFMEMORYSTREAM_H
#define LOUDNESSENGINE_BLOCKS_AFMEMORYSTREAM_H

#include "loudnessengine/framework/algobase.h"

#include <vector>

// Exchanges frames between a host and a block graph: the host's feed buffer
// leaves on the output channels, the input channels are captured for the
// host. Buffers are frame-major over L frame slots.
class AFMemoryStream_10in_2out : public AlgoBase
{
public:
    static const char *const StreamLength;
    static const char *const StreamStartValues;

    explicit AFMemoryStream_10in_2out(const BlockConfig &config);

    const char *GetNotReadyReason() override;
    void Reset() override;
    void processFrame();

    int streamLength() const { return m_length; }
    double *feedBuffer() { return m_feed.data(); }
    const double *captureBuffer() const { return m_capture.data(); }

private:
    void onStreamLength(const std::string &name, const AFData &value);

    std::vector<double> m_feed;
    std::vector<double> m_capture;
    int m_length = 0;
    int m_inputCount;
    int m_outputCount;
    int m_frameCounter = 0;
    size_t m_feedPosition = 0;
    size_t m_capturePosition = 0;
    AFData *m_startValues = nullptr;
};

#endif
