/*
 * Tests the audio transfer thread, which fills the transmit half of the sample ring with pairs of
 * words: a 1 kHz and 2 kHz tone burst, or the demo wave files when Demo is on. RingSeam plays the
 * ring, keeping each commit and counting how often free space is asked; Fpga supplies the sample
 * rate and records the AES3 status bytes into the fixture's map. Each test installs these through
 * the services' install calls, publishes settings where it needs them, calls prepare() before
 * transfer(), and then checks the words left in the ring. The demo tests write wave files into a
 * temporary folder and load both readers from its app/bin.
 */
#include "application/audiotransferthread.h"
#include "application/demodatathread.h"
#include "application/fpgaservices.h"
#include "application/sampleringservices.h"
#include "support/corefixture.h"
#include "support/eventually.h"
#include "view/widget.h"

#include <QDir>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <map>

namespace {

// The transmit half of the sample ring as the transfer sees it.
class RingSeam : public SampleRingServices
{
public:
    // Every word starts as 0xDEADBEEF, so any word the transfer never wrote can still be
    // recognised.
    explicit RingSeam(int size) : m_words(size, 0xDEADBEEF) {}

    void connect() { SampleRingServices::install(this); }

    uint32_t *txRing() override { return m_words.data(); }
    int ringSize() const override { return int(m_words.size()); }
    // The count is a mutable atomic because this const method may be called from the thread
    // started in runTransferThreadBriefly; the last test uses the count to prove the thread never
    // asked.
    int txFree() const override
    {
        ++m_freeAsked;
        return m_free;
    }
    int txWritePos() const override { return m_writePos; }
    void commitTx(int words) override
    {
        m_commits.push_back(words);
        // The write position wraps modulo the ring size: 50 plus 32 words in a 64-word ring gives
        // 18, which the wrap test relies on.
        m_writePos = (m_writePos + words) % int(m_words.size());
    }

    std::vector<uint32_t> m_words;
    // With no free space set, a transfer can write nothing until a test gives it room.
    int m_free = 0;
    int m_writePos = 0;
    std::vector<int> m_commits;
    mutable std::atomic<int> m_freeAsked{0};
};

class AudioTransferTest : public CoreFixture
{
protected:
    // The FPGA's sample rate and AES3 channel status.
    class Fpga : public FpgaServices
    {
    public:
        explicit Fpga(AudioTransferTest &test) : m_test(test) {}
        int internalSampleRate() const override { return m_rate; }
        // Each status byte is keyed by its index; the start test expects exactly 48 keys.
        void setAesStatus(int byteIndex, int value) override { m_test.m_aes[byteIndex] = value; }
        void writeAesStatus() override { ++m_test.m_aesWrites; }
        int m_rate = 0;

    private:
        AudioTransferTest &m_test;
    };

    void SetUp() override
    {
        CoreFixture::SetUp();
        // m_fpga and m_settings become the services the thread reads; tests that pass null to
        // install replace them per case.
        FpgaServices::install(&m_fpga);
        SettingsServices::install(&m_settings);
    }

    void useSampleRate(int rate) { m_fpga.m_rate = rate; }

