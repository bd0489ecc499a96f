#include "platform/simboard/simboard.h"
#include "platform/simboard/simdevice.h"
#include "platform/simboard/simgpio.h"
#include "platform/simboard/simnand.h"
#include "platform/simboard/simwatchdog.h"

namespace {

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
};

const int simDeviceCount = sizeof(simDeviceTable) / sizeof(simDeviceTable[0]);
