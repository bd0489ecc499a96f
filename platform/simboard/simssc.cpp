/*
 * Simulates the SSC ring device: mmap hands out one shared mapping holding the transmit half
 * followed by the receive half, and ioctl requests start and stop the transfer, report positions,
 * commit written transmit words, release read receive words and copy out receive words. Each
 * state-changing entry point takes the mutex and calls advance first. advance turns the clock time
 * since its last call into whole words at the word rate and moves them: pending transmit words go
 * to the bounded sample memory, and the receive half gets loop-back copies or zeros unless the
 * processor owns it. The constructor reads the knobs once; the failure knobs are read on each open
 * and mmap.
 */
#include "platform/simboard/simssc.h"

#include "platform/boardinterface/sscinterface.h"
#include "platform/simboard/simboard.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/mman.h>

SimSsc::SimSsc(SimBoard &board)
    : SimDevice(board)
{
    const BoardConfig &config = board.config();
    // A size outside 16 to 4194304 words falls back to 4096, so the modulo arithmetic always has a
    // positive ring size.
    m_ringSize = static_cast<int>(config.intValue("ssc.ringsize", 4096));
    if (m_ringSize < 16 || m_ringSize > (1 << 22))
        m_ringSize = 4096;
    // For example, 48000 × 16 gives 768000 words per second; a negative product means no words
    // move.
    m_wordRate = config.intValue("fpga.samplerate", 48000) * config.intValue("ssc.wordsperframe", 16);
    if (m_wordRate < 0)
        m_wordRate = 0;
    m_loopBack = config.intValue("ssc.loopback") != 0;
}

SimSsc::~SimSsc()
{
    if (m_memory)
        ::munmap(m_memory, m_mappedLength);
}

int SimSsc::open(int)
{
    if (board().config().intValue("ssc.fail.open") != 0)
        return -ENOENT;
    return 0;
}

bool SimSsc::isRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}

int SimSsc::txPending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_txPending;
}

int SimSsc::rxAvailable() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_rxAvailable;
}

long long SimSsc::wordsSent() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_wordsSent;
}

void *SimSsc::mmap(size_t length, off_t offset)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only the whole mapping at offset 0 with the exact length for this ring size is accepted.
    if (board().config().intValue("ssc.fail.mmap") != 0 || offset != 0
        || length != sscMappingLength(m_ringSize)) {
        errno = EINVAL;
        return nullptr;
    }
    // A later mmap returns the same memory, so every mapping sees one buffer.
    if (!m_memory) {
        void *p = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            return nullptr;
        m_memory = static_cast<uint32_t *>(p);
        m_mappedLength = length;
    }
    return m_memory;
}

int SimSsc::munmap(void *addr, size_t)
{
    // The memory stays with the device, as the driver's does.
    return addr == m_memory ? 0 : -EINVAL;
}

// Moves the words due since the last call between the FPGA and the halves.
void SimSsc::advance()
{
    // The time is taken even while stopped, so a start does not catch up on the stopped time.
    const int64_t now = m_clock.now();
    const int64_t elapsed = std::max<int64_t>(0, now - m_lastTime);
    m_lastTime = now;
    if (!m_running || !m_memory)
        return;
    // At 768000 words per second, 1500 µs gives 1152000000 / 1000000 = 1152 words; at 1 µs it
    // gives none, and the 768000 stays in the remainder for the next call.
    const int64_t scaled = elapsed * m_wordRate + m_remainder;
    int64_t words = scaled / 1000000;
    m_remainder = scaled % 1000000;
    // After a long pause at most one ring of words moves.
    words = std::min<int64_t>(words, m_ringSize);
    // The oldest pending word lies m_txPending behind the write position; adding the ring size
    // keeps the dividend non-negative: ring 4096, write position 10 and 20 pending give 4086.
    const int txStart = (m_txWritePos - m_txPending + m_ringSize) % m_ringSize;
    const int sent = static_cast<int>(std::min<int64_t>(words, m_txPending));
    // Every due word fills a receive slot; words beyond the sent ones are zeros, unless the
    // processor owns the receive half.
    for (int64_t i = 0; i < words; ++i) {
        uint32_t word = 0;
        if (i < sent) {
            m_sampleMemory.push_back(txHalf()[(txStart + i) % m_ringSize]);
            if (m_sampleMemory.size() > SampleMemoryWords)
                m_sampleMemory.pop_front();
        }
        if (m_loopBack && i < sent)
            word = txHalf()[(txStart + i) % m_ringSize];
        else if (m_processorOwnsReceive)
            continue;
        receive(word);
    }
    m_txPending -= sent;
    m_wordsSent += sent;
}

