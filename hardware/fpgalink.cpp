/*
 * Talks to the FPGA over I2C with SMBus-style framed commands. Writes go out as command, byte
 * count, data and a CRC-8 over the address byte and frame. Reads are checked for the echoed length
 * and the CRC before their data is copied out. Sequences that must not be split run under the
 * recursive i2cMutex, which also guards read-modify-write of the shared control word so that
 * concurrent setters keep each other's bit fields. Higher-level calls wrap routing tables, status
 * words, status memory and control bits, with a simulated status memory in demo or loop-back mode.
 * bootCyclone loads an image file through the GPIO device before the first control writes.
 */
#include "hardware/fpgalink.h"

#include "hardware/deadlinetimer.h"
#include "hardware/gpio.h"
#include "hardware/hardwaresettings.h"
#include "hardware/i2cbus.h"
#include "hardware/mainboard.h"
#include "hardware/sscring.h"
#include "platform/boardinterface/gpiointerface.h"
#include "platform/boardinterface/i2cinterface.h"
#include "platform/devicefile.h"
#include "utility/crc8.h"
#include "utility/functiontrace.h"

#include <QDebug>
#include <QtGlobal>

#include <cassert>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Copies of the last control words sent. changeControlWord rebuilds and sends the whole first word
// from its copy.
std::atomic<uint32_t> cycloneControlWord{0};
std::atomic<uint32_t> cycloneSecondControlWord{0};
std::atomic<int> samSendRamCount{0};
std::atomic<int> samReceiveRamCount{0};
// Counts consecutive failed calls of readSecondCycloneStatus; only a success there resets it.
std::atomic<int> secondStatusFailures{0};

namespace {

const int Tries = 3;

void bigEndian32(uint32_t word, uint8_t out[4])
{
    // Most significant byte first: 0x12345678 becomes 12 34 56 78.
    for (int i = 0; i < 4; ++i)
        out[i] = uint8_t(word >> (24 - 8 * i));
}

uint32_t fromBigEndian32(const uint8_t in[4])
{
    return uint32_t(in[0]) << 24 | uint32_t(in[1]) << 16 | uint32_t(in[2]) << 8 | in[3];
}

// The status memory answered while demo data or the loop-back test runs: the
// FPGA's layout with every receiver locked, with signal and correct parity,
// and professional 48 kHz channel status on every channel.
const uint8_t *simulatedStatusMemory()
{
    static uint8_t memory[CycloneStatusMemorySize];
    static std::once_flag built;
    // Built once, even if several threads ask at the same time. Later calls return the same
    // buffer.
    std::call_once(built, [] {
        for (int c = 0; c < CycloneChannels; ++c) {
            memory[32 * c] = 0x85;
            memory[CycloneReceiverStatusOffset + c] =
                uint8_t(AesStatusLock | AesStatusSignal | AesStatusParityOk);
        }
    });
    return memory;
}

bool isDemoOrLoopback()
{
    const HardwareSettings *settings = HardwareSettings::instance();
    // With no settings instance, the real FPGA is used.
    return settings && (settings->demo() || settings->audioLoopbackTest());
}

// Changes the bits of `mask` in the control word and sends the whole word;
// the change and the sending happen under the bus lock, so two threads never
// lose each other's fields.
void changeControlWord(uint32_t mask, uint32_t bits)
{
    std::lock_guard<std::recursive_mutex> lock(i2cMutex);
    const uint32_t word = (cycloneControlWord & ~mask) | (bits & mask);
    cycloneControlWord = word;
    writeCycloneControl(word);
}

} // namespace

int smbusBlockWriteFrame(int address, int command, int n, const uint8_t *data)
{
    // Room for the command, the count, up to 255 data bytes and the CRC.
    uint8_t frame[258];
    frame[0] = uint8_t(command);
    frame[1] = uint8_t(n);
    if (n > 0)
        std::memcpy(frame + 2, data, n);
    // The CRC starts with the write address byte (the address shifted left by one), although that
    // byte is not part of frame.
    uint8_t crc = crc8Update(0, uint8_t(address << 1));
    for (int i = 0; i < n + 2; ++i)
        crc = crc8Update(crc, frame[i]);
    frame[n + 2] = crc;
    const int rc = i2cTransfer(address, n + 3, frame, 0, nullptr);
    if (rc != 0) {
        qDebug() << "Cyclone I2C error: " << rc;
        return -1;
    }
    return 0;
}

