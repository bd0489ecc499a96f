/*
 * Unit tests for the timing, numeric, checksum, random and directory helpers. FakeClock installs
 * fakeClock through setMicrosecondClock, so Profile and Stopwatch read a time the test sets and
 * moves by hand, and its destructor removes the hook again. The directory tests build real files
 * and folders in a TempFolder, including names whose bytes are not UTF-8, and check which listing
 * each entry appears in.
 */
#include "utility/crc8.h"
#include "utility/directory.h"
#include "utility/mathutils.h"
#include "support/tempfolder.h"
#include "utility/microseconds.h"
#include "utility/numericmemorycalculator.h"
#include "utility/profile.h"
#include "utility/random.h"
#include "utility/smoother.h"
#include "utility/stopwatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The time fakeClock reports, in microseconds; FakeClock writes it and the timers read it through
// the hook.
int64_t fakeNow = 0;

int64_t fakeClock()
{
    return fakeNow;
}

// Runs a test on a clock the test moves.
class FakeClock
{
public:
    // The time is set before the hook goes in, so an object built right after, like the Profile
    // below, starts from start.
    explicit FakeClock(int64_t start)
    {
        fakeNow = start;
        setMicrosecondClock(fakeClock);
    }
    // Passing nullptr keeps the hook to fakeClock from staying installed for later tests.
    ~FakeClock() { setMicrosecondClock(nullptr); }
    void advance(int64_t microseconds) { fakeNow += microseconds; }
    void set(int64_t microseconds) { fakeNow = microseconds; }
};

} // namespace

TEST(Microseconds, SystemClockIsMonotonic)
{
    const int64_t a = getMicroseconds();
    const int64_t b = getMicroseconds();
    EXPECT_GE(b, a);
}

// From 1,000,000 the clock moves 250 µs and then jumps back to 500: getElapsed gives 0 rather than
// a negative value and counts from 500 again, so 40 µs later it reads 40.
TEST(Profile, ElapsedRestartsWhenTheClockGoesBack)
{
    FakeClock clock(1000000);
    Profile profile;
    EXPECT_EQ(profile.getElapsed(), 0);
    clock.advance(250);
    EXPECT_EQ(profile.getElapsed(), 250);
    clock.set(500);
    EXPECT_EQ(profile.getElapsed(), 0);
    clock.advance(40);
    EXPECT_EQ(profile.getElapsed(), 40);
    profile.start();
    EXPECT_EQ(profile.getElapsed(), 0);
}

// Only running time is summed: the 1 s before start is ignored, 1 s runs, the 2 s after stop drop
// out, a second stop and a second start change nothing, and 2.5 s more give 3.5 s, split as 3
// seconds and 500000 microseconds. reset leaves the watch running from zero.
TEST(Stopwatch, StoppedIntervalsDoNotCount)
{
    FakeClock clock(5000000);
    Stopwatch watch;
    EXPECT_FALSE(watch.isRunning());
    clock.advance(1000000);
    EXPECT_EQ(watch.elapsed().seconds, 0);
    watch.start();
    clock.advance(1000000);
    watch.stop();
    clock.advance(2000000);
    watch.stop();
    watch.start();
    watch.start();
    clock.advance(2500000);
    const ElapsedTime t = watch.elapsed();
    EXPECT_EQ(t.seconds, 3);
    EXPECT_EQ(t.microseconds, 500000);
    watch.reset();
    EXPECT_TRUE(watch.isRunning());
    clock.advance(7);
    EXPECT_EQ(watch.elapsed().microseconds, 7);
}

// The maximum starts at -999 and is replaced only by a strictly greater value, so -999 itself
// stores no text and -20 stays over the later -30. Texts are cut to 19 characters, and reset
// brings back the empty text and -999.
TEST(NumericMemoryCalculator, KeepsTheStrictMaximum)
{
    NumericMemoryCalculator memory;
    memory.update(-999.0f, "x");
    EXPECT_STREQ(memory.getMemoryDisplayValue(), "");
    memory.update(-20.0f, "-20.0");
    memory.update(-30.0f, "-30.0");
    EXPECT_STREQ(memory.getMemoryDisplayValue(), "-20.0");
    memory.update(1.0f, "a text much longer than the memory holds");
    EXPECT_EQ(std::strlen(memory.getMemoryDisplayValue()), 19u);
    memory.reset();
    EXPECT_STREQ(memory.getMemoryDisplayValue(), "");
    EXPECT_EQ(memory.maximum(), -999.0f);
}

