#ifndef HARDWARE_HARDWARE_H
#define HARDWARE_HARDWARE_H

class edt_ft5x06;

// Board start-up and the mainboard the program runs on.

extern int mainboardType; // 7 the SDI mainboard, 0 the standard mainboard
extern bool hardwarePresent;
extern int akmHandle;     // /dev/spi_akm4113, -1 when it could not be opened
extern edt_ft5x06 *touchController;

// Receiver status bits of the FPGA's AES3 status bytes; the defaults are the
// SDI mainboard's, the start-up sets those of the other mainboards.
extern int AesStatusLock;
extern int AesStatusSignal;
extern int AesStatusParityOk;
extern int AesStatusInvalid;

bool isSdiMainboard();
bool isStandardMainboard();
bool isAlternativeMainboard();
int getDspChipCount();

// Screen geometry (through the installed BoardDisplay), devices, mainboard
// variant, the screen's frame-buffer memory, AES3 receiver device, touch
// controller, then the FPGA image (SDI mainboard) or the fixed outputs.
// 0, or -1 when a board device cannot be opened.
int initHardware();
// Stops the devices and deletes the touch controller.
void closeHardware();

#endif
