#ifndef APPLICATION_SAMPLERINGSERVICES_H
#define APPLICATION_SAMPLERINGSERVICES_H

#include "utility/installable.h"

#include <cstdint>

// The transmit half of the audio-sample ring, as the audio-transfer thread
// fills it: the ring's words, how many are free, where the next one goes,
// and the commit of words written. There is no half of a ring, so an
// implementation answers every call.
class SampleRingServices : public Installable<SampleRingServices>
{
public:
    virtual ~SampleRingServices();

    virtual uint32_t *txRing() = 0;
    virtual int ringSize() const = 0;
    virtual int txFree() const = 0;
    virtual int txWritePos() const = 0;
    virtual void commitTx(int words) = 0;
};

#endif
