#ifndef HARDWARE_SSCRING_H
#define HARDWARE_SSCRING_H

#include "hardware/boarddevice.h"

#include <atomic>
#include <cstdint>

// The audio-sample ring behind /dev/ssc: two halves of 32-bit words in one
// shared mapping, transmit first, receive after it. Positions and counts are
// in words and wrap at the ring size. The ssc functions below go through the
// one ring.
class SscRing : public BoardDevice
{
public:
    static SscRing &instance();

    // See the functions of the same names below.
    int mapRing();
    int ringSize() const { return m_ringSize; }
    uint32_t *txRing() const { return m_txRing; }
    int txWritePos() const { return m_txWritePos; }
    int rxReadPos() const { return m_rxReadPos; }
    void start();
    void stop();
    int rxAvailable();
    int txFree();
    void commitTx(int words);
    void releaseRx(int words);
    void copyRx(int position, int words, uint32_t *destination);

private:
    SscRing();
    int positionRequest(unsigned long request, std::atomic<int> &position);

    int m_ringSize = 0;
    uint32_t *m_txRing = nullptr;
    // The transmit side belongs to the audio-transfer thread, the receive
    // side to the GUI thread; the positions are read by both.
    std::atomic<int> m_txWritePos{0};
    std::atomic<int> m_rxReadPos{0};
};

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
