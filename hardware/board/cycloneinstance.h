#ifndef HARDWARE_BOARD_CYCLONEINSTANCE_H
#define HARDWARE_BOARD_CYCLONEINSTANCE_H

// Start-up, after the board start-up has fixed the mainboard: creates the
// FPGA object of the mainboard in cycloneInstance (CycloneKv5Sdi on the SDI
// mainboard, CycloneUCorvane on every other), then makes the input-gain pin
// an output and switches the 20 dB input gain off. Once; a second call
// changes nothing.
void initCycloneInstance();

#endif