TEST(SmallNumerics, SmootherRoundingSquareRootAndAspect)
{
    Smoother smoother(0.5f);
    EXPECT_FLOAT_EQ(smoother.update(1.0f), 0.5f);
    EXPECT_FLOAT_EQ(smoother.update(1.0f), 0.75f);

    EXPECT_EQ(roundToInt(2.5f), 3);
    EXPECT_EQ(roundToInt(-2.5f), -3);
    EXPECT_EQ(roundToInt(-2.4f), -2);
    for (float x : {1.0f, 2.0f, 100.0f, 12345.0f})
        EXPECT_NEAR(fastSqrt(x), std::sqrt(x), std::sqrt(x) * 1e-5f) << x;

    // 1024 × 768 in 480 × 272 is limited by height: 272 × 1024 / 768 = 362.67, cut to 362. 400 ×
    // 100 is limited by width: 480 × 100 / 400 = 120. A zero width is left as given, and 1 ×
    // 100000 keeps width 1 where the ratio gives 0.
    const struct
    {
        int maxWidth, maxHeight, width, height, fittedWidth, fittedHeight;
    } cases[] = {
        {480, 272, 1024, 768, 362, 272},
        {480, 272, 400, 100, 480, 120},
        {480, 272, 0, 100, 0, 100},
        {480, 272, 1, 100000, 1, 272},
    };
    for (const auto &c : cases) {
        int w = c.width;
        int h = c.height;
        fitAspectRatio(c.maxWidth, c.maxHeight, w, h);
        EXPECT_EQ(w, c.fittedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(h, c.fittedHeight) << c.width << "x" << c.height;
    }
}

// From a zero register the single byte 0x01 comes out as 0x07, the generator value of a CRC that
// is not reflected.
TEST(Checksums, Crc8AndMersenneTwister)
{
    const char *check = "123456789";
    EXPECT_EQ(crc8(reinterpret_cast<const uint8_t *>(check), 9), 0xF4);
    EXPECT_EQ(crc8Update(0, 0x01), 0x07);
    // The published MT19937 reference outputs for seed 5489.
    randomSeed(5489);
    EXPECT_EQ(randomNext(), 3499211612u);
    EXPECT_EQ(randomNext(), 581869302u);
    // Outputs 3 to 9999 are drawn and dropped, so the next call is the 10000th.
    for (int i = 2; i < 9999; ++i)
        randomNext();
    EXPECT_EQ(randomNext(), 4123659995u); // the 10000th output
}

// Filter 1 lists files, 2 folders and 3 both, with no '.' or '..' among the 5. Sorting is by
// character code, so 'B.txt' (0x42) precedes 'a.txt' (0x61).
TEST(Directory, EntriesByFilterSortedByCharacterCodes)
{
    const TempFolder folder;
    const std::string &root = folder.dir();
    for (const char *file : {"b.txt", "B.txt", "a.txt"})
        std::ofstream(root + "/" + file) << "x";
    fs::create_directory(root + "/sub");
    fs::create_directory(root + "/Dir");
    const QString dir = QString::fromStdString(root);
    EXPECT_EQ(getDirectoryEntries(dir, 1), (QStringList{"B.txt", "a.txt", "b.txt"}));
    EXPECT_EQ(getDirectoryEntries(dir, 2), (QStringList{"Dir", "sub"}));
    EXPECT_EQ(getDirectoryEntries(dir, 3).size(), 5);
    EXPECT_TRUE(getDirectoryEntries(dir + "/missing", 3).isEmpty());
    EXPECT_TRUE(dirExists(dir + "/sub"));
    EXPECT_FALSE(dirExists(dir + "/a.txt"));
    makePath(dir, "x/y/z");
    EXPECT_TRUE(dirExists(dir + "/x/y/z"));
    EXPECT_EQ(getAbsoluteFilePath(dir, "a.txt"), dir + "/a.txt");
}

// A name whose bytes are no UTF-8 (written under Latin-1) is no name a
// path opens its entry by: Qt reads file names as UTF-8, and the path made
// of what it reads (a replacement character in place of the byte) opens
// another file or none. Such an entry is listed apart, read as Latin-1;
// where the case of names may differ, the entry that stands for a name is
// one that opens.
TEST(Directory, ANameThatIsNoUtf8IsListedApartReadAsLatin1)
{
    const TempFolder folder;
    const std::string &root = folder.dir();
    std::ofstream(root + "/caf\xe9.txt") << "latin-1";
    std::ofstream(root + "/CAF\xc3\x89.TXT") << "utf-8";
    // This file bears the very name Qt makes of the Latin-1 one, so the listing must keep it as
    // its own entry while leaving the Latin-1 one out.
    std::ofstream(root + "/caf\xef\xbf\xbd.txt") << "replacement character";
    fs::create_directory(root + "/\xfc" "ber");
    const QString dir = QString::fromStdString(root);
    EXPECT_EQ(getDirectoryEntries(dir, DirectoryFiles),
              (QStringList{QString::fromUtf8("CAF\xc3\x89.TXT"), QString::fromUtf8("caf\xef\xbf\xbd.txt")}));
    EXPECT_EQ(getUndecodableEntries(dir, DirectoryFiles), QStringList{QString::fromLatin1("caf\xe9.txt")});
    EXPECT_TRUE(getDirectoryEntries(dir, DirectoryDirs).isEmpty());
    EXPECT_EQ(getUndecodableEntries(dir, DirectoryDirs), QStringList{QString::fromLatin1("\xfc" "ber")});
    // The Latin-1 entry reads as café.txt too, but the UTF-8 entry that matches ignoring case is
    // the one returned, since it opens.
    EXPECT_EQ(fileNameIgnoringCase(dir, QString::fromUtf8("caf\xc3\xa9.txt")), QString::fromUtf8("CAF\xc3\x89.TXT"));
}
