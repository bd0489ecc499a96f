#ifndef HARDWARE_BOARD_REMOTEPINCONTROL_H
#define HARDWARE_BOARD_REMOTEPINCONTROL_H

#include <atomic>
#include <cstdint>

// The host image of the five remote pins on the port expander beside the
// FPGA. Control word: bits 2p and 2p + 1 the mode of pin p (the GpioFunction
// values: input, output, special, debug; a pin drives when bit 0 of its mode
// is set), bits 10 to 14 the output levels. State word: bits 15 to 19 the
// input levels. Changes stay in the image until exchange() sends them.
//
// The GUI thread reads modes and inputs once per frame while the hardware
// update thread exchanges the words, so each word is an atomic.
class RemotePinControl
{
public:
    void setGpioMode(int pin, int mode);
    int getGpioMode(int pin) const;
    void setGpioOutputs(int levels);
    int getGpioInputs() const;
    // Every pin's mode from the device settings Remote0Function to
    // Remote4Function.
    void applyGpioModes();
    // Sends the control word when it changed since it was last sent, then
    // reads the state word.
    void exchange();

    uint32_t controlWord() const { return m_gpioControl; }
    uint32_t stateWord() const { return m_gpioState; }

private:
    std::atomic<uint32_t> m_gpioControl{0};
    uint32_t m_gpioControlWritten = 0xFFFFFFFFu;
    std::atomic<uint32_t> m_gpioState{0};
};

#endif