    std::map<int, int> m_aes;
    int m_aesWrites = 0;
    // m_fpga keeps a reference to the fixture, which it needs to reach m_aes and m_aesWrites.
    Fpga m_fpga{*this};
};

// Lets the transfer thread poll through 20 whole passes, each of which
// would write what it writes at all, however slowly a loaded machine runs it.
void runTransferThreadBriefly()
{
    AudioTransferThread thread;
    thread.start();
    EXPECT_TRUE(waitFor([&thread] { return thread.passes() > 20; }));
    // The thread is stopped through its flag, and the test then waits up to 5 s for it to finish.
    thread.m_stopRequested = true;
    EXPECT_TRUE(thread.wait(5000));
}

int amplitudeOf(int dbfs)
{
    // The level in dBFS is scaled to 24-bit full scale: -21 gives 10^-1.05 × 8388607 = 747635, and
    // 0 gives 8388607.
    return int(std::pow(10.0, dbfs / 20.0) * 8388607);
}

// A mono wave file of the samples, 16-bit or (for a file the player does not
// play) 24-bit.
void writeWave(const QString &path, const std::vector<int16_t> &samples, int bits = 16)
{
    std::FILE *file = std::fopen(path.toLocal8Bit().constData(), "wb");
    ASSERT_NE(file, nullptr);
    const uint16_t bytes = uint16_t(bits / 8);
    const uint32_t dataBytes = uint32_t(samples.size() * bytes);
    auto put32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, file); };
    auto put16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, file); };
    std::fwrite("RIFF", 1, 4, file);
    // The RIFF size is the 36 header bytes after this field plus the data.
    put32(36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, file);
    put32(16);
    // The format code 1 (PCM) is followed by one channel.
    put16(1);
    put16(1);
    put32(48000);
    put32(48000u * bytes);
    put16(bytes);
    put16(uint16_t(bits));
    std::fwrite("data", 1, 4, file);
    put32(dataBytes);
    for (int16_t sample : samples) {
        // A 24-bit file holds the 16-bit sample shifted up 8 bits, so 100 becomes 25600. On a
        // little-endian machine, fwrite of `bytes` bytes then writes its low three bytes.
        const uint32_t value = uint32_t(int32_t(sample)) << (bits - 16);
        std::fwrite(&value, bytes, 1, file);
    }
    std::fclose(file);
}

// The index of each name is the file number used by writeDemoFiles and by the slot tables of the
// demo tests.
const char *const demoNames[DemoDataThread::channelCount] = {"L", "R", "C", "LF", "Ls", "Rs"};

// The six demo files below root/app/demowave; sample i of file f is
// 100 * (f + 1) + i, with the bits each file is written with.
void writeDemoFiles(const QString &root, const int (&bits)[DemoDataThread::channelCount])
{
    ASSERT_TRUE(QDir(root).mkpath("app/bin"));
    ASSERT_TRUE(QDir(root).mkpath("app/demowave"));
    for (int file = 0; file < DemoDataThread::channelCount; ++file) {
        std::vector<int16_t> samples(4096);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = int16_t(100 * (file + 1) + int(i));
        writeWave(root + "/app/demowave/LP1_" + demoNames[file] + ".wav", samples, bits[file]);
    }
}

// Loads both demo readers from app/bin below root, as the transfer does
// with Demo on: the excerpt first, then the whole files.
void loadDemo(AudioTransferThread &thread, const QString &root)
{
    const QString previous = QDir::currentPath();
    // The readers open ../demowave relative to the current folder (see the warning text below), so
    // the test moves into app/bin and restores the previous folder afterwards.
    ASSERT_TRUE(QDir::setCurrent(root + "/app/bin"));
    // The first call starts only the quick reader; the second, made once that reader has loaded,
    // starts the full one.
    thread.startDemoReaders();
    EXPECT_TRUE(thread.m_quickDemoData->m_started);
    EXPECT_FALSE(thread.m_fullDemoData->m_started);
    ASSERT_TRUE(thread.m_quickDemoData->wait(10000));
    ASSERT_TRUE(thread.m_quickDemoData->isLoaded());
    thread.startDemoReaders();
    EXPECT_TRUE(thread.m_fullDemoData->m_started);
    ASSERT_TRUE(thread.m_fullDemoData->wait(10000));
    QDir::setCurrent(previous);
}

} // namespace

