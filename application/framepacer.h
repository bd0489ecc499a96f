#ifndef APPLICATION_FRAMEPACER_H
#define APPLICATION_FRAMEPACER_H

#include <QObject>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>

// Starts the frames on the GUI thread, one at each vertical blank: the
// vertical-blank thread posts the frame to the GUI thread's event loop
// instead of the loop blocking until the blank. Between frames, while the
// loop waits for the next blank, the thread serves its other events (the web
// server's sockets, timers, posted events) at once. A display whose blank
// stalls still gets a frame at the stall interval, so the GUI thread never
// stops.
//
// A frame starts at the first blank after its predecessor's flip, as when
// the loop waited for that blank itself: a blank that a frame outlasted, or
// that it waited for on its own (the menu copy's pages), starts none, and
// blanks that come before the posted frame runs count as one. The frame
// function answers the blank count seen just before its flip
// (vsyncBlankCount()).
class FramePacer : public QObject
{
public:
    FramePacer(std::function<uint64_t()> frame, int stalledBlankMs);
    ~FramePacer() override;
    FramePacer(const FramePacer &) = delete;
    FramePacer &operator=(const FramePacer &) = delete;

    // Runs the first frame from the event loop and listens to the blanks
    // from then on.
    void start();
    // Any thread: a vertical blank came (counted by vsyncBlankCount()).
    void blank();
    int64_t framesRun() const { return m_framesRun; }

protected:
    bool event(QEvent *event) override;

private:
    void runFrame();

    std::function<uint64_t()> m_frame;
    int m_stalledBlankMs;
    // Set when a frame has been posted and not yet started.
    std::atomic<bool> m_framePosted{false};
    QTimer m_stallTimer;
    uint64_t m_blankBeforeFlip = 0;
    int64_t m_framesRun = 0;
};

#endif
