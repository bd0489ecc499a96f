/*
 * Write appends every byte to the deque's tail and reports the full length; Read removes bytes
 * from the head in arrival order.
 */
#include "loudnessengine/framework/afdataqueue.h"

int AFDataQueue::Write(const void *bytes, int length)
{
    const unsigned char *p = static_cast<const unsigned char *>(bytes);
    m_bytes.insert(m_bytes.end(), p, p + length);
    return length;
}

int AFDataQueue::Read(void *buffer, int length)
{
    const int available = static_cast<int>(m_bytes.size());
    // Never more than is queued; an empty queue returns 0.
    const int n = length < available ? length : available;
    unsigned char *p = static_cast<unsigned char *>(buffer);
    for (int i = 0; i < n; ++i) {
        p[i] = m_bytes.front();
        m_bytes.pop_front();
    }
    return n;
}
