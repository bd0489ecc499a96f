#ifndef PLATFORM_SIMBOARD_SIMFPGAI2C_H
#define PLATFORM_SIMBOARD_SIMFPGAI2C_H

#include "platform/simboard/simi2cslave.h"

#include <cstdint>
#include <vector>

class BoardConfig;

// The FPGA as the I2C bus sees it. Commands arrive as SMBus block writes
// {command, n, data, PEC}; a single written byte selects the command of the
// next block read, answered as {count, data, PEC}. A frame with a wrong PEC
// or length is not acknowledged. At 0x40: control words, routing table (read
// back), AES status block, output selection, ADC gains, status memory and the
// status word (sample rate in bits 0-17, lock in bit 18). At 0x41 (SDI
// mainboard only): the secondary status word.
class SimFpgaI2c : public SimI2cSlave
{
public:
    SimFpgaI2c(const BoardConfig &config, int address);

    int write(const uint8_t *data, size_t length) override;
    int read(uint8_t *data, size_t length) override;

    uint32_t controlWord() const { return m_controlWord; }
    uint32_t secondControlWord() const { return m_secondControlWord; }
    const std::vector<uint8_t> &routing() const { return m_routing; }
    const std::vector<uint8_t> &aesStatus() const { return m_aesStatus; }
    const std::vector<uint8_t> &outputSelection() const { return m_outputSelection; }
    const std::vector<uint8_t> &adcGains() const { return m_adcGains; }
    const std::vector<uint8_t> &sdiSetup() const { return m_sdiSetup; }
    std::vector<uint8_t> &statusMemory() { return m_statusMemory; }
    // Frames that were refused for their PEC or length.
    int rejectedFrames() const { return m_rejected; }
    // Routing table entries that read back wrong (for the verify path).
    void setRoutingReadbackFault(int index) { m_routingFault = index; }

    static uint8_t crc8(uint8_t crc, uint8_t byte);

private:
    void fillStatusMemory();
    int command(uint8_t number, const uint8_t *data, int n);
    std::vector<uint8_t> answer(uint8_t number) const;
    uint32_t statusWord() const;

    const BoardConfig &m_config;
    int m_address;
    int m_selected = -1;
    uint32_t m_controlWord = 0;
    uint32_t m_secondControlWord = 0;
    std::vector<uint8_t> m_routing;
    std::vector<uint8_t> m_aesStatus;
    std::vector<uint8_t> m_outputSelection;
    std::vector<uint8_t> m_adcGains;
    std::vector<uint8_t> m_sdiSetup;
    std::vector<uint8_t> m_statusMemory;
    int m_statusPosition = 0;
    int m_statusLength = 0;
    int m_rejected = 0;
    int m_routingFault = -1;
};

#endif