TEST_F(AudioTransferTest, StartBuildsTheBurstTablesAndTheAesStatus)
{
    useSampleRate(48000);
    m_settings.m_burstAmplitude = -21;
    AudioTransferThread::publishSettings();
    RingSeam ring(64);
    ring.connect();
    AudioTransferThread thread;
    ASSERT_TRUE(thread.prepare());
    // At 48000 Hz one period is 48 entries for 1 kHz and 24 for 2 kHz; the burst lasts 2 s and
    // repeats every 7 s, counted in pairs.
    EXPECT_EQ(thread.m_table1k.size(), 48u);
    EXPECT_EQ(thread.m_table2k.size(), 24u);
    EXPECT_EQ(thread.m_burstLength, 96000);
    EXPECT_EQ(thread.m_burstPeriod, 336000);
    const int a = amplitudeOf(-21);
    EXPECT_EQ(a, 747635);
    EXPECT_EQ(thread.m_table1k[0], 0);
    EXPECT_EQ(thread.m_table1k[12], a);
    EXPECT_EQ(thread.m_table1k[36], -a);
    EXPECT_EQ(thread.m_table2k[6], a);
    // Entries are sin(2π i / 48) × a, truncated to int32.
    EXPECT_EQ(thread.m_table1k[1], int32_t(std::sin(2.0 * M_PI / 48 * 1) * a));
    ASSERT_EQ(m_aes.size(), 48u);
    for (const auto &entry : m_aes)
        EXPECT_EQ(entry.second, entry.first == 0 || entry.first == 24 ? 4 : 0) << "byte " << entry.first;
    EXPECT_EQ(m_aesWrites, 1);
}

TEST_F(AudioTransferTest, WithoutAnFpgaClockOrASampleRingThereIsNoTransfer)
{
    struct Case
    {
        bool fpga;
        int rate;
        bool ring;
    };
    // The three cases are no FPGA, an FPGA reporting rate 0, and no ring. Each must make prepare
    // fail with the single warning.
    const Case cases[] = {{false, 0, true}, {true, 0, true}, {true, 48000, false}};
    for (const Case &c : cases) {
        useSampleRate(c.rate);
        FpgaServices::install(c.fpga ? &m_fpga : nullptr);
        RingSeam ring(64);
        SampleRingServices::install(c.ring ? &ring : nullptr);
        // The ring gets free space, so a refused transfer can come only from the failed
        // preparation.
        ring.m_free = 64;
        AudioTransferThread thread;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(thread.prepare()) << "fpga " << c.fpga << " rate " << c.rate << " ring " << c.ring;
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "warning: AudioTransferThread::run: no FPGA or sample ring, no audio transfer\n");
        EXPECT_FALSE(thread.transfer());
        EXPECT_EQ(m_aesWrites, 0);
        EXPECT_TRUE(ring.m_commits.empty());
        SampleRingServices::install(nullptr);
    }
}

// No publishSettings call is made here, so the amplitude must come from the stored setting.
TEST_F(AudioTransferTest, TheAmplitudeIsTheStoredSettingThoughNoFrameHasRunYet)
{
    // Start-up creates and starts the thread before the first frame.
    useSampleRate(48000);
    m_settings.m_burstAmplitude = -6;
    RingSeam ring(64);
    ring.connect();
    AudioTransferThread thread;
    ASSERT_TRUE(thread.prepare());
    EXPECT_EQ(thread.m_table1k[12], amplitudeOf(-6));
}

TEST_F(AudioTransferTest, TheBurstIsWrittenWordByWordWrappingAtTheRingEnd)
{
    useSampleRate(48000);
    RingSeam ring(64);
    ring.connect();
    AudioTransferThread thread;
    ASSERT_TRUE(thread.prepare());

    // 15 free words are fewer than the minimum batch of 16.
    ring.m_free = 15;
    EXPECT_FALSE(thread.transfer());
    EXPECT_TRUE(ring.m_commits.empty());
    EXPECT_EQ(ring.m_words[0], 0xDEADBEEF) << "fewer than 16 free words write nothing";

    // With 47 words free, one commit of 32 follows, rounded down to a multiple of 16. Even words
    // come from the 1 kHz table and odd words from the 2 kHz table, both at index i / 2, filling
    // positions 50..63 and then 0..17.
    ring.m_free = 47;
    ring.m_writePos = 50;
    ASSERT_TRUE(thread.transfer());
    EXPECT_EQ(ring.m_commits, (std::vector<int>{32}));
    for (int i = 0; i < 32; ++i) {
        const int position = (50 + i) % 64;
        const int32_t expected = i % 2 == 0 ? thread.m_table1k[i / 2] : thread.m_table2k[i / 2];
        EXPECT_EQ(int32_t(ring.m_words[position]), expected) << "word " << i;
    }
    EXPECT_EQ(ring.m_words[18], 0xDEADBEEF) << "nothing beyond the committed words";
    EXPECT_EQ(ring.m_words[49], 0xDEADBEEF);

    // The next batch goes on where the tables stopped; the 2 kHz table wraps.
    ring.m_free = 32;
    ASSERT_TRUE(thread.transfer());
    EXPECT_EQ(int32_t(ring.m_words[18]), thread.m_table1k[16]);
    EXPECT_EQ(int32_t(ring.m_words[19]), thread.m_table2k[16]);
    EXPECT_EQ(int32_t(ring.m_words[35]), thread.m_table2k[0]);
}

