#ifndef HARDWARE_MAINBOARD_H
#define HARDWARE_MAINBOARD_H

// The mainboard the program runs on, fixed once by the board start-up.

extern int mainboardType; // 7 the SDI mainboard, 0 the standard mainboard
extern bool hardwarePresent;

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

#endif
