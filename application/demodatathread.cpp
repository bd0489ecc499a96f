/*
 * Loads six demo wave files on their own thread and plays them back in step. run() creates one
 * reader per channel and then sets m_loaded with release order, so isLoaded() with acquire order
 * sees complete readers. getSample() reads every channel at one shared position, which advance()
 * wraps at the loop length.
 */
#include "application/demodatathread.h"

#include "utility/wavefilereader.h"

#include <algorithm>
#include <cstdio>

namespace {

// One path per channel index, relative to the working directory.
const char *const demoWavePaths[DemoDataThread::channelCount] = {
    "../demowave/LP1_L.wav",  "../demowave/LP1_R.wav",  "../demowave/LP1_C.wav",
    "../demowave/LP1_LF.wav", "../demowave/LP1_Ls.wav", "../demowave/LP1_Rs.wav",
};

} // namespace

DemoDataThread::DemoDataThread(int divisor)
    : m_divisor(divisor), m_started(false), m_loaded(false), m_waves{}, m_position(0)
{
}

DemoDataThread::~DemoDataThread()
{
    // A reader still loading is waited for; it must not outlive its object.
    wait();
    // wait() has returned, so run() is not running; if the thread never ran, every pointer is
    // null.
    if (isLoaded()) {
        for (WaveFileReader *wave : m_waves)
            delete wave;
    }
}

void DemoDataThread::run()
{
    for (int channel = 0; channel < channelCount; ++channel)
        m_waves[channel] = new WaveFileReader(demoWavePaths[channel], m_divisor);
    std::printf("waves loaded\n");
    std::fflush(stdout);
    // Set only after all six stores, so whoever sees true also sees every reader.
    m_loaded.store(true, std::memory_order_release);
}

int16_t DemoDataThread::getSample(int channel) const
{
    const WaveFileReader *wave = m_waves[channel];
    // A missing reader or one shorter than the loop leaves that channel silent.
    if (!wave || m_position >= wave->length())
        return 0;
    return wave->samples()[m_position];
}

bool DemoDataThread::hasSamples() const
{
    return loopLength() > 0;
}

void DemoDataThread::advance()
{
    ++m_position;
    // With no samples the loop length is 0, so the position goes 0 → 1 → back to 0.
    if (m_position >= loopLength())
        m_position = 0;
}

// File 0 sets the loop; when it was refused the others still play, looping
// at the longest of them.
int DemoDataThread::loopLength() const
{
    if (m_waves[0] && m_waves[0]->length() > 0)
        return m_waves[0]->length();
    int longest = 0;
    for (const WaveFileReader *wave : m_waves) {
        if (wave)
            longest = std::max(longest, wave->length());
    }
    return longest;
}
