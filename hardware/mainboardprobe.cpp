#include "hardware/mainboardprobe.h"

#include "platform/boardinterface/gpiointerface.h"
#include "platform/devicefile.h"

#include <unistd.h>

namespace {

const int variantPins[] = {92, 93, 94};

} // namespace

int MainboardProbe::readPin(int gpioFd, int pin)
{
    GpioRecord record{pin, 0};
    DeviceFile::ioctl(gpioFd, GpioReadRequest, &record);
    return record.value;
}

int MainboardProbe::setDirection(int gpioFd, int pin, int value)
{
    GpioRecord record{pin, value};
    return DeviceFile::ioctl(gpioFd, GpioConfigureRequest, &record);
}

MainboardVariantPins MainboardProbe::probe(int gpioFd)
{
    // The pins are shared with the output selection on most mainboards: they
    // are turned into inputs first and given time to settle before reading.
    for (int pin : variantPins) {
        setDirection(gpioFd, pin, 1);
        setDirection(gpioFd, pin, 1);
    }
    usleep(500);
    MainboardVariantPins pins;
    pins.level92 = readPin(gpioFd, 92);
    pins.level93 = readPin(gpioFd, 93);
    pins.level94 = readPin(gpioFd, 94);
    return pins;
}
