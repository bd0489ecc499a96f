#ifndef HARDWARE_REMOTEPINS_H
#define HARDWARE_REMOTEPINS_H

#include <cstdint>

// The five remote pins on the PCA9554 port expander (I2C 0x20). Remote pin p
// is line 4 - p of the expander; lines 5 to 7 are always inputs.
//
// controlWord: bits 2p and 2p + 1 the mode of pin p (bit 2p set: output),
// bits 10 to 14 the output levels of pins 0 to 4.
void pca9554WriteRemotePins(uint32_t controlWord);
// The state word: bits 15 to 19 the input levels of pins 0 to 4.
uint32_t pca9554ReadRemotePins();

#endif
