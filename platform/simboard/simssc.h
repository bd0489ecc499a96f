#ifndef PLATFORM_SIMBOARD_SIMSSC_H
#define PLATFORM_SIMBOARD_SIMSSC_H

#include "platform/simboard/simclock.h"
#include "platform/simboard/simdevice.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

// /dev/ssc: the audio-sample ring, two halves of 32-bit words in shared
// memory (transmit first, receive after it). While running, the FPGA side
// takes words from the transmit half and puts words into the receive half at
// the word rate (sample rate x words per sample period); with loop-back the
// received words are the transmitted ones, otherwise zeros.
class SimSsc : public SimDevice
{
public:
    explicit SimSsc(SimBoard &board);
    ~SimSsc() override;

    int open(int flags) override;
    int ioctl(unsigned long request, void *arg) override;
    void *mmap(size_t length, off_t offset) override;
    int munmap(void *addr, size_t length) override;

    int ringSize() const { return m_ringSize; }
    bool isRunning() const;
    int txPending() const;
    int rxAvailable() const;
    // Words sent to the FPGA so far (for tests of what the program wrote).
    long long wordsSent() const;
    // Takes up to maxWords of the words the FPGA moved from the transmit half
    // into its sample memory, oldest first (the simulated processors play
    // them as routing sources 192 to 199). The memory keeps the newest
    // SampleMemoryWords words.
    std::vector<uint32_t> takeSampleMemory(size_t maxWords);
    static constexpr size_t SampleMemoryWords = 65536;
    // Words a signal processor wrote into the sample memory (vectorscope
    // points): they reach the receive half at once, the oldest lost when it
    // is full. While `owned`, the receive half carries only such words
    // (loop-back still returns the transmitted ones).
    void receiveFromProcessor(const uint32_t *words, size_t count);
    void setReceiveOwnedByProcessor(bool owned);
    SimClock &clock() { return m_clock; }

private:
    void advance();
    void receive(uint32_t word);
    uint32_t *txHalf() const { return m_memory; }
    uint32_t *rxHalf() const { return m_memory ? m_memory + m_ringSize : nullptr; }

    mutable std::mutex m_mutex;
    SimClock m_clock;
    int m_ringSize = 4096;
    long long m_wordRate = 0;
    bool m_loopBack = false;
    bool m_processorOwnsReceive = false;
    uint32_t *m_memory = nullptr;
    size_t m_mappedLength = 0;
    bool m_running = false;
    int64_t m_lastTime = 0;
    int64_t m_remainder = 0; // word-rate x microseconds not yet a whole word
    int m_txWritePos = 0;
    int m_txPending = 0;
    int m_rxReadPos = 0;
    int m_rxAvailable = 0;
    long long m_wordsSent = 0;
    std::deque<uint32_t> m_sampleMemory;
};

#endif
