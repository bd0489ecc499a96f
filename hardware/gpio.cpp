/*
 * Drives board pins through the single GPIO device. Each pin operation builds a pin-and-value
 * record and passes it, with a request code, to the device's ioctl. The free functions make named
 * pins outputs and set their levels, read the system test pin, and map an output mode to the
 * levels of two select pins. The device object is created on first use and shared by all callers.
 */
#include "hardware/gpio.h"

#include "platform/boardinterface/gpiointerface.h"
#include "platform/devicefile.h"

#include <cstdio>

namespace {

enum Pin {
    PinSpdifTx = 85,
    PinAesTx = 86,
    PinGain = 91,
    PinOutputSelectA = 92,
    PinOutputSelectB = 93,
    PinSystemTest = 123,
};

void gpioRequest(unsigned long request, int pin, int value)
{
    Gpio::instance().request(request, pin, value);
}

struct OutputSelect
{
    int mode;
    int levelA;
    int levelB;
};

// For modes not in this table, both select pins are still made outputs but their levels stay
// unchanged.
const OutputSelect outputSelects[] = {
    {1, 1, 1},
    {2, 1, 0}, // S/PDIF output on
    {3, 0, 1}, // S/PDIF output off
};

} // namespace

Gpio::Gpio()
    : BoardDevice("/dev/gpio")
{
}

// Never destroyed: the worker threads may still drive pins while the
// process ends.
Gpio &Gpio::instance()
{
    static Gpio *gpio = new Gpio;
    return *gpio;
}

int Gpio::request(unsigned long request, int pin, int value)
{
    GpioRecord record{pin, value};
    // Returns the ioctl result; the free wrappers discard it.
    return DeviceFile::ioctl(handle(), request, &record);
}

int Gpio::read(int pin)
{
    GpioRecord record{pin, 0};
    // The request's result is ignored. The value field is set to 0 beforehand and returned as the
    // request leaves it.
    DeviceFile::ioctl(handle(), GpioReadRequest, &record);
    return record.value;
}

void gpioWrite(int pin, int level)
{
    gpioRequest(GpioWriteRequest, pin, level);
}

int gpioRead(int pin)
{
    return Gpio::instance().read(pin);
}

void gpioMakeOutput(int pin)
{
    // Configure, then make output. The S/PDIF, AES and select pin setters repeat both steps on
    // every call.
    gpioRequest(GpioConfigureRequest, pin, 0);
    gpioRequest(GpioMakeOutputRequest, pin, 0);
}

void setSpdifTxGpio(bool on)
{
    gpioMakeOutput(PinSpdifTx);
    gpioWrite(PinSpdifTx, on ? 1 : 0);
}

void setAesTxGpio(bool on)
{
    gpioMakeOutput(PinAesTx);
    gpioWrite(PinAesTx, on ? 1 : 0);
}

void initGainOutput()
{
    std::printf("init gain output \n");
    gpioMakeOutput(PinGain);
}

void setGainGpio(bool on)
{
    // Only writes the level; the pin is made an output only by initGainOutput.
    gpioWrite(PinGain, on ? 1 : 0);
}

void clearGain()
{
    std::printf("clearing gain \n");
    gpioWrite(PinGain, 0);
}

void setOutputSelectGpios(int mode)
{
    gpioMakeOutput(PinOutputSelectA);
    gpioMakeOutput(PinOutputSelectB);
    for (const OutputSelect &s : outputSelects) {
        if (s.mode == mode) {
            gpioWrite(PinOutputSelectA, s.levelA);
            gpioWrite(PinOutputSelectB, s.levelB);
        }
    }
}

void initSystemTestPin()
{
    std::printf("init system test pin \n");
    gpioRequest(GpioConfigureRequest, PinSystemTest, 0);
    // Two configure requests, first with value 0 and then with 1; the pin is not made an output.
    gpioRequest(GpioConfigureRequest, PinSystemTest, 1);
}

int readSystemTestPin()
{
    return gpioRead(PinSystemTest);
}
