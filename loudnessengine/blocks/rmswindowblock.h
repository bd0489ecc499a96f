#ifndef LOUDNESSENGINE_BLOCKS_RMSWINDOWBLOCK_H
#define LOUDNESSENGINE_BLOCKS_RMSWINDOWBLOCK_H

#include "loudnessengine/blocks/samplering.h"
#include "loudnessengine/framework/algobase.h"

// Power mean of the input over a sliding window of recent frames, summed in
// hops of H frames; a running sum keeps the cost constant whatever the
// window length. History beyond the window lets a longer window start with
// real history.
class RmsWindowBlock : public AlgoBase
{
public:
    static const char *const WindowExponent;
    static const char *const WindowLength;
    static const char *const HopLength;
    static const char *const HistoryLength;
    // Sizes above this many frames are refused (a day and more at 60 Hz).
    static constexpr double MaxFrames = 16777216.0;

    explicit RmsWindowBlock(const BlockConfig &config);

    const char *GetNotReadyReason() override;
    void Reset() override;
    void processFrame();

    int windowFrames() const { return m_window; }
    int windowEntries() const { return m_entries; }
    int ringLength() const { return m_ringLength; }
    double norm() const { return m_norm; }

private:
    enum Kind { MeanAbsolute = 0, MeanSquare = 1, MeanPower = 2 };

    void onExponent(const std::string &name, const AFData &value);
    void onWindow(const std::string &name, const AFData &value);
    void onSize(const std::string &name, const AFData &value);
    void reconfigure(bool reset);
    int entryBack(int places) const;

    int m_window = 0;
    double m_norm = 0.0;
    int m_hop = 0;
    int m_history = 0;
    int m_ringLength = 0;
    int m_entries = 0;
    SampleRing m_ring;
    int m_kind = MeanSquare;
    double m_exponent = 2.0;
    double m_inverseExponent = 0.5;
    int m_countdown = 0;
    double m_runningSum = 0.0;
    double m_partialSum = 0.0;
};

#endif
