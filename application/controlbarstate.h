#ifndef APPLICATION_CONTROLBARSTATE_H
#define APPLICATION_CONTROLBARSTATE_H

#include "utility/profile.h"

#include <QString>

#include <cstdint>

// What the measuring screen's control bars remember between frames: the
// recent touch activity, the time since the last touch (the bars hide after
// three seconds of it), the pending pop-up and the frames during which
// pop-ups are cancelled, the message shown in the bar and its age, and the
// state of the sync-error check.
class ControlbarState
{
public:
    ControlbarState();

    // A touch: 120 frames of activity.
    void noteTouchActivity();
    int touchActivityFrames() const { return m_touchActivityFrames; }

    void restartHideTimer() { m_hideTimer.start(); }
    int64_t sinceTouch() { return m_hideTimer.getElapsed(); }

    // The bars pop up after `frames` frames, unless suppressed meanwhile.
    void requestPopUp(int frames) { m_popUpDelay = frames; }
    bool isPopUpPending() const { return m_popUpDelay > 0; }
    // Requests during the next `frames` frames are cancelled.
    void suppressPopUps(int frames) { m_suppressFrames = frames; }
    int popUpSuppressFrames() const { return m_suppressFrames; }

    const QString &message() const { return m_message; }
    // Shows `text` from now on; an empty text takes the message away.
    void setMessage(const QString &text);
    int64_t messageAge() { return m_messageTimer.getElapsed(); }

    bool lastSyncError() const { return m_lastSyncError; }
    void setLastSyncError(bool error) { m_lastSyncError = error; }
    // After a rebuild of the screen, the check waits `frames` frames with a
    // clean state.
    void restartSyncCheck(int frames);
    // One frame of that wait; true while the check still waits.
    bool syncCheckWaits();

    // One frame of the pending pop-up, or of the suppression that cancels
    // it; true when the pop-up is due now.
    bool countDownPopUp();
    void countDownTouchActivity();

private:
    Profile m_hideTimer;
    Profile m_messageTimer;
    QString m_message;
    int m_touchActivityFrames = 0;
    int m_popUpDelay = 0;
    int m_suppressFrames = 0;
    bool m_lastSyncError = false;
    int m_syncCheckDelay = 0;
};

#endif
