#include "remotecontrol/emberthread.h"

#include "remotecontrol/emberclient.h"
#include "remotecontrol/embertiming.h"

#include "utility/profile.h"

#include <stdexcept>

namespace {

// One cycle while connected: the keep-alive and the service step when due,
// then one element. False when the connection ended by an exception.
bool connectedCycle(Profile &keepAliveWatch, bool &keepAliveDue)
{
    try {
        if (keepAliveWatch.getElapsed() > emberTiming().keepAliveIntervalUs || keepAliveDue) {
            emberSendKeepAlive();
            keepAliveWatch.start();
            emberServiceSubscriptions();
            keepAliveDue = false;
        }
        emberDecodeElement();
        return true;
    } catch (const std::runtime_error &error) {
        if (emberInterrupted())
            return false;
        emberPrint("ember exception: %s\n", error.what());
        emberClose();
        // A peer that closed has left the socket unconnected already, and
        // emberClose acts only while connected: the next connection must
        // subscribe again all the same.
        emberClearSubscriptionMarks();
        emberSleep(emberTiming().cycleSleepMs);
        return false;
    }
}

} // namespace

void EmberThread::run()
{
    const EmberTiming &timing = emberTiming();
    if (!emberSleep(timing.startDelayMs))
        return;
    Profile keepAliveWatch;
    bool keepAliveDue = false;
    while (!emberInterrupted()) {
        ++m_cycles;
        if (!emberIsEnabled()) {
            emberClose();
            emberSleep(timing.cycleSleepMs);
        } else if (!emberIsConnected()) {
            emberSleep(timing.connectDelayMs);
            if (emberConnect()) {
                emberSleep(timing.afterAttemptMs);
                keepAliveDue = true;
            }
        }
        if (emberIsConnected()) {
            connectedCycle(keepAliveWatch, keepAliveDue);
            continue;
        }
        if (emberIsEnabled())
            emberClearSubscriptionMarks();
        emberSleep(timing.cycleSleepMs);
    }
    emberDeleteSocket();
}
