/*
 * Debounces the active-low remote pins once per frame, using three pieces of state. A counter of
 * low frames per pin, a mask of armed pins that may press, and a mask of pressed pins that release
 * on their next high read.
 */
#include "application/remotepinpoller.h"

#include "application/fpgaservices.h"
#include "application/instrumentservices.h"

namespace {

const int pressFrames = 3;

} // namespace

void RemotePinPoller::poll(const FpgaServices &fpga, InstrumentServices *actions)
{
    const int inputs = fpga.gpioInputs();
    for (int pin = 0; pin < pinCount; ++pin) {
        if (fpga.isGpioOutput(pin))
            continue;
        // Pin p is bit p of both the inputs and the masks; for example, pin 2 is 4.
        const int bit = 1 << pin;
        const bool high = inputs & bit;
        // The release is checked before the high read re-arms the pin, so both happen in the same
        // frame.
        if ((m_pressedMask & bit) && high) {
            if (actions)
                actions->releaseRemotePin(pin);
            m_pressedMask &= ~bit;
        }
        if (high) {
            m_armedMask |= bit;
            m_lowFrames[pin] = 0;
        } else {
            ++m_lowFrames[pin];
        }
        // Example: a pin reads high and is armed, then reads low in three frames. The counter
        // reaches 3 in the third frame, the pin presses and is disarmed, and the counter restarts.
        // Further low frames reach 3 again but press nothing until a high read re-arms the pin.
        if (m_lowFrames[pin] == pressFrames) {
            m_lowFrames[pin] = 0;
            if (m_armedMask & bit) {
                if (actions)
                    actions->pressRemotePin(pin);
                m_pressedMask |= bit;
            }
            m_armedMask &= ~bit;
        }
    }
}
