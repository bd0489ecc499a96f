/*
 * Drives the AK4113 receivers over SPI. Every register access goes through transfer(), which sends
 * a two-byte frame (address, data) and the receiver number in one ioctl on the receiver device.
 * The Ak4113Receiver methods wrap those accesses so that a failure throws ak4113_Exception with a
 * message and a reported line. The constructor resets the chip, init() writes a per-receiver setup
 * to registers 0 to 3, and setRXChannel() rewrites register 3. readReceiverStatus() fills the
 * status bytes that updateChannelStatus() and getInputSampleRate() rely on, so it should run first
 * in each polling round.
 */
#include "hardware/ak4113.h"

#include "hardware/deadlinetimer.h"
#include "hardware/hardware.h"
#include "platform/boardinterface/akminterface.h"
#include "platform/devicefile.h"
#include "utility/functiontrace.h"

#include <cstdio>
#include <cstring>

namespace {

const char *const Ak4113Source = "hardware/ak4113.cpp";
const uint8_t UnlockBit = 0x10;

// The register 0 to 3 values of one receiver; init() picks the row by receiver number, so row
// order is receiver order.
struct ReceiverSetup
{
    const char *banner;
    uint8_t values[4]; // registers 0 to 3
};

const ReceiverSetup receiverSetups[] = {
    {"init akm master, input RX1", {3, 0xC2, 0x4B, 0x40}},
    {"init akm slave 1, input RX2", {3, 0xE2, 0x4B, 0x41}},
    {"init akm slave 2, input RX3", {3, 0xE2, 0x4B, 0x42}},
};

struct InputChannel
{
    const char *banner;
    uint8_t value; // register 3
};

const InputChannel inputChannels[] = {
    {"RX1 auswahl in setRXChannel", 0x40},
    {"RX2 auswahl in setRXChannel", 0x41},
    {"RX3 auswahl in setRXChannel", 0x42},
    {"Spdifauswahl in setRXChannel", 0x43},
    {"Internal auswahl in setRXChannel", 0x44},
};

// Frequency code (register 8, bits 4 to 7) to input sample rate.
const int sampleRates[16] = {44100, 48000, 48000, 32000, 22050, 11025, 24000, 16000,
                             88200, 8000, 96000, 64000, 176400, 192000, 48000, 48000};

// Source lines reported for the channel-status registers 10 to 14.
const int channelStatusLines[5] = {130, 134, 138, 142, 146};
const int receiverStatusLines[3] = {187, 191, 195};

// One two-byte SPI exchange whose reply lands in received, where the second byte carries a read
// register's value; returns the ioctl result, negative on failure.
int transfer(uint8_t first, uint8_t second, uint8_t *received, int number)
{
    const uint8_t transmit[2] = {first, second};
    AkmTransfer t{2, transmit, received, number};
    return DeviceFile::ioctl(Hardware::instance().receiverDevice().handle(), AkmTransferRequest, &t);
}

} // namespace

const char *const Ak4113Receiver::LogFile = "/tmp/log.txt";

ak4113_Exception::ak4113_Exception(const std::string &message, int line)
    : DriverException(message, Ak4113Source, line)
{
}

// Sets the write flag in the address byte and sends the value as the second byte; the reply is
// discarded.
int writeAkmRegister(int reg, uint8_t value, int number)
{
    uint8_t received[2] = {0, 0};
    if (transfer(uint8_t(reg | AkmWriteFlag), value, received, number) < 0) {
        std::perror("error occured at spi_akm transfear write ");
        return -1;
    }
    return 0;
}

int readAkmRegister(int reg, uint8_t *value, int number)
{
    uint8_t received[2] = {0, 0};
    // A read sends the bare address and a zero data byte; *value is set only when the exchange
    // succeeds.
    if (transfer(uint8_t(reg), 0, received, number) < 0) {
        std::perror("error occured at spi_akm transfear read ");
        return -1;
    }
    *value = received[1];
    return 0;
}

Ak4113Receiver::Ak4113Receiver(uint8_t number)
    : m_number(number)
{
    std::memset(m_channelStatusA, 0, sizeof(m_channelStatusA));
    std::memset(m_channelStatusB, 0, sizeof(m_channelStatusB));
    std::memset(m_status, 0, sizeof(m_status));
    try {
        reset();
    } catch (const ak4113_Exception &e) {
        e.print();
        e.writeToLog(LogFile);
        throw ak4113_Exception(e);
    }
}

Ak4113Receiver *Ak4113Receiver::create(uint8_t number)
{
    try {
        return new Ak4113Receiver(number);
    } catch (const ak4113_Exception &) {
        std::printf("warning: Ak4113Receiver::create: receiver %d absent\n", number);
        return nullptr;
    }
}

