/*
 * Keeps the remote pins' modes and output levels in one atomic control word and their sampled
 * inputs in an atomic state word. Setters change only their own bit field, and only exchange()
 * calls the expander.
 */
#include "hardware/board/remotepincontrol.h"

#include "config/globalconfig.h"
#include "hardware/remotepins.h"

namespace {

const int RemotePins = 5;
const int OutputLevelShift = 10;
const int InputLevelShift = 15;
const uint32_t LevelMask = 0x1F;

bool isPin(int pin)
{
    return pin >= 0 && pin < RemotePins;
}

} // namespace

// A pin outside 0 to 4 has no bits in the word and changes nothing.
void RemotePinControl::setGpioMode(int pin, int mode)
{
    if (!isPin(pin))
        return;
    // Pin 2 owns the mask 3 << 4 = 0x30. Input and any unlisted mode leave both bits clear, and
    // debug sets both.
    const uint32_t modeBits = 3u << (2 * pin);
    uint32_t bits = 0;
    if (mode == GpioFunctionOutput || mode == GpioFunctionSpecial)
        bits = uint32_t(mode) << (2 * pin);
    else if (mode == GpioFunctionDebug)
        bits = modeBits;
    uint32_t word = m_gpioControl.load();
    // On failure compare_exchange_weak reloads word, so the loop retries until a concurrent change
    // to the other fields is not lost.
    while (!m_gpioControl.compare_exchange_weak(word, (word & ~modeBits) | bits)) {
    }
}

int RemotePinControl::getGpioMode(int pin) const
{
    if (!isPin(pin))
        return 0;
    return int((m_gpioControl.load() >> (2 * pin)) & 3u);
}

void RemotePinControl::setGpioOutputs(int levels)
{
    const uint32_t mask = LevelMask << OutputLevelShift;
    // Levels beyond five bits are dropped: 0x25 becomes 0x05, which is stored as 0x1400.
    const uint32_t bits = (uint32_t(levels) & LevelMask) << OutputLevelShift;
    uint32_t word = m_gpioControl.load();
    while (!m_gpioControl.compare_exchange_weak(word, (word & ~mask) | bits)) {
    }
}

int RemotePinControl::getGpioInputs() const
{
    return int((m_gpioState.load() >> InputLevelShift) & LevelMask);
}

void RemotePinControl::applyGpioModes()
{
    for (int pin = 0; pin < RemotePins; ++pin)
        setGpioMode(pin, globalConfig.getRemoteFunction(pin));
}

void RemotePinControl::exchange()
{
    const uint32_t control = m_gpioControl.load();
    // The sent copy starts at 0xFFFFFFFF, which no setter can produce, so the first exchange
    // always writes.
    if (control != m_gpioControlWritten) {
        m_gpioControlWritten = control;
        pca9554WriteRemotePins(control);
    }
    m_gpioState = pca9554ReadRemotePins();
}
