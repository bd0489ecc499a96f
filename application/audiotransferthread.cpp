/*
 * Keeps the transmit audio ring topped up from its own thread. prepare() derives the burst lengths
 * and sine tables from the FPGA's sample rate and the published amplitude, writes the AES3 status
 * and takes the ring; run() then polls, writing through transfer() only while demo or loop-back
 * test is on. The settings reach this thread only through the three atomics that publishSettings()
 * sets. transfer() plays the full demo reader once it has samples, else the quick one, else the
 * burst.
 */
#include "application/audiotransferthread.h"

#include "application/demodatathread.h"
#include "application/fpgaservices.h"
#include "application/frameloop.h"
#include "application/sampleringservices.h"
#include "application/settingsservices.h"

#include <cmath>
#include <cstdio>

namespace {

// Largest positive 24-bit sample, 2^23 − 1.
const int fullScale24 = 8388607;
const int aesStatusBytes = 48;

// The settings as the GUI thread last published them.
std::atomic<bool> publishedDemo{false};
std::atomic<bool> publishedLoopbackTest{false};
const int defaultBurstAmplitude = -21; // dBFS, the setting's default
std::atomic<int> publishedBurstAmplitude{defaultBurstAmplitude};

std::vector<int32_t> sineTable(int entries, int amplitude)
{
    // A count of zero or less, as from a sample rate under 1000 Hz, gives an empty table, which
    // writeBurst plays as silence.
    std::vector<int32_t> table(entries > 0 ? entries : 0);
    for (int i = 0; i < entries; ++i)
        table[i] = int32_t(std::sin(2.0 * M_PI / entries * i) * amplitude);
    return table;
}

} // namespace

AudioTransferThread::AudioTransferThread()
    : m_stopRequested(false), m_quickDemoData(new DemoDataThread(20)), m_fullDemoData(new DemoDataThread(1))
{
    // Start-up makes and starts the thread before the first frame has handed
    // over the settings; the amplitude read at the start must be the stored
    // one, not the default.
    publishSettings();
}

AudioTransferThread::~AudioTransferThread()
{
    delete m_quickDemoData;
    delete m_fullDemoData;
}

void AudioTransferThread::publishSettings()
{
    const SettingsServices *settings = SettingsServices::instance();
    // With no settings installed, demo and test are off and the amplitude is the default.
    publishedDemo = settings && settings->demo();
    publishedLoopbackTest = settings && settings->audioLoopbackTest();
    publishedBurstAmplitude = settings ? settings->burstAmplitude() : defaultBurstAmplitude;
}

bool AudioTransferThread::demoOn()
{
    return publishedDemo.load();
}

bool AudioTransferThread::loopbackTestOn()
{
    return publishedLoopbackTest.load();
}

bool AudioTransferThread::prepare()
{
    FpgaServices *fpga = FpgaServices::instance();
    SampleRingServices *ring = SampleRingServices::instance();
    const int sampleRate = fpga ? fpga->internalSampleRate() : 0;
    if (sampleRate <= 0 || !ring) {
        std::printf("warning: AudioTransferThread::run: no FPGA or sample ring, no audio transfer\n");
        return false;
    }
    // Counted in sample pairs: at 48 kHz, a 96000-pair burst every 336000 pairs.
    m_burstLength = int(2.0 * sampleRate);
    m_burstPeriod = int(7.0 * sampleRate);
    const int dbfs = publishedBurstAmplitude.load();
    // dBFS to linear: the default −21 gives 10^−1.05 ≈ 0.0891 of full scale, about 747,600.
    const int amplitude = int(std::pow(10.0, dbfs / 20.0) * fullScale24);
    m_table1k = sineTable(sampleRate / 1000, amplitude);
    m_table2k = sineTable(sampleRate / 2000, amplitude);
    for (int byte = 0; byte < aesStatusBytes; ++byte)
        fpga->setAesStatus(byte, byte == 0 || byte == 24 ? 4 : 0);
    fpga->writeAesStatus();
    m_ring = ring->txRing();
    m_ringSize = ring->ringSize();
    m_pairCounter = 0;
    m_position1k = 0;
    m_position2k = 0;
    return m_ring && m_ringSize > 0;
}

