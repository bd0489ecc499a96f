#ifndef APPLICATION_THREADCONTAINER_H
#define APPLICATION_THREADCONTAINER_H

class AudioTransferThread;
class FramePacer;
class HardwareUpdateThread;
class InstrumentsUpdateThread;
class QThread;
class WacomThread;

// The worker threads that start-up creates and shutdown stops, and the frame
// pacer. Shutdown stops them in an order that cannot hang: every stop flag
// is set first, then every thread still waiting for a vertical blank is
// released, and each thread is waited for before it is deleted.
class ThreadContainer
{
public:
    ThreadContainer() = default;
    ~ThreadContainer();
    ThreadContainer(const ThreadContainer &) = delete;
    ThreadContainer &operator=(const ThreadContainer &) = delete;

    // Does nothing once nothing is left to stop.
    void stopAndDelete();

    QThread *emberThread = nullptr;
    AudioTransferThread *audioTransferThread = nullptr;
    HardwareUpdateThread *hardwareUpdateThread = nullptr;
    InstrumentsUpdateThread *instrumentsUpdateThread = nullptr;
    WacomThread *wacomThread = nullptr;
    FramePacer *framePacer = nullptr;

private:
    // Whether any thread (or the pacer) is left, the blank thread too.
    bool holdsThreads() const;
};

#endif
