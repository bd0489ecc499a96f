#ifndef PLATFORM_BOARDINTERFACE_FPGAINTERFACE_H
#define PLATFORM_BOARDINTERFACE_FPGAINTERFACE_H

// The FPGA's commands on the I2C bus (at CycloneAddress, and at
// CycloneSecondAddress on the SDI mainboard, i2cinterface.h), the one
// definition the FPGA link and the simulated FPGA use. A command is an SMBus
// block write {command, n, data, PEC}; a read writes the command byte alone
// and reads the block {n, data, PEC}. Words are big-endian.

enum CycloneCommand : int {
    CycloneControlCommand = 1,              // write: the control word
    CycloneStatusCommand = 2,               // read: the status word
    CycloneRoutingCommand = 3,              // write and read back: the routing table
    CycloneAesStatusCommand = 7,            // write: the AES status block
    CycloneDspOutputSelectionCommand = 8,   // write: three 16-bit selections
    CycloneAdcGainsCommand = 10,            // write: the ADC gain block
    CycloneStatusMemoryReadCommand = 11,    // read: status memory from the position
    CycloneStatusMemoryPositionCommand = 12, // write: {position / 8, length}
    CycloneSecondControlCommand = 13,       // write: the second control word
    CycloneSdiSetupCommand = 19,            // write: the SDI set-up bytes
};

// Bytes of each command's block.
const int CycloneWordSize = 4; // control and status words
const int CycloneRoutingSize = 208;
const int CycloneAesStatusSize = 48;
const int CycloneDspOutputSelectionSize = 6;
const int CycloneAdcGainsSize = 32;
const int CycloneStatusMemoryPositionSize = 2;
const int CycloneStatusMemorySize = 2048;
// The status-memory position is counted in units of this many bytes.
const int CycloneStatusMemoryPositionUnit = 8;
// The status memory's receiver status bytes, one for each input channel.
const int CycloneChannels = 48;
const int CycloneReceiverStatusOffset = 0x680;
// The channel-status block of input channel c starts at c times this.
const int CycloneChannelStatusBlockSize = 32;
// The input pairs' phase and frequency counters, 16 bits big-endian each.
const int CycloneInputPairs = 10;
const int CyclonePhaseOffset = 0x600;
const int CycloneFrequencyOffset = 0x640;
// The frequency counter of a pair counts this clock over one frame of it.
const int CycloneCounterClock = 98304000;

#endif