void smbusBlockWrite(int command, int n, const uint8_t *data)
{
    // Out-of-range counts are dropped without a message.
    if (n < 0 || n > 255)
        return;
    // The lock is held across all tries, so no other transfer slips in between a failed try and
    // its retry. A write still failing after 3 tries is only logged.
    std::lock_guard<std::recursive_mutex> lock(i2cMutex);
    for (int i = 0; i < Tries; ++i) {
        if (smbusBlockWriteFrame(CycloneAddress, command, n, data) == 0)
            return;
    }
    qDebug() << "smbusBlockWrite failed\n";
}

int cycloneRead(int address, int command, int n, uint8_t *buffer)
{
    // On the standard mainboard, reads report success without touching buffer, so callers see
    // their initial contents.
    if (isStandardMainboard())
        return 0;
    if (n < 0 || n > 255)
        return -1;
    uint8_t received[257];
    const uint8_t commandByte = uint8_t(command);
    // The reply is n + 2 bytes: the length byte, n data bytes and the CRC.
    const int rc = i2cTransfer(address, 1, &commandByte, n + 2, received);
    if (rc != 0) {
        qDebug() << "Cyclone I2C error: " << rc;
        return -1;
    }
    // The CRC covers the write address byte, the command, the read address byte (low bit set), and
    // the reply's length and data bytes.
    uint8_t crc = crc8Update(0, uint8_t(address << 1));
    crc = crc8Update(crc, commandByte);
    crc = crc8Update(crc, uint8_t(address << 1 | 1));
    for (int i = 0; i < n + 1; ++i)
        crc = crc8Update(crc, received[i]);
    if (received[0] != n) {
        qDebug() << "Cyclone length error: command: " << command << ", expected: " << n
                 << ", returned: " << received[0];
        return -1;
    }
    if (received[n + 1] != crc) {
        qDebug() << "Cyclone checksum error: " << 0;
        return -1;
    }
    // buffer is written only on success, so after failed tries it keeps what the caller put there.
    std::memcpy(buffer, received + 1, n);
    return 0;
}

// Failure after all tries is silent. Callers pre-fill the buffer when a failed read must give a
// known value.
void cycloneReadRetry(int command, int n, uint8_t *buffer)
{
    std::lock_guard<std::recursive_mutex> lock(i2cMutex);
    for (int i = 0; i < Tries; ++i) {
        if (cycloneRead(CycloneAddress, command, n, buffer) == 0)
            return;
    }
}

bool cycloneReadSecondRetry(int command, int n, uint8_t *buffer)
{
    std::lock_guard<std::recursive_mutex> lock(i2cMutex);
    for (int i = 0; i < Tries; ++i) {
        if (cycloneRead(CycloneSecondAddress, command, n, buffer) == 0)
            return true;
    }
    return false;
}

void writeCycloneControl(uint32_t word)
{
    uint8_t data[CycloneWordSize];
    bigEndian32(word, data);
    smbusBlockWrite(CycloneControlCommand, CycloneWordSize, data);
}

void writeCycloneSecondControl(uint32_t word)
{
    uint8_t data[CycloneWordSize];
    bigEndian32(word, data);
    smbusBlockWrite(CycloneSecondControlCommand, CycloneWordSize, data);
}

// A read that fails on every try delivers 0 rather than stale stack bytes.
uint32_t readCycloneStatus()
{
    uint8_t data[CycloneWordSize] = {0, 0, 0, 0};
    cycloneReadRetry(CycloneStatusCommand, CycloneWordSize, data);
    return fromBigEndian32(data);
}

