#ifndef HARDWARE_I2CBUS_H
#define HARDWARE_I2CBUS_H

#include "hardware/boarddevice.h"

#include <cstdint>
#include <mutex>

// The I2C bus behind /dev/i2c-0 and its one transaction, shared by the FPGA,
// the remote-pin port expander, the temperature sensor and the touch
// controller.
class I2cBus : public BoardDevice
{
public:
    static I2cBus &instance();

    // See i2cTransfer.
    int transfer(int address, int writeLength, const uint8_t *writeData, int readLength,
                 uint8_t *readBuffer);

private:
    I2cBus();
};

// Held by every transaction and across the retries of a command, so that a
// command and its retries are never interleaved with other traffic.
extern std::recursive_mutex i2cMutex;

// Selects the 7-bit address, writes writeLength bytes (when above 0) and then
// reads readLength bytes (when above 0). 0, or -1 after the first failing
// step, which is reported.
int i2cTransfer(int address, int writeLength, const uint8_t *writeData, int readLength,
                uint8_t *readBuffer);

#endif