TEST_F(AudioTransferTest, TheTonesSoundForTwoSecondsInEverySevenSeconds)
{
    // 4000 Hz: a four-entry 1 kHz table (0, A, 0, -A); 8000 pairs of sound,
    // a period of 28000 pairs.
    useSampleRate(4000);
    m_settings.m_burstAmplitude = 0;
    AudioTransferThread::publishSettings();
    const int pairs = 40000;
    // The ring holds every word written, so nothing wraps. The loop runs 79 times of 1024 words,
    // which leaves the position at 80896.
    RingSeam ring(pairs * 2 + 1024);
    ring.connect();
    AudioTransferThread thread;
    ASSERT_TRUE(thread.prepare());
    ring.m_free = 1024;
    for (int written = 0; written < pairs * 2; written += 1024)
        thread.transfer();
    ASSERT_EQ(ring.m_writePos, 80896);
    const auto even = [&](int pair) { return int32_t(ring.m_words[pair * 2]); };
    const int a = 8388607;
    // At 4000 Hz the 1 kHz table has 4 entries: pair 1 reads entry 1 (A), and pair 7999 reads
    // entry 3 (-A).
    EXPECT_EQ(even(1), a);
    EXPECT_EQ(even(7999), -a);
    for (int pair = 8001; pair <= 28000; ++pair)
        ASSERT_EQ(even(pair), 0) << "pair " << pair;
    // The counter restarts at 1: 8001 pairs sounded before, so the table
    // goes on at entry 1.
    EXPECT_EQ(even(28001), a);
    EXPECT_EQ(even(28003), -a);
    // The second burst lasts 8000 pairs: counter values 1 to 8000.
    EXPECT_EQ(even(35999), -a);
    for (int pair = 36001; pair < pairs; ++pair)
        ASSERT_EQ(even(pair), 0) << "pair " << pair;
}

TEST_F(AudioTransferTest, DemoWavesFillTheEightSlotsOfAFrame)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    writeDemoFiles(root.path(), {16, 16, 16, 16, 16, 16});

    useSampleRate(48000);
    m_settings.m_demo = true;
    AudioTransferThread::publishSettings();
    // A root widget must exist for the transfer to write at all, as the last test shows.
    Widget screen(0, 0, 10, 10, nullptr);
    instrumentRootWidget = &screen;
    RingSeam ring(64);
    ring.connect();
    AudioTransferThread thread;
    ASSERT_TRUE(thread.prepare());
    // Until the quick reader has loaded, the burst plays.
    loadDemo(thread, root.path());

    // 16 words are two frames of eight slots.
    ring.m_free = 16;
    ring.m_writePos = 0;
    ASSERT_TRUE(thread.transfer());
    // Slots 0..7 carry the channels 0, 2, 4, 6, 1, 3, 5, 7; channels 6 and
    // 7 repeat files 0 and 1. The position advances before channel 0, so the
    // first frame plays sample 1.
    const int files[8] = {0, 2, 4, 0, 1, 3, 5, 1};
    for (int frame = 0; frame < 2; ++frame) {
        for (int slot = 0; slot < 8; ++slot) {
            // Frame 0 of file 0 expects (100 + 1) × 64 = 6464.
            const int expected = (100 * (files[slot] + 1) + 1 + frame) * 64;
            EXPECT_EQ(int32_t(ring.m_words[frame * 8 + slot]), expected) << "frame " << frame << " slot " << slot;
        }
    }
    instrumentRootWidget = nullptr;
}

