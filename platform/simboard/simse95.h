#ifndef PLATFORM_SIMBOARD_SIMSE95_H
#define PLATFORM_SIMBOARD_SIMSE95_H

#include "platform/simboard/simi2cslave.h"

class BoardConfig;

// The SE95 temperature sensor: register 0 holds the temperature as a 13-bit
// two's complement of 1/32 degree, left-aligned in two bytes. The value is
// the knob se95.temperature (degrees Celsius).
class SimSe95 : public SimI2cSlave
{
public:
    explicit SimSe95(const BoardConfig &config);

    int write(const uint8_t *data, size_t length) override;
    int read(uint8_t *data, size_t length) override;

    static void encode(double degrees, uint8_t out[2]);

private:
    const BoardConfig &m_config;
    int m_pointer = 0;
};

#endif