void Ak4113Receiver::writeRegister(int reg, uint8_t value, const char *message, int line)
{
    if (writeAkmRegister(reg, value, m_number) != 0)
        throw ak4113_Exception(message, line);
}

uint8_t Ak4113Receiver::readRegister(int reg, const char *message, int line)
{
    uint8_t value = 0;
    if (readAkmRegister(reg, &value, m_number) != 0)
        throw ak4113_Exception(message, line);
    return value;
}

void Ak4113Receiver::reset()
{
    FunctionTrace trace("hardware/ak4113.cpp", "reset");
    std::printf("reset akm4213 nb : %d \n", m_number);
    // The two register-0 writes stay in this order with DeadlineTimer::wait between them; if the
    // first throws, the second is not attempted.
    writeRegister(0, 2, "reset ak4113 failed ", 31);
    DeadlineTimer::wait(20);
    writeRegister(0, 3, "reset ak4113 failed ", 37);
}

void Ak4113Receiver::init()
{
    FunctionTrace trace("hardware/ak4113.cpp", "init");
    // Only receivers 0 to 2 have a setup; a higher number prints a notice and writes nothing,
    // without throwing.
    if (m_number >= sizeof(receiverSetups) / sizeof(receiverSetups[0])) {
        std::printf("no valid AKM number\n");
        return;
    }
    const ReceiverSetup &setup = receiverSetups[m_number];
    std::printf("%s\n", setup.banner);
    // The four values are appended before any write, so they are recorded even if a write then
    // throws, and each call appends four more.
    m_configuration.insert(m_configuration.end(), setup.values, setup.values + 4);
    try {
        for (int reg = 0; reg < 4; ++reg)
            writeRegister(reg, setup.values[reg], "write ak4113 config failed ", 288);
    } catch (const ak4113_Exception &e) {
        throw ak4113_Exception(e);
    }
}

void Ak4113Receiver::setRXChannel(int channel)
{
    FunctionTrace trace("hardware/ak4113.cpp", "setRXChannel");
    // An out-of-range channel, for example 5 or -1, prints the notice and selects entry 0 (RX1)
    // instead of throwing.
    const bool valid = channel >= 0 && channel < int(sizeof(inputChannels) / sizeof(inputChannels[0]));
    std::printf("%s\n", valid ? inputChannels[channel].banner : "wrong channel ");
    writeRegister(3, valid ? inputChannels[channel].value : inputChannels[0].value,
                  "setting channel ak4113 failed ", 74);
}

void Ak4113Receiver::readReceiverStatus()
{
    FunctionTrace trace("hardware/ak4113.cpp", "readReceiverStatus");
    // Registers 7, 8 and 9 go to m_status[0] to m_status[2]; m_status[0] holds the unlock bit and
    // m_status[1] the frequency code.
    for (int i = 0; i < 3; ++i)
        m_status[i] = readRegister(7 + i, "read ak4113 status failed ", receiverStatusLines[i]);
}

// The buffer filled now was selected by the register-0 write of the previous
// call: A is always read under 0x03, B under 0x83.
void Ak4113Receiver::updateChannelStatus()
{
    FunctionTrace trace("hardware/ak4113.cpp", "updateChannelStatus");
    uint8_t *buffer = m_nextIsB ? m_channelStatusB : m_channelStatusA;
    for (int i = 0; i < 5; ++i) {
        // While the last readReceiverStatus reported unlock, the five bytes are zeroed instead of
        // read, so no stale channel status remains.
        buffer[i] = (m_status[0] & UnlockBit)
                        ? 0
                        : readRegister(10 + i, "read ak4113 status failed ", channelStatusLines[i]);
    }
    // The flag is toggled before the write, so a failed write still flips the buffer choice for
    // the next call.
    m_nextIsB = !m_nextIsB;
    writeRegister(0, m_nextIsB ? 0x83 : 0x03, "switch status register ak4113 failed", 164);
}

uint8_t Ak4113Receiver::getChannelStatusByte(bool useB, int index) const
{
    // Bytes 5 to 7 are never read from the chip and stay 0 from the constructor.
    if (index < 0 || index > 7)
        return 0;
    return useB ? m_channelStatusB[index] : m_channelStatusA[index];
}

uint8_t Ak4113Receiver::getReceiverStatusByte(int index) const
{
    // Only indices 0 to 2 are filled by readReceiverStatus; 3 to 7 stay 0.
    if (index < 0 || index > 7)
        return 0;
    return m_status[index];
}

int Ak4113Receiver::getInputSampleRate() const
{
    if (m_status[0] & UnlockBit)
        return 48000;
    const uint8_t f = m_status[1];
    // Only the high nibble counts: 0x30 >> 4 = 3 gives 32000 and 0xA5 >> 4 = 10 gives 96000; codes
    // from 0xE0 up give 48000.
    if (f >= 0xE0)
        return 48000;
    return sampleRates[f >> 4];
}
