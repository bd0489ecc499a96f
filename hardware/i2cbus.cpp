/*
 * Runs every I2C transaction on /dev/i2c-0 under i2cMutex: transfer selects the slave address,
 * writes, then reads, and stops and reports at the first failing step. i2cTransfer forwards to the
 * one bus.
 */
#include "hardware/i2cbus.h"

#include "platform/devicefile.h"

#include <cstdio>
#include <linux/i2c-dev.h>

// Recursive, so a caller that holds it across retries can still call i2cTransfer, which locks it
// again.
std::recursive_mutex i2cMutex;

namespace {

// Prints errno's text under message, then the address in hex (0x20 prints as 20); always returns
// -1.
int fail(const char *message, int address)
{
    std::perror(message);
    std::printf("non recoverable I2C error, address: %02x\n", address);
    return -1;
}

} // namespace

I2cBus::I2cBus()
    : BoardDevice("/dev/i2c-0")
{
}

// Never destroyed: threads may still use the bus while the process ends.
I2cBus &I2cBus::instance()
{
    static I2cBus *bus = new I2cBus;
    return *bus;
}

int I2cBus::transfer(int address, int writeLength, const uint8_t *writeData, int readLength,
                     uint8_t *readBuffer)
{
    std::lock_guard<std::recursive_mutex> lock(i2cMutex);
    if (DeviceFile::ioctl(handle(), I2C_SLAVE, static_cast<unsigned long>(address)) < 0)
        return fail("address error! - \n", address);
    if (writeLength > 0 && DeviceFile::write(handle(), writeData, writeLength) != writeLength)
        return fail("write to i2c error!\n", address);
    if (readLength > 0 && DeviceFile::read(handle(), readBuffer, readLength) != readLength)
        return fail("read i2c data error!\n", address);
    return 0;
}

int i2cTransfer(int address, int writeLength, const uint8_t *writeData, int readLength,
                uint8_t *readBuffer)
{
    return I2cBus::instance().transfer(address, writeLength, writeData, readLength, readBuffer);
}
