#ifndef LOUDNESSENGINE_FRAMEWORK_AFRINGBUFFER_H
#define LOUDNESSENGINE_FRAMEWORK_AFRINGBUFFER_H

#include "loudnessengine/framework/managercommand.h"

#include <atomic>
#include <mutex>
#include <vector>

// Fixed-size queue of manager commands: any number of producers serialised by
// a lock, one consumer without lock. One slot stays free, so a ring of
// capacity N holds N-1 entries. The positions are atomics: each side reads
// the other side's position while it may change.
class AFRingBuffer
{
public:
    explicit AFRingBuffer(int capacity);
    virtual ~AFRingBuffer();

    // Throws "AFRingBuffer::push_back: The ring buffer is full. Data was not
    // written." when full.
    void push_back(const ManagerCommand &entry);
    // The caller first tests that the ring is not empty.
    ManagerCommand pop_front();
    bool empty() const;

private:
    std::vector<ManagerCommand> m_entries;
    int m_capacity;
    std::atomic<int> m_readPosition{ 0 };
    std::atomic<int> m_writePosition{ 0 };
    std::mutex m_lock;
};

#endif