bool AudioTransferThread::isActive() const
{
    return instrumentRootWidget.load() && (demoOn() || loopbackTestOn());
}

void AudioTransferThread::startDemoReaders()
{
    if (!demoOn())
        return;
    // The quick reader starts first and the full one only after the quick one has loaded;
    // m_started keeps each from starting twice.
    if (!m_quickDemoData->isLoaded() && !m_quickDemoData->m_started) {
        m_quickDemoData->start();
        m_quickDemoData->m_started = true;
    } else if (m_quickDemoData->isLoaded() && !m_fullDemoData->isLoaded() && !m_fullDemoData->m_started) {
        m_fullDemoData->start();
        m_fullDemoData->m_started = true;
    }
}

// A loaded reader set whose files were all refused plays nothing: the
// burst plays as it does before the first set has loaded.
DemoDataThread *AudioTransferThread::demoSource() const
{
    if (!demoOn())
        return nullptr;
    if (m_fullDemoData->isLoaded() && m_fullDemoData->hasSamples())
        return m_fullDemoData;
    if (m_quickDemoData->isLoaded() && m_quickDemoData->hasSamples())
        return m_quickDemoData;
    return nullptr;
}

bool AudioTransferThread::transfer()
{
    SampleRingServices *ring = SampleRingServices::instance();
    if (!m_ring || m_ringSize <= 0 || !ring)
        return false;
    // Only whole multiples of 16 words are written: 37 free gives 32, and fewer than 16 gives 0,
    // so nothing is written.
    const int count = ring->txFree() & ~15;
    if (count <= 0)
        return false;
    const int position = ring->txWritePos();
    if (DemoDataThread *source = demoSource())
        writeDemo(source, position, count);
    else
        writeBurst(position, count);
    ring->commitTx(count);
    return true;
}

void AudioTransferThread::writeDemo(DemoDataThread *source, int position, int count)
{
    for (int i = 0; i < count; ++i) {
        const int ringPosition = (position + i) % m_ringSize;
        // The eight slots of a frame carry the channels 0, 2, 4, 6, 1, 3, 5, 7;
        // channels 6 and 7 repeat files 0 and 1.
        const int slot = ringPosition % 8;
        // For example, slot 1 gives channel 2 and slot 5 gives 2 + 1 = 3.
        const int channel = (slot % 4) * 2 + slot / 4;
        // Channel 0 is read only at slot 0, so the reader moves on one sample per eight-word
        // frame.
        if (channel == 0)
            source->advance();
        // Multiplying by 64 shifts the sample six bits up in the word.
        m_ring[ringPosition] = uint32_t(int32_t(source->getSample(channel % 6)) * 64);
    }
}

void AudioTransferThread::writeBurst(int position, int count)
{
    for (int i = 0; i < count; ++i) {
        const int ringPosition = (position + i) % m_ringSize;
        const bool odd = i % 2 == 1;
        int32_t value = 0;
        // Even values of i take the 1 kHz tone and odd ones the 2 kHz tone. The tones play while
        // the counter is at most the burst length and are silent for the rest of the period, which
        // is 240000 pairs at 48 kHz.
        if (m_pairCounter <= m_burstLength) {
            std::vector<int32_t> &table = odd ? m_table2k : m_table1k;
            size_t &tablePosition = odd ? m_position2k : m_position1k;
            if (!table.empty()) {
                value = table[tablePosition];
                tablePosition = (tablePosition + 1) % table.size();
            }
        }
        m_ring[ringPosition] = uint32_t(value);
        if (odd)
            m_pairCounter = m_pairCounter == m_burstPeriod ? 1 : m_pairCounter + 1;
    }
}

void AudioTransferThread::run()
{
    if (!prepare())
        return;
    while (!m_stopRequested) {
        ++m_passes;
        if (!isActive()) {
            msleep(1);
            continue;
        }
        startDemoReaders();
        msleep(1);
        // Checked again after the sleep, since the GUI thread may have turned both settings off
        // meanwhile.
        if (!demoOn() && !loopbackTestOn()) {
            msleep(100);
            continue;
        }
        transfer();
    }
}
