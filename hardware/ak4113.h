#ifndef HARDWARE_AK4113_H
#define HARDWARE_AK4113_H

#include "hardware/driverexception.h"

#include <cstdint>
#include <vector>

// A failed register access of an AK4113 receiver.
class ak4113_Exception : public DriverException
{
public:
    ak4113_Exception(const std::string &message, int line);
};

// One register write or read over /dev/spi_akm4113 (request 1101) to the
// receiver `number`; 0, or -1 after reporting the system error.
int writeAkmRegister(int reg, uint8_t value, int number);
int readAkmRegister(int reg, uint8_t *value, int number);

// One of the three AK4113 AES3/S-PDIF receivers: reset, configuration, input
// selection, receiver status, the first five channel-status bytes (read
// alternately for channel status A and B) and the input sample rate. Every
// failed register access throws ak4113_Exception.
class Ak4113Receiver
{
public:
    explicit Ak4113Receiver(uint8_t number);
    // The receiver, or nullptr when it does not answer (a board without the
    // receivers, or no /dev/spi_akm4113): the failure is printed and logged
    // by the constructor, then reported as a warning, and the caller goes on
    // without it.
    static Ak4113Receiver *create(uint8_t number);

    void reset();
    void init();
    void setRXChannel(int channel);
    void readReceiverStatus();
    void updateChannelStatus();

    uint8_t getChannelStatusByte(bool useB, int index) const;
    uint8_t getReceiverStatusByte(int index) const;
    int getInputSampleRate() const;

    static const char *const LogFile;

private:
    void writeRegister(int reg, uint8_t value, const char *message, int line);
    uint8_t readRegister(int reg, const char *message, int line);

    uint8_t m_channelStatusA[8];
    uint8_t m_channelStatusB[8];
    uint8_t m_status[8];
    std::vector<uint8_t> m_configuration;
    uint8_t m_number;
    bool m_nextIsB = false;
};

#endif
