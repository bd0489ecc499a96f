/*
 * Holds the processors' sample rate in an atomic, 48000 until set.
 */
#include "dsp/dspfpga.h"

#include <atomic>

namespace {

std::atomic<int> samplerate{48000};

} // namespace

int dspSamplerate()
{
    return samplerate.load();
}

void setDspSamplerate(int value)
{
    samplerate = value;
}