uint32_t readSecondCycloneStatus()
{
    FunctionTrace trace("hardware/fpgalink.cpp", "readSecondCycloneStatus");
    // After more than 3 failed calls in a row, the bus is no longer asked. Only a success in this
    // function resets the count, so from here on the function keeps returning 0.
    if (secondStatusFailures > 3)
        return 0;
    uint8_t data[CycloneWordSize] = {0, 0, 0, 0};
    if (!cycloneReadSecondRetry(CycloneStatusCommand, CycloneWordSize, data)) {
        ++secondStatusFailures;
        return 0;
    }
    // The first successful read only confirms that the second FPGA answers. The value returned
    // comes from a second read, and is 0 if that read fails.
    secondStatusFailures = 0;
    std::memset(data, 0, sizeof(data));
    cycloneReadSecondRetry(CycloneStatusCommand, CycloneWordSize, data);
    return fromBigEndian32(data);
}

void readCycloneRouting(uint8_t *buffer)
{
    cycloneReadRetry(CycloneRoutingCommand, CycloneRoutingSize, buffer);
}

void writeCycloneRouting(const uint8_t *table)
{
    FunctionTrace trace("hardware/fpgalink.cpp", "writeCycloneRouting");
    if (isStandardMainboard())
        return;
    // Each attempt writes the full table and reads it back. On a mismatch it prints the first
    // differing index and writes the whole table again, up to 3 times.
    for (int attempt = 0; attempt < Tries; ++attempt) {
        smbusBlockWrite(CycloneRoutingCommand, CycloneRoutingSize, table);
        uint8_t readBack[CycloneRoutingSize];
        std::memset(readBack, 0, sizeof(readBack));
        readCycloneRouting(readBack);
        int index = 0;
        while (index < CycloneRoutingSize && readBack[index] == table[index])
            ++index;
        if (index == CycloneRoutingSize)
            return;
        std::printf("routing table error, index: %i, read: %02x, expected: %02x\n", index,
                    readBack[index], table[index]);
    }
    std::printf("------routing table final error\n");
}

void writeCycloneAesStatus(const uint8_t *block)
{
    smbusBlockWrite(CycloneAesStatusCommand, CycloneAesStatusSize, block);
}

void writeCycloneDspOutputSelection(int first, int second, int third)
{
    // The values are sent in reverse argument order, each as a 16-bit big-endian value. For
    // example, first 1, second 2 and third 0x0103 give the bytes 01 03 00 02 00 01.
    const int words[3] = {third, second, first};
    uint8_t data[CycloneDspOutputSelectionSize];
    for (int i = 0; i < 3; ++i) {
        data[2 * i] = uint8_t(words[i] >> 8);
        data[2 * i + 1] = uint8_t(words[i]);
    }
    smbusBlockWrite(CycloneDspOutputSelectionCommand, CycloneDspOutputSelectionSize,
                    data);
}

void writeCycloneAdcGains(const uint8_t *block)
{
    smbusBlockWrite(CycloneAdcGainsCommand, CycloneAdcGainsSize, block);
}

void readCycloneStatusMemory(int address, int length, uint8_t *buffer)
{
    FunctionTrace trace("hardware/fpgalink.cpp", "readCycloneStatusMemory");
    if (isDemoOrLoopback()) {
        // Only ranges with address + length below CycloneStatusMemorySize are copied; any other
        // request leaves buffer untouched.
        if (address >= 0 && length > 0 && address + length < CycloneStatusMemorySize)
            std::memcpy(buffer, simulatedStatusMemory() + address, length);
        return;
    }
    const uint8_t position[CycloneStatusMemoryPositionSize] = {
        uint8_t(address / CycloneStatusMemoryPositionUnit), uint8_t(length)};
    // The position write and the read stay under one lock, so no other thread can move the read
    // position in between. The position is given in units of CycloneStatusMemoryPositionUnit.
    std::lock_guard<std::recursive_mutex> lock(i2cMutex);
    smbusBlockWrite(CycloneStatusMemoryPositionCommand, CycloneStatusMemoryPositionSize,
                    position);
    cycloneReadRetry(CycloneStatusMemoryReadCommand, length, buffer);
}

