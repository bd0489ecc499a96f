/*
 * Chooses the FPGA object by mainboard type, then configures the input-gain pin.
 */
#include "hardware/board/cycloneinstance.h"

#include "hardware/board/cyclonekv5sdi.h"
#include "hardware/board/cycloneucorvane.h"
#include "hardware/gpio.h"
#include "hardware/mainboard.h"

void initCycloneInstance()
{
    // Also skips the gain setup on repeat calls.
    if (cycloneInstance)
        return;
    if (isSdiMainboard())
        cycloneInstance = new CycloneKv5Sdi;
    else
        cycloneInstance = new CycloneUCorvane;
    initGainOutput();
    clearGain();
}
