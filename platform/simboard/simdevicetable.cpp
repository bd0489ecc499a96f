#include "platform/simboard/simboard.h"
#include "platform/simboard/simdevice.h"

// Every simulated device by the path the drivers open.
const SimDeviceEntry simDeviceTable[] = {
    {"/dev/null-device", nullptr},
};

const int simDeviceCount = sizeof(simDeviceTable) / sizeof(simDeviceTable[0]);
