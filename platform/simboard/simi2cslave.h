#ifndef PLATFORM_SIMBOARD_SIMI2CSLAVE_H
#define PLATFORM_SIMBOARD_SIMI2CSLAVE_H

#include <cstddef>
#include <cstdint>

// One chip on the simulated I2C bus. A write or read is one bus message to
// the chip's address; a negative errno result is a NACK.
class SimI2cSlave
{
public:
    virtual ~SimI2cSlave() = default;
    virtual int write(const uint8_t *data, size_t length) = 0;
    virtual int read(uint8_t *data, size_t length) = 0;
};

#endif
