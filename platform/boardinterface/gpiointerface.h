#ifndef PLATFORM_BOARDINTERFACE_GPIOINTERFACE_H
#define PLATFORM_BOARDINTERFACE_GPIOINTERFACE_H

#include "platform/boardinterface/recordlayout.h"

#include <cstddef>

// /dev/gpio, the board's general-purpose pins and the FPGA image loader: its
// request numbers and records, the one definition the pin drivers, the
// mainboard probe and the simulated pins use. Every request takes a
// GpioRecord, except the image load.

enum GpioRequest : unsigned long {
    GpioWriteRequest = 1000,     // drive an output pin to value (0 or 1)
    GpioReadRequest = 1001,      // value preset to 0; the driver writes the level
    GpioConfigureRequest = 1002, // 1: input; 0: before GpioMakeOutputRequest
    GpioMakeOutputRequest = 1003,
    GpioLoadFpgaRequest = 1009,  // FpgaImageRequest
};

struct GpioRecord
{
    int pin;
    int value;
};

struct FpgaImageRequest
{
    const void *data;
    int length; // bytes
};

static_assert(offsetof(GpioRecord, value) == 4 && sizeof(GpioRecord) == 8,
              "GpioRecord: pin, value");
static_assert(offsetof(FpgaImageRequest, length) == sizeof(void *)
                  && sizeof(FpgaImageRequest) == alignedRecordOffset(sizeof(void *) + 4,
                                                                     PointerAlignment),
              "FpgaImageRequest: data, length");

#endif
