#ifndef APPLICATION_AUDIOTRANSFERTHREAD_H
#define APPLICATION_AUDIOTRANSFERTHREAD_H

#include <QThread>

#include <atomic>
#include <cstdint>
#include <vector>

class DemoDataThread;

// Keeps the transmit half of the audio-sample ring filled, polling it every
// millisecond: the demo waves while the Demo setting is on, the test burst
// of two sine tones for the loop-back test (and for demo mode until the
// first demo reader has loaded).
class AudioTransferThread : public QThread
{
public:
    AudioTransferThread();
    ~AudioTransferThread() override;

    // The steps of run(), public so that a test can drive them one by one:
    // prepare() is the start of run (tables, AES3 status, ring); transfer()
    // one top-up of the ring; false when there was no room or no ring.
    bool prepare();
    bool transfer();
    // Starts the next demo reader when due.
    void startDemoReaders();

    // GUI thread, once per frame: hands the Demo, AudioLoopbackTest and
    // BurstAmplitude settings to the transfer thread.
    static void publishSettings();

    // The passes of run()'s loop begun so far: once two more have begun,
    // the thread has gone through a whole one, whatever the time that took.
    int passes() const { return m_passes; }

    std::atomic<bool> m_stopRequested;
    DemoDataThread *m_quickDemoData;
    DemoDataThread *m_fullDemoData;

    // Set by prepare().
    int m_burstLength = 0;
    int m_burstPeriod = 0;
    std::vector<int32_t> m_table1k;
    std::vector<int32_t> m_table2k;

protected:
    void run() override;

private:
    static bool demoOn();
    static bool loopbackTestOn();
    bool isActive() const;
    DemoDataThread *demoSource() const;
    void writeDemo(DemoDataThread *source, int position, int count);
    void writeBurst(int position, int count);

    std::atomic<int> m_passes{0};
    uint32_t *m_ring = nullptr;
    int m_ringSize = 0;
    int m_pairCounter = 0;
    size_t m_position1k = 0;
    size_t m_position2k = 0;
};

#endif
