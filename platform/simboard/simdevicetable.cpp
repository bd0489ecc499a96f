/*
 * Maps each device path to a factory that builds that device's simulation bound to the board. The
 * board can use the table to create one object per path. simDeviceCount is derived from the array
 * itself.
 */
#include "platform/simboard/simak4113.h"
#include "platform/simboard/simboard.h"
#include "platform/simboard/simdevice.h"
#include "platform/simboard/simframebuffer.h"
#include "platform/simboard/simgpio.h"
#include "platform/simboard/simi2cbus.h"
#include "platform/simboard/simnand.h"
#include "platform/simboard/simspidsp.h"
#include "platform/simboard/simssc.h"
#include "platform/simboard/simwatchdog.h"

namespace {

// Returns the concrete device as its SimDevice base, so one factory signature fits every table
// entry.
template <typename T> std::unique_ptr<SimDevice> make(SimBoard &board)
{
    return std::unique_ptr<SimDevice>(new T(board));
}

} // namespace

// Every simulated device by the path the drivers open.
const SimDeviceEntry simDeviceTable[] = {
    {"/dev/gpio", make<SimGpio>},
    {"/dev/environment", make<SimNand>},
    {"/dev/watchdog", make<SimWatchdog>},
    {"/dev/fb0", make<SimFramebuffer>},
    {"/dev/spi", make<SimSpiDsp>},
    {"/dev/ssc", make<SimSsc>},
    {"/dev/i2c-0", make<SimI2cBus>},
    {"/dev/spi_akm4113", make<SimAk4113>},
};

// Derived from the array size, so adding or removing an entry updates the count.
const int simDeviceCount = sizeof(simDeviceTable) / sizeof(simDeviceTable[0]);
