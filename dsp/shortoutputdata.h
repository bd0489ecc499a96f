#ifndef DSP_SHORTOUTPUTDATA_H
#define DSP_SHORTOUTPUTDATA_H

#include "dsp/outputdata.h"

#include <QList>

#include <cstdint>
#include <memory>

class Dsp;
class DspLoudnessType;
class DspMeterScale;
class SplOutputData;

// The short-term loudness of a group: the weighted sum of its channels'
// mean squares over the last ShortWeightingTime seconds, as running sums
// of the per-frame energies and sample counts the loudness processor
// delivers. The window counts processor frames at the display rate, and
// every frame of a fetch enters it, so it spans the same time of programme
// however many frames the screen took at once.
class ShortOutputData : public OutputData
{
public:
    ShortOutputData(const QList<SplOutputData *> &channels, const DspMeterScale *scale,
                    DspLoudnessType *loudnessType);

    int getData() override { return m_positionWord; }
    int getDataNum() override { return m_levelWord; }
    void update() override;

    void start() { m_running = true; }
    void stop() { m_running = false; }
    bool isRunning() const { return m_running; }
    void reset();
    // The last level in dB, without the level offset.
    float levelDb() const { return m_levelDb; }

private:
    void pushCount(int count);
    void pushFrame(Dsp *spl);

    QList<SplOutputData *> m_channels;
    const DspMeterScale *m_scale;
    DspLoudnessType *m_loudnessType;
    int m_positionWord = 0;
    int m_levelWord = 0;
    float m_levelDb = -100.0f;
    bool m_running = true;
    float m_levelOffset;
    std::unique_ptr<uint8_t[]> m_countRing;
    int m_ringWriteIndex = 0;
    int m_ringFill = 0;
    int m_ringSize;
    int64_t m_countSum = 0;
};

#endif
