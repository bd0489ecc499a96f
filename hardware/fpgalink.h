#ifndef HARDWARE_FPGALINK_H
#define HARDWARE_FPGALINK_H

#include "platform/boardinterface/fpgainterface.h"

#include <atomic>
#include <cstdint>

// The FPGA's control link on the I2C bus: commands as SMBus block writes and
// block reads with a packet error code (CRC-8, polynomial 0x07), the control
// words and their setters, and the FPGA image boot of the SDI mainboard. The
// commands and block sizes are the FPGA's
// (platform/boardinterface/fpgainterface.h).

extern std::atomic<uint32_t> cycloneControlWord;
extern std::atomic<uint32_t> cycloneSecondControlWord;
extern std::atomic<int> samSendRamCount;
extern std::atomic<int> samReceiveRamCount;
extern std::atomic<int> secondStatusFailures;

int smbusBlockWriteFrame(int address, int command, int n, const uint8_t *data);
void smbusBlockWrite(int command, int n, const uint8_t *data);
int cycloneRead(int address, int command, int n, uint8_t *buffer);
void cycloneReadRetry(int command, int n, uint8_t *buffer);
bool cycloneReadSecondRetry(int command, int n, uint8_t *buffer);

void writeCycloneControl(uint32_t word);
uint32_t readCycloneStatus();
uint32_t readSecondCycloneStatus();
void writeCycloneRouting(const uint8_t *table);
void readCycloneRouting(uint8_t *buffer);
void writeCycloneAesStatus(const uint8_t *block);
void writeCycloneDspOutputSelection(int first, int second, int third);
void writeCycloneAdcGains(const uint8_t *block);
void readCycloneStatusMemory(int address, int length, uint8_t *buffer);
void writeCycloneSecondControl(uint32_t word);
void writeCycloneSdiSetup(const uint8_t *data, int n);

void setCycloneControlInternalRate(int selector);
void setCycloneControlBit16(int flag);
void setCycloneControlBit18(int flag);
void setCycloneControlBit19(int flag);
void setCycloneControlSamReceiveRamCount(int count);
void setCycloneControlSamSendRamCount(int count);

void bootCyclone();
bool bootFpgaImage(const char *name);

#endif
