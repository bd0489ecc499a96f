/*
 * Drives the five remote pins through the port expander. A write splits controlWord into a
 * direction byte and an output byte, each written with up to five tries. A read takes the input
 * register and maps its lines back to bits 15 to 19.
 */
#include "hardware/remotepins.h"

#include "hardware/i2cbus.h"
#include "platform/boardinterface/i2cinterface.h"
#include "utility/functiontrace.h"

#include <cstdio>

namespace {

const int RemotePins = 5;
const int Tries = 5;

enum ExpanderRegister : uint8_t {
    RegisterInput = 0,
    RegisterOutput = 1,
    RegisterConfiguration = 3,
};

// Bit (4 - p) of the result := bit (first + step x p) of word.
uint8_t expanderLines(uint32_t word, int first, int step)
{
    uint8_t lines = 0;
    for (int p = 0; p < RemotePins; ++p) {
        if (word & (1u << (first + step * p)))
            lines |= uint8_t(1u << (4 - p));
    }
    return lines;
}

void writeRegister(uint8_t reg, uint8_t value)
{
    const uint8_t data[2] = {reg, value};
    // After five failed tries it returns, with nothing beyond each try's own report from
    // i2cTransfer.
    for (int tries = 1; tries <= Tries; ++tries) {
        if (i2cTransfer(RemotePinExpanderAddress, 2, data, 0, nullptr) == 0) {
            std::printf("setting cyclone gpio successfull, trys : %d  \n", tries);
            return;
        }
    }
}

uint8_t readRegister(uint8_t reg)
{
    uint8_t value = 0;
    // A failed read leaves the value 0.
    i2cTransfer(RemotePinExpanderAddress, 1, &reg, 1, &value);
    return value;
}

} // namespace

void pca9554WriteRemotePins(uint32_t controlWord)
{
    FunctionTrace trace("hardware/remotepins.cpp", "pca9554WriteRemotePins");
    writeRegister(RegisterConfiguration, uint8_t(~expanderLines(controlWord, 0, 2)));
    writeRegister(RegisterOutput, expanderLines(controlWord, 10, 1));
}

uint32_t pca9554ReadRemotePins()
{
    FunctionTrace trace("hardware/remotepins.cpp", "pca9554ReadRemotePins");
    const uint8_t input = readRegister(RegisterInput);
    readRegister(RegisterConfiguration);
    readRegister(RegisterOutput);
    uint32_t state = 0;
    for (int p = 0; p < RemotePins; ++p) {
        if (input & (1u << (4 - p)))
            state |= 1u << (15 + p);
    }
    return state;
}