// Files the player does not play are refused by their readers: their
// channels stay silent while the others play on, and with none left the
// transfer plays what it plays without demo data, the burst.
TEST_F(AudioTransferTest, RefusedDemoFilesAreSilentAndWithNoneLeftTheBurstPlays)
{
    // One case refuses a single file; the other refuses every file, which must fall back to the
    // burst.
    const struct
    {
        const char *name;
        int bits[DemoDataThread::channelCount];
        bool burst;
    } cases[] = {
        {"the first file 24-bit", {24, 16, 16, 16, 16, 16}, false},
        {"every file 24-bit", {24, 24, 24, 24, 24, 24}, true},
    };
    for (const auto &c : cases) {
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        writeDemoFiles(root.path(), c.bits);
        useSampleRate(48000);
        m_settings.m_demo = true;
        AudioTransferThread::publishSettings();
        RingSeam ring(64);
        ring.connect();
        AudioTransferThread thread;
        ASSERT_TRUE(thread.prepare());
        testing::internal::CaptureStdout();
        loadDemo(thread, root.path());
        const std::string output = testing::internal::GetCapturedStdout();
        // Each refused file is named once by each of the two readers.
        for (int file = 0; file < DemoDataThread::channelCount; ++file) {
            const std::string warning = std::string("warning: WaveFileReader::WaveFileReader: only 8 and 16 bit "
                                                    "samples are supported, file: ../demowave/LP1_")
                                        + demoNames[file] + ".wav\n";
            size_t count = 0;
            // Each search resumes one character past the previous hit, so every occurrence of the
            // warning is counted.
            for (size_t at = output.find(warning); at != std::string::npos; at = output.find(warning, at + 1))
                ++count;
            EXPECT_EQ(count, c.bits[file] == 16 ? 0u : 2u) << c.name << ", file " << demoNames[file];
        }

        ring.m_free = 64;
        ring.m_writePos = 0;
        ASSERT_TRUE(thread.transfer());
        const int files[8] = {0, 2, 4, 0, 1, 3, 5, 1};
        for (int frame = 0; frame < 8; ++frame) {
            for (int slot = 0; slot < 8; ++slot) {
                const int word = frame * 8 + slot;
                int32_t expected = 0;
                if (c.burst) {
                    // In the burst, words alternate between the two tables and wrap by each
                    // table's size.
                    const std::vector<int32_t> &table = word % 2 == 0 ? thread.m_table1k : thread.m_table2k;
                    expected = table[size_t(word / 2) % table.size()];
                } else if (c.bits[files[slot]] == 16) {
                    expected = (100 * (files[slot] + 1) + 1 + frame) * 64;
                }
                ASSERT_EQ(int32_t(ring.m_words[word]), expected) << c.name << ", frame " << frame << " slot " << slot;
            }
        }
    }
}

TEST_F(AudioTransferTest, NothingIsWrittenWhileBothSettingsAreOffOrNoScreenExists)
{
    useSampleRate(48000);
    RingSeam ring(64);
    ring.connect();
    const std::atomic<int> &asked = ring.m_freeAsked;
    ring.m_free = 64;
    m_settings.m_demo = false;
    m_settings.m_loopbackTest = true;
    AudioTransferThread::publishSettings();
    // Loopback on without a screen must leave the ring untouched.
    runTransferThreadBriefly();
    // A count of zero shows the thread never even asked for free space.
    EXPECT_EQ(asked, 0) << "no measuring screen";

    Widget screen(0, 0, 10, 10, nullptr);
    instrumentRootWidget = &screen;
    // With a screen present but Demo and loopback both off, nothing may be written either.
    m_settings.m_loopbackTest = false;
    AudioTransferThread::publishSettings();
    runTransferThreadBriefly();
    EXPECT_EQ(asked, 0) << "neither Demo nor AudioLoopbackTest";
    instrumentRootWidget = nullptr;
}
