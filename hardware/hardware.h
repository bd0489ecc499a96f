#ifndef HARDWARE_HARDWARE_H
#define HARDWARE_HARDWARE_H

class edt_ft5x06;

// Board start-up: the devices it opens and the objects it creates.

extern int akmHandle;     // /dev/spi_akm4113, -1 when it could not be opened
extern edt_ft5x06 *touchController;

// Screen geometry (through the installed BoardDisplay), devices, mainboard
// variant, the screen's frame-buffer memory, AES3 receiver device, touch
// controller, then the FPGA image (SDI mainboard) or the fixed outputs.
// 0, or -1 when a board device cannot be opened.
int initHardware();
// Stops the devices and deletes the touch controller.
void closeHardware();

#endif
