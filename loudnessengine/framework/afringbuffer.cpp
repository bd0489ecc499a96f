#include "loudnessengine/framework/afringbuffer.h"

#include "loudnessengine/framework/aferrortext.h"

// A capacity of zero or less becomes 1, and a ring of 1 accepts nothing: next is always 0, which
// equals the starting read position.
AFRingBuffer::AFRingBuffer(int capacity)
    : m_entries(capacity > 0 ? capacity : 1), m_capacity(capacity > 0 ? capacity : 1)
{
}

AFRingBuffer::~AFRingBuffer() = default;

void AFRingBuffer::push_back(const ManagerCommand &entry)
{
    // The lock serialises producers only; pop_front takes no lock.
    std::lock_guard<std::mutex> guard(m_lock);
    const int slot = m_writePosition.load(std::memory_order_relaxed);
    int next = slot + 1;
    if (next == m_capacity)
        next = 0;
    if (next == m_readPosition.load(std::memory_order_acquire))
        throw AFErrorText("AFRingBuffer::push_back: The ring buffer is full. Data was not written.");
    m_entries[slot] = entry;
    // Published only after the slot is written, so a consumer that sees the new position also sees
    // the entry.
    m_writePosition.store(next, std::memory_order_release);
}

ManagerCommand AFRingBuffer::pop_front()
{
    const int slot = m_readPosition.load(std::memory_order_relaxed);
    ManagerCommand entry = m_entries[slot];
    int next = slot + 1;
    if (next == m_capacity)
        next = 0;
    // Advanced only after the copy, so a producer cannot overwrite the slot while it is being
    // read.
    m_readPosition.store(next, std::memory_order_release);
    return entry;
}

bool AFRingBuffer::empty() const
{
    return m_readPosition.load(std::memory_order_acquire) == m_writePosition.load(std::memory_order_acquire);
}
