#ifndef APPLICATION_DEMODATATHREAD_H
#define APPLICATION_DEMODATATHREAD_H

#include <QThread>

#include <array>
#include <atomic>
#include <cstdint>

class WaveFileReader;

// Loads the six demo wave files of a 5.1 programme in the background; the
// audio transfer plays them once loaded. `divisor` keeps 1/divisor of each
// file, so a reader with a large divisor gives a quick excerpt.
class DemoDataThread : public QThread
{
public:
    static const int channelCount = 6;

    explicit DemoDataThread(int divisor);
    ~DemoDataThread() override;

    // True once all six files are loaded; the readers are then complete and
    // safe to read from another thread.
    bool isLoaded() const { return m_loaded.load(std::memory_order_acquire); }
    // True when at least one file gave samples (a file the reader refused
    // gives none).
    bool hasSamples() const;
    // Sample of file `channel` at the shared position; 0 beyond a file's end.
    int16_t getSample(int channel) const;
    // Moves the shared position on, back to 0 at the length of file 0, or of
    // the longest file when file 0 gave no samples.
    void advance();

    int m_divisor;
    bool m_started;

protected:
    void run() override;

private:
    int loopLength() const;

    std::atomic<bool> m_loaded;
    std::array<WaveFileReader *, channelCount> m_waves;
    int m_position;
};

#endif
