#ifndef PLATFORM_BOARDINTERFACE_SSCINTERFACE_H
#define PLATFORM_BOARDINTERFACE_SSCINTERFACE_H

#include "platform/boardinterface/recordlayout.h"

#include <cstddef>
#include <cstdint>

// /dev/ssc, the audio-sample ring: its request numbers, records and shared
// mapping, the one definition the ring driver and the simulated ring both
// use. The mapping holds two halves of ring-size 32-bit words, transmit
// first, receive after it; positions and counts are in words and wrap at the
// ring size.

enum SscRequest : unsigned long {
    SscStartRequest = 1000,
    SscStopRequest = 1001,
    SscRingSizeRequest = 1002,   // writes the ring size (an int)
    SscRxAvailableRequest = 1003, // SscPosition of the receive half
    SscTxFreeRequest = 1004,     // SscPosition of the transmit half
    SscCommitTxRequest = 1006,   // the word count is the argument's value
    SscReleaseRxRequest = 1007,  // the word count is the argument's value
    SscCopyRxRequest = 1009,     // SscCopyRequest
};

// Written by the driver: where the half's words start and how many there are.
struct SscPosition
{
    int position;
    int count;
};

// Read by the driver: count received words from position on (wrapping) are
// copied to destination.
struct SscCopyRequest
{
    int position;
    int count;
    uint32_t *destination;
};

// Bytes of the shared mapping for a ring of ringSize words a half.
constexpr size_t sscMappingLength(int ringSize)
{
    return size_t(ringSize) * 2 * sizeof(uint32_t);
}

static_assert(offsetof(SscPosition, count) == 4 && sizeof(SscPosition) == 8,
              "SscPosition: position, count");
static_assert(offsetof(SscCopyRequest, count) == 4
                  && offsetof(SscCopyRequest, destination)
                         == alignedRecordOffset(8, PointerAlignment)
                  && sizeof(SscCopyRequest)
                         == alignedRecordOffset(offsetof(SscCopyRequest, destination)
                                                    + sizeof(void *),
                                                PointerAlignment),
              "SscCopyRequest: position, count, destination");

#endif
