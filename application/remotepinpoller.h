#ifndef APPLICATION_REMOTEPINPOLLER_H
#define APPLICATION_REMOTEPINPOLLER_H

class FpgaServices;
class InstrumentServices;

// The five remote-control input pins of the FPGA, read once per frame
// outside menu mode. A pin is active low: it presses after reading 0 in three
// frames in a row, but only once per activation, since it must read 1 again
// before it can press again; it releases on the first frame that reads 1.
// Pins configured as outputs are never read.
class RemotePinPoller
{
public:
    // One frame: reads the inputs once and hands presses and releases to the
    // instruments' preset actions (when there are any).
    void poll(const FpgaServices &fpga, InstrumentServices *actions);

private:
    static constexpr int pinCount = 5;

    int m_pressedMask = 0;
    int m_armedMask = (1 << pinCount) - 1;
    // Consecutive frames each pin has read 0.
    int m_lowFrames[pinCount] = {};
};

#endif
