/*
 * Simulates the expander's four registers over I2C. A write moves the register pointer and may
 * store one byte. Reads return the pointed register, with the input port built from the knob
 * pca9554.inputs, which setRemoteInput edits.
 */
#include "platform/simboard/simpca9554.h"

#include "platform/simboard/boardconfig.h"

#include <cerrno>
#include <string>

SimPca9554::SimPca9554(const BoardConfig &config)
    : m_config(config)
{
}

int SimPca9554::write(const uint8_t *data, size_t length)
{
    if (length == 0 || length > 2 || data[0] > 3)
        return -EIO;
    m_pointer = data[0];
    // Register 0 is read-only: a two-byte write to it only moves the pointer and isn't counted.
    if (length == 2 && m_pointer != 0) {
        m_registers[m_pointer] = data[1];
        ++m_writes;
    }
    return 0;
}

int SimPca9554::read(uint8_t *data, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        uint8_t value = m_registers[m_pointer];
        if (m_pointer == 0) {
            const uint8_t levels = static_cast<uint8_t>(m_config.intValue("pca9554.inputs", 0xFF));
            const uint8_t config = m_registers[3];
            // Lines set as inputs take the knob's level and output lines echo register 1, then
            // polarity inverts. Example: knob 0xFF, config 0x0F and output 0x00 give 0x0F;
            // polarity 0x01 makes it 0x0E.
            value = uint8_t((levels & config) | (m_registers[1] & ~config));
            value ^= m_registers[2];
        }
        data[i] = value;
    }
    return 0;
}

void SimPca9554::setRemoteInput(BoardConfig &config, int input, bool active)
{
    if (input < 0 || input > 4)
        return;
    const int line = 1 << (4 - input);
    int levels = int(config.intValue("pca9554.inputs", 0xFF)) & 0xFF;
    levels = active ? levels & ~line : levels | line;
    config.set("pca9554.inputs", std::to_string(levels));
}
