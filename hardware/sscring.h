#ifndef HARDWARE_SSCRING_H
#define HARDWARE_SSCRING_H

#include <cstdint>

// The audio-sample ring behind /dev/ssc: two halves of 32-bit words in one
// shared mapping, transmit first, receive after it. Positions and counts are
// in words and wrap at the ring size.

extern int sscHandle;

// Reads the ring size and maps the ring; 0, or -1 after printing why.
int sscMapRing();

int sscGetRingSize();
uint32_t *sscGetTxRing();
int sscGetTxWritePos();
int sscGetRxReadPos();
void sscStart();
void sscStop();
// Runs the ring while the FPGA moves sample-memory words in either direction.
void sscUpdateRunning();
// Words received from the receive read position on (0 when the driver's
// answer is unusable).
int sscGetRxAvailable();
// Words that may be written from the transmit write position on (0 when the
// driver's answer is unusable).
int sscGetTxFree();
void sscCommitTx(int words);
void sscReleaseRx(int words);
void sscCopyRx(int position, int words, uint32_t *destination);

#endif