void SimSsc::receive(uint32_t word)
{
    // When the half is full, the read position moves one word on before the new word is stored.
    if (m_rxAvailable == m_ringSize) { // overrun: the oldest word is lost
        m_rxReadPos = (m_rxReadPos + 1) % m_ringSize;
        --m_rxAvailable;
    }
    rxHalf()[(m_rxReadPos + m_rxAvailable) % m_ringSize] = word;
    ++m_rxAvailable;
}

void SimSsc::receiveFromProcessor(const uint32_t *words, size_t count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    advance();
    // With loop-back, the receive half carries only transmitted words, so processor words are
    // dropped.
    if (!m_running || !m_memory || m_loopBack)
        return;
    for (size_t i = 0; i < count; ++i)
        receive(words[i]);
}

void SimSsc::setReceiveOwnedByProcessor(bool owned)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    advance();
    m_processorOwnsReceive = owned;
}

std::vector<uint32_t> SimSsc::takeSampleMemory(size_t maxWords)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    advance();
    const size_t count = std::min(maxWords, m_sampleMemory.size());
    std::vector<uint32_t> words(m_sampleMemory.begin(), m_sampleMemory.begin() + std::ptrdiff_t(count));
    m_sampleMemory.erase(m_sampleMemory.begin(), m_sampleMemory.begin() + std::ptrdiff_t(count));
    return words;
}

int SimSsc::ioctl(unsigned long request, void *arg)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    advance();
    const unsigned long value = reinterpret_cast<unsigned long>(arg);
    switch (request) {
    case SscStartRequest:
        m_running = true;
        return 0;
    case SscStopRequest:
        m_running = false;
        return 0;
    case SscRingSizeRequest:
        if (!arg)
            return -EFAULT;
        *static_cast<int *>(arg) = m_ringSize;
        return 0;
    case SscRxAvailableRequest:
        if (!arg)
            return -EFAULT;
        *static_cast<SscPosition *>(arg) = SscPosition{m_rxReadPos, m_rxAvailable};
        return 0;
    case SscTxFreeRequest:
        if (!arg)
            return -EFAULT;
        *static_cast<SscPosition *>(arg) = SscPosition{m_txWritePos, m_ringSize - m_txPending};
        return 0;
    case SscCommitTxRequest:
        // With a ring of 4096 and 4000 words pending, at most 96 words can be committed.
        if (value > unsigned(m_ringSize - m_txPending))
            return -EINVAL;
        m_txPending += int(value);
        m_txWritePos = (m_txWritePos + int(value)) % m_ringSize;
        return 0;
    case SscReleaseRxRequest:
        if (value > unsigned(m_rxAvailable))
            return -EINVAL;
        m_rxAvailable -= int(value);
        m_rxReadPos = (m_rxReadPos + int(value)) % m_ringSize;
        return 0;
    case SscCopyRxRequest: {
        if (!arg || !m_memory)
            return -EFAULT;
        const auto *req = static_cast<const SscCopyRequest *>(arg);
        // The copy may start at any ring position and wraps past the end through the modulo.
        if (req->position < 0 || req->position >= m_ringSize || req->count < 0
            || req->count > m_ringSize || (req->count > 0 && !req->destination))
            return -EINVAL;
        for (int i = 0; i < req->count; ++i)
            req->destination[i] = rxHalf()[(req->position + i) % m_ringSize];
        return 0;
    }
    default:
        return -ENOTTY;
    }
}
