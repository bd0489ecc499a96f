#include "platform/simboard/simboard.h"
#include "platform/simboard/simdevice.h"
#include "platform/simboard/simframebuffer.h"

// Every simulated device by the path the drivers open.
const SimDeviceEntry simDeviceTable[] = {
    {"/dev/null-device", nullptr},
    {"/dev/fb0", [](SimBoard &board) -> std::unique_ptr<SimDevice> {
         return std::unique_ptr<SimDevice>(new SimFramebuffer(board));
     }},
};

const int simDeviceCount = sizeof(simDeviceTable) / sizeof(simDeviceTable[0]);
