#ifndef PLATFORM_BOARDINTERFACE_I2CINTERFACE_H
#define PLATFORM_BOARDINTERFACE_I2CINTERFACE_H

// /dev/i2c-0, the board's I2C bus: which chip answers at which 7-bit
// address, the one definition the chip drivers and the simulated bus use.
// The bus's request, I2C_SLAVE, is Linux's (linux/i2c-dev.h); the chips'
// messages are in their own headers (fpgainterface.h) or their data sheets.

const int CycloneAddress = 0x40;        // the FPGA
const int CycloneSecondAddress = 0x41;  // the SDI mainboard's second FPGA
const int RemotePinExpanderAddress = 0x20; // PCA9554 port expander
const int TemperatureSensorAddress = 0x49; // SE95
const int TouchControllerAddress = 0x38;   // EDT FT5x06

#endif
