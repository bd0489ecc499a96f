#ifndef LOUDNESSENGINE_FRAMEWORK_AFDATAQUEUE_H
#define LOUDNESSENGINE_FRAMEWORK_AFDATAQUEUE_H

#include "loudnessengine/framework/afsocket.h"

#include <deque>

// In-memory first-in first-out byte transport.
class AFDataQueue : public AFSocket
{
public:
    int Write(const void *bytes, int length) override;
    // Reads at most the queued bytes and reports how many it read, so that a
    // truncated value ends in the transfer error instead of reading past the
    // queue.
    int Read(void *buffer, int length) override;

    size_t size() const { return m_bytes.size(); }

private:
    std::deque<unsigned char> m_bytes;
};

#endif
