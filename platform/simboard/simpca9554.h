#ifndef PLATFORM_SIMBOARD_SIMPCA9554_H
#define PLATFORM_SIMBOARD_SIMPCA9554_H

#include "platform/simboard/simi2cslave.h"

#include <cstdint>

class BoardConfig;

// The PCA9554 8-bit port expander of the remote pins: registers 0 input port,
// 1 output port, 2 polarity, 3 configuration (1 = input). A one-byte write
// sets the register pointer for the next read; a two-byte write stores.
// Input lines read the knob pca9554.inputs, output lines their output bit.
class SimPca9554 : public SimI2cSlave
{
public:
    explicit SimPca9554(const BoardConfig &config);

    int write(const uint8_t *data, size_t length) override;
    int read(uint8_t *data, size_t length) override;

    uint8_t reg(int index) const { return m_registers[index & 3]; }

    // Makes remote input n (0 to 4, expander line 4 - n) active (low) or
    // idle (high) in the knob pca9554.inputs: the keys beside the simulated
    // panel's screen. An input out of range changes nothing.
    static void setRemoteInput(BoardConfig &config, int input, bool active);
    int writes() const { return m_writes; }

private:
    const BoardConfig &m_config;
    uint8_t m_registers[4] = {0, 0xFF, 0, 0xFF};
    int m_pointer = 0;
    int m_writes = 0;
};

#endif