void writeCycloneSdiSetup(const uint8_t *data, int n)
{
    // Ignored except on the SDI mainboard.
    if (isSdiMainboard())
        smbusBlockWrite(CycloneSdiSetupCommand, n, data);
}

void setCycloneControlInternalRate(int selector)
{
    struct RateCode { int selector; uint32_t code; };
    // Selector 1 gives code 5, 2 gives 4, 0 gives 3, and anything else gives 7. The code goes into
    // bits 0 to 2 of the control word.
    static const RateCode codes[] = {{1, 5}, {2, 4}, {0, 3}};
    uint32_t code = 7;
    for (const RateCode &c : codes) {
        if (c.selector == selector)
            code = c.code;
    }
    changeControlWord(0x7, code);
}

void setCycloneControlBit16(int flag)
{
    changeControlWord(1u << 16, flag ? 1u << 16 : 0);
}

void setCycloneControlBit18(int flag)
{
    changeControlWord(1u << 18, flag ? 1u << 18 : 0);
}

void setCycloneControlBit19(int flag)
{
    changeControlWord(1u << 19, flag ? 1u << 19 : 0);
}

void setCycloneControlSamReceiveRamCount(int count)
{
    // The assert disappears in release builds. The count is then masked to 4 bits, so 17 would
    // send 1.
    assert(count <= 15 && count >= 0 && "samReceiveRamCount <= 15 && samReceiveRamCount >= 0");
    // The lock covers the global count, the control word and sscUpdateRunning together. Because
    // the mutex is recursive, changeControlWord can lock it again.
    std::lock_guard<std::recursive_mutex> lock(i2cMutex);
    samReceiveRamCount = count;
    changeControlWord(0xFu << 24, uint32_t(count & 0xF) << 24);
    sscUpdateRunning();
}

void setCycloneControlSamSendRamCount(int count)
{
    assert(count <= 15 && count >= 0 && "samSendRamCount <= 15 && samSendRamCount >= 0");
    std::lock_guard<std::recursive_mutex> lock(i2cMutex);
    samSendRamCount = count;
    // The send count occupies bits 28 to 31, and the receive count bits 24 to 27.
    changeControlWord(0xFu << 28, uint32_t(count & 0xF) << 28);
    sscUpdateRunning();
}

bool bootFpgaImage(const char *name)
{
    FunctionTrace trace("hardware/fpgalink.cpp", "bootFpgaImage");
    std::printf("booting cyclone file %s...\n", name);
    // The path is relative to the working directory. A missing file ends the process through
    // qFatal.
    const std::string path = std::string("../fpga/") + name;
    FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        qFatal("can't open Cyclone config file");
    std::vector<char> image;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        image.insert(image.end(), chunk, chunk + n);
    std::fclose(file);
    FpgaImageRequest load{image.data(), static_cast<int>(image.size())};
    // The whole image goes to the GPIO device in one request; success means that request returned
    // 0.
    return DeviceFile::ioctl(Gpio::instance().handle(), GpioLoadFpgaRequest, &load) == 0;
}

void bootCyclone()
{
    FunctionTrace trace("hardware/fpgalink.cpp", "bootCyclone");
    // The second image is tried only if the first fails, and failing both ends the process.
    if (!bootFpgaImage("kv5-sdi.rbf")) {
        std::printf("Cyclone 25 boot failed, trying Cyclone 16\n");
        if (!bootFpgaImage("kv5-sdi-16.rbf"))
            qFatal("Cyclone boot failed");
    }
    qDebug() << "booting ok";
    // The control writes follow the boot after short pauses through DeadlineTimer::wait, whose
    // wait function can be replaced. The global copy of the second control word is set alongside
    // its write.
    DeadlineTimer::wait(5);
    cycloneSecondControlWord = 51;
    writeCycloneSecondControl(51);
    const uint8_t setup[3] = {2, 8, 224};
    writeCycloneSdiSetup(setup, 3);
    DeadlineTimer::wait(10);
}
