/*
 * Per-frame counters that the caller steps once per frame, and two timers for touch age and
 * message age. Pop-up suppression overrides a pending pop-up.
 */
#include "application/controlbarstate.h"

namespace {

const int activityFramesPerTouch = 120;

} // namespace

ControlbarState::ControlbarState()
{
    // Both timers start here, so sinceTouch() and messageAge() count from construction until they
    // are first restarted.
    m_hideTimer.start();
    m_messageTimer.start();
}

void ControlbarState::noteTouchActivity()
{
    // Resets rather than adds, so repeated touches keep the count at 120.
    m_touchActivityFrames = activityFramesPerTouch;
}

void ControlbarState::setMessage(const QString &text)
{
    m_message = text;
    m_messageTimer.start();
}

void ControlbarState::restartSyncCheck(int frames)
{
    m_lastSyncError = false;
    m_syncCheckDelay = frames;
}

bool ControlbarState::syncCheckWaits()
{
    if (m_syncCheckDelay <= 0)
        return false;
    --m_syncCheckDelay;
    return true;
}

void ControlbarState::countDownTouchActivity()
{
    if (m_touchActivityFrames > 0)
        --m_touchActivityFrames;
}

// While suppression lasts, each frame also drops any pending request, so a pop-up requested during
// suppression never fires.
bool ControlbarState::countDownPopUp()
{
    if (m_suppressFrames > 0) {
        --m_suppressFrames;
        m_popUpDelay = 0;
        return false;
    }
    // With a delay of 2, the first call gives 1 and false, and the second gives 0 and true. A
    // delay of 0 stays 0 and gives false.
    return m_popUpDelay > 0 && --m_popUpDelay == 0;
}
