/*
 * Tests the other simulated devices of the board: the SPI DSP, the SSC ring, the I2C bus with its
 * FPGA slaves, the SE95 encoding, the FT5x06 touch controller and the AK4113 receiver. Most tests
 * build a TempBoard from knob text and talk to the device through DeviceFile as the program does.
 * They then check what the simulation recorded, reached through SimBoard::instance()->deviceAs.
 * Devices that depend on time get a fake clock so their counts are exact. The touch controller is
 * also driven directly through its own write and read.
 */
#include "support/filetext.h"
#include "support/tempboard.h"

#include "platform/boardinterface/akminterface.h"
#include "platform/boardinterface/spiinterface.h"
#include "platform/boardinterface/sscinterface.h"
#include "platform/devicefile.h"
#include "platform/simboard/simak4113.h"
#include "platform/simboard/simboard.h"
#include "platform/simboard/simfpgai2c.h"
#include "platform/simboard/simframebuffer.h"
#include "platform/simboard/simft5x06.h"
#include "platform/simboard/simi2cbus.h"
#include "platform/simboard/simse95.h"
#include "platform/simboard/simspidsp.h"
#include "platform/simboard/simssc.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <linux/fb.h>
#include <sys/mman.h>
#include <vector>

namespace {

// The next report's first touch point as the driver reads it: its event
// (the high bits of byte 5: 0x00 down, 0x80 contact, 0x40 up, 0xF0 none),
// x and y.
std::vector<int> nextTouchPoint(SimFt5x06 &touch)
{
    // Writing the poll byte and then reading 26 bytes fetches one report.
    const uint8_t poll = 0xF9;
    uint8_t report[26];
    EXPECT_EQ(touch.write(&poll, 1), 0);
    EXPECT_EQ(touch.read(report, 26), 0);
    // x and y have 12 bits each: the low nibble of byte 5 or 7 gives the high bits and byte 6 or 8
    // the low ones. For example, 0x01 and 0x23 give x = 0x123 = 291.
    return std::vector<int>{report[5] & 0xF0, ((report[5] & 0x0F) << 8) | report[6],
                            ((report[7] & 0x0F) << 8) | report[8]};
}

using Bytes = std::vector<uint8_t>;

int errorOf(int rc)
{
    // This returns errno only when the call failed and 0 otherwise, so a single comparison checks
    // both the failure and its cause.
    return rc < 0 ? errno : 0;
}

TEST(SimSpiDsp, RefusesBadRecordsAndUnknownRequests)
{
    TempBoard board;
    const int fd = DeviceFile::open("/dev/spi", O_RDWR);
    ASSERT_GE(fd, 0);
    // A boot request with a null data pointer is refused with EINVAL.
    DspBootRequest boot{0, 0, 4, nullptr};
    EXPECT_EQ(errorOf(DeviceFile::ioctl(fd, 1102, &boot)), EINVAL);
    // Request 1107 with no argument gives EFAULT, and 1105 is unknown to the device (ENOTTY).
    EXPECT_EQ(errorOf(DeviceFile::ioctl(fd, 1107, nullptr)), EFAULT);
    EXPECT_EQ(errorOf(DeviceFile::ioctl(fd, 1105, nullptr)), ENOTTY);
    TaskListRequest taskList{2, nullptr, 0, 4};
    EXPECT_EQ(errorOf(DeviceFile::ioctl(fd, 1107, &taskList)), EINVAL);
    // Without a task list a fetch delivers nothing and does not wait.
    TaskListDataRequest fetch{nullptr, 9};
    EXPECT_EQ(DeviceFile::ioctl(fd, 1110, &fetch), 0);
    EXPECT_EQ(fetch.frames, 0);
    EXPECT_EQ(SimBoard::instance()->deviceAs<SimSpiDsp>("/dev/spi")->records().size(), 4u);
    DeviceFile::close(fd);
}

TEST(SimSpiDsp, ScriptFromTheKnobFillsBothCores)
{
    TempBoard board;
    // The script file holds three words and the knob names it. The reset makes the board read the
    // new board.conf.
    writeFile(board.path("words.txt"), "0x7FFFFF 5\n-1");
    writeFile(board.path("board.conf"), "spi.script=" + board.path("words.txt") + "\n");
    SimBoard::reset();
    const int fd = DeviceFile::open("/dev/spi", O_RDWR);
    auto *spi = SimBoard::instance()->deviceAs<SimSpiDsp>("/dev/spi");
    int64_t now = 0;
    spi->clock().set([&] { return now; }, [&](int64_t us) { now += us; });
    const int entries[6] = {};
    // After one frame, the script's words arrive in file order: 0x7FFFFF in the first list's
    // buffer, then 5 and -1 in the second's.
    TaskListRequest first{0, entries, 1, 1}, second{1, entries, 1, 2};
    ASSERT_EQ(DeviceFile::ioctl(fd, 1107, &first), 0);
    ASSERT_EQ(DeviceFile::ioctl(fd, 1107, &second), 0);
    std::vector<int> a(150, 0), b(300, 0);
    int *buffers[2] = {a.data(), b.data()};
    TaskListDataRequest fetch{buffers, 0};
    // now is set to 1000000 / 60 + 1 = 16667 µs, by which time exactly one frame is expected.
    now = 1000000 / 60 + 1;
    ASSERT_EQ(DeviceFile::ioctl(fd, 1110, &fetch), 0);
    EXPECT_EQ(fetch.frames, 1);
    EXPECT_EQ(a[0], 0x7FFFFF);
    EXPECT_EQ(b[0], 5);
    EXPECT_EQ(b[1], -1);
    DeviceFile::close(fd);
}

TEST(SimSsc, MapsTheRingAndChecksCounts)
{
    TempBoard board("ssc.ringsize=32\n");
    const int fd = DeviceFile::open("/dev/ssc", O_RDWR);
    int size = 0;
    ASSERT_EQ(DeviceFile::ioctl(fd, 1002, &size), 0);
    // The size query 1002 reports the ring size as the knob set it.
    EXPECT_EQ(size, 32);
    // A 100-byte mapping is refused while a 256-byte one is accepted.
    EXPECT_EQ(DeviceFile::mmap(nullptr, 100, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0), MAP_FAILED);
    void *ring = DeviceFile::mmap(nullptr, 256, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ASSERT_NE(ring, MAP_FAILED);
    // Request 1006 with 33, one more than the 32 the ring was sized to, is refused, and so is 1007
    // with 1.
    EXPECT_EQ(errorOf(DeviceFile::ioctl(fd, 1006, 33ul)), EINVAL);
    EXPECT_EQ(errorOf(DeviceFile::ioctl(fd, 1007, 1ul)), EINVAL);
    SscCopyRequest copy{32, 1, nullptr};
    uint32_t word;
    copy.destination = &word;
    EXPECT_EQ(errorOf(DeviceFile::ioctl(fd, 1009, &copy)), EINVAL);
    EXPECT_EQ(DeviceFile::ioctl(fd, 1006, 16ul), 0);
    // The fields start at -1 so the checks prove the ioctl filled them in.
    SscPosition free{-1, -1};
    ASSERT_EQ(DeviceFile::ioctl(fd, 1004, &free), 0);
    EXPECT_EQ(free.position, 16);
    EXPECT_EQ(free.count, 16); // stopped: nothing drains
    DeviceFile::munmap(ring, 256);
    DeviceFile::close(fd);
}

// Start (1000), stop (1001) and the receive position (1003) by the numbers
// the ring driver documents: words arrive only while the ring runs.
TEST(SimSsc, ReceivesOnlyBetweenStartAndStop)
{
    // At 1000 frames a second with one word a frame, each millisecond of fake time brings one
    // word.
    TempBoard board("ssc.ringsize=32\nfpga.samplerate=1000\nssc.wordsperframe=1\n");
    const int fd = DeviceFile::open("/dev/ssc", O_RDWR);
    auto *ssc = SimBoard::instance()->deviceAs<SimSsc>("/dev/ssc");
    int64_t now = 0;
    ssc->clock().set([&] { return now; }, [&](int64_t us) { now += us; });
    void *ring = DeviceFile::mmap(nullptr, 256, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ASSERT_NE(ring, MAP_FAILED);
    SscPosition received{-1, -1};
    ASSERT_EQ(DeviceFile::ioctl(fd, 1000, 0ul), 0);
    EXPECT_TRUE(ssc->isRunning());
    now += 5000; // five words at 1000 words a second
    ASSERT_EQ(DeviceFile::ioctl(fd, 1003, &received), 0);
    // The position stays where reception began while the count grows.
    EXPECT_EQ(received.position, 0);
    EXPECT_EQ(received.count, 5);
    ASSERT_EQ(DeviceFile::ioctl(fd, 1001, 0ul), 0);
    EXPECT_FALSE(ssc->isRunning());
    // Once the ring is stopped, 5 more ms bring nothing and the count stays at 5.
    now += 5000;
    ASSERT_EQ(DeviceFile::ioctl(fd, 1003, &received), 0);
    EXPECT_EQ(received.count, 5);
    DeviceFile::munmap(ring, 256);
    DeviceFile::close(fd);
}

TEST(SimI2cBus, FpgaAcknowledgesOnlyFramesWithTheirPec)
{
    TempBoard board;
    const int fd = DeviceFile::open("/dev/i2c-0", O_RDWR);
    // The following writes go to slave address 0x40.
    ASSERT_EQ(DeviceFile::ioctl(fd, 0x0703, 0x40ul), 0);
    // The last byte is this frame's check byte. Flipping one of its bits, or changing byte 1,
    // makes the FPGA reject the frame with EIO.
    const Bytes good = {0x01, 0x04, 0x40, 0x00, 0x00, 0x00, 0xB7};
    EXPECT_EQ(DeviceFile::write(fd, good.data(), good.size()), 7);
    Bytes bad = good;
    bad[6] ^= 1;
    EXPECT_EQ(errorOf(int(DeviceFile::write(fd, bad.data(), bad.size()))), EIO);
    Bytes shortFrame = {0x01, 0x05, 0x40, 0x00, 0x00, 0x00, 0xB7};
    EXPECT_EQ(errorOf(int(DeviceFile::write(fd, shortFrame.data(), shortFrame.size()))), EIO);
    auto *bus = SimBoard::instance()->deviceAs<SimI2cBus>("/dev/i2c-0");
    // Only the good frame took effect, and both bad frames were counted as rejected.
    EXPECT_EQ(bus->slaveAs<SimFpgaI2c>(0x40)->controlWord(), 0x40000000u);
    EXPECT_EQ(bus->slaveAs<SimFpgaI2c>(0x40)->rejectedFrames(), 2);
    // The standard mainboard has no second FPGA status source.
    EXPECT_EQ(bus->slave(0x41), nullptr);
    ASSERT_EQ(DeviceFile::ioctl(fd, 0x0703, 0x41ul), 0);
    // Writes to an address with no slave fail with ENXIO. 0x80 is outside the 7-bit address range,
    // so selecting it is refused outright.
    EXPECT_EQ(errorOf(int(DeviceFile::write(fd, good.data(), 1))), ENXIO);
    EXPECT_EQ(errorOf(DeviceFile::ioctl(fd, 0x0703, 0x80ul)), EINVAL);
    // A chip told to fail stops acknowledging at once.
    SimBoard::instance()->config().set("i2c.fail.address", "0x49,0x40");
    ASSERT_EQ(DeviceFile::ioctl(fd, 0x0703, 0x40ul), 0);
    EXPECT_EQ(errorOf(int(DeviceFile::write(fd, good.data(), good.size()))), ENXIO);
    DeviceFile::close(fd);
}

TEST(SimI2cBus, SdiMainboardHasTheSecondStatusSource)
{
    // With all three variant pins at 0, the board is the SDI mainboard.
    TempBoard board("gpio.92=0\ngpio.93=0\ngpio.94=0\n");
    const int fd = DeviceFile::open("/dev/i2c-0", O_RDWR);
    ASSERT_EQ(DeviceFile::ioctl(fd, 0x0703, 0x41ul), 0);
    const uint8_t command = 2;
    ASSERT_EQ(DeviceFile::write(fd, &command, 1), 1);
    uint8_t answer[6];
    ASSERT_EQ(DeviceFile::read(fd, answer, 6), 6);
    EXPECT_EQ(Bytes(answer, answer + 5), (Bytes{4, 0x00, 0x00, 0x83, 0xC0}));
    // The CRC-8 covers 0x82 (0x41 shifted left with the read bit clear), the command, 0x83 (the
    // same address with the read bit set) and the five answer bytes.
    uint8_t crc = 0;
    for (uint8_t b : Bytes{0x82, 0x02, 0x83, 4, 0x00, 0x00, 0x83, 0xC0})
        crc = SimFpgaI2c::crc8(crc, b);
    EXPECT_EQ(answer[5], crc);
    DeviceFile::close(fd);
}

// The request logs keep the newest requests, as many as their knobs say:
// the running meter, with no reader, keeps none.
TEST(SimRequestLogs, KeepTheNewestAsManyAsTheKnobsSay)
{
    // Each case lists what should remain in the logs after three SPI ioctls and one-byte reads
    // from two I2C addresses.
    struct Case
    {
        const char *knobs;
        std::vector<unsigned long> spiRequests;
        std::vector<int> i2cAddresses;
    };
    // By default all entries are kept. A log size of 2 keeps the last two SPI requests and 1 keeps
    // the last address, while 0 and a negative size keep none.
    const Case cases[] = {
        {"", {1102, 1107, 1110}, {0x49, 0x20}},
        {"spi.log=2\ni2c.log=1\n", {1107, 1110}, {0x20}},
        {"spi.log=0\ni2c.log=0\n", {}, {}},
        {"spi.log=-5\n", {}, {0x49, 0x20}},
    };
    for (const Case &c : cases) {
        TempBoard board(c.knobs);
        const int spi = DeviceFile::open("/dev/spi", O_RDWR);
        DspBootRequest boot{0, 0, 4, nullptr};
        TaskListDataRequest fetch{nullptr, 9};
        DeviceFile::ioctl(spi, 1102, &boot);
        // This 1107 call fails for lack of an argument but is still logged, as the default case
        // shows.
        DeviceFile::ioctl(spi, 1107, nullptr);
        DeviceFile::ioctl(spi, 1110, &fetch);
        DeviceFile::close(spi);
        // The log is read after the close, because it lives in the device rather than the
        // descriptor.
        EXPECT_EQ(SimBoard::instance()->deviceAs<SimSpiDsp>("/dev/spi")->requestNumbers(), c.spiRequests) << c.knobs;
        const int i2c = DeviceFile::open("/dev/i2c-0", O_RDWR);
        uint8_t answer[2];
        for (unsigned long address : {0x49ul, 0x20ul}) {
            ASSERT_EQ(DeviceFile::ioctl(i2c, 0x0703, address), 0);
            DeviceFile::read(i2c, answer, 1);
        }
        DeviceFile::close(i2c);
        std::vector<int> addresses;
        for (const SimI2cBus::Transfer &t : SimBoard::instance()->deviceAs<SimI2cBus>("/dev/i2c-0")->transfers())
            addresses.push_back(t.address);
        EXPECT_EQ(addresses, c.i2cAddresses) << c.knobs;
    }
}

TEST(SimSe95, EncodesThirteenBitsOfAThirtySecondDegree)
{
    struct Case { double degrees; uint8_t b0, b1; };
    // Worked values: 25 becomes 0x19 0x00. 1/32 degree is 1 shifted to bit 3, 0x08. -0.5 is -16
    // thirty-seconds, shifted to 0xFF80 in two's complement.
    const Case cases[] = {{25.0, 0x19, 0x00}, {-0.5, 0xFF, 0x80}, {0.0, 0, 0}, {0.03125, 0x00, 0x08}};
    for (const Case &c : cases) {
        uint8_t out[2];
        SimSe95::encode(c.degrees, out);
        EXPECT_EQ(out[0], c.b0) << c.degrees;
        EXPECT_EQ(out[1], c.b1) << c.degrees;
    }
}

TEST(SimFt5x06, ReportsFollowTheScriptWithTheirCheckByte)
{
    TempBoard board;
    SimBoard::instance();
    SimFt5x06 touch(SimBoard::instance()->config());
    // Refused scripts: the unknown event hover, and report number 0.
    EXPECT_FALSE(touch.setScript("1 hover 3 4\n"));
    EXPECT_FALSE(touch.setScript("0 down 3 4\n"));
    // Comment lines are skipped and 2-3 covers reports 2 and 3. The extra fields 2 and 7 land in
    // bytes 3 and 10, as checked below.
    ASSERT_TRUE(touch.setScript("# comment\n2-3 down 0x123 0x2AB 2 7 8\n"));
    const uint8_t poll = 0xF9;
    uint8_t report[26];
    for (int i = 1; i <= 4; ++i) {
        ASSERT_EQ(touch.write(&poll, 1), 0);
        ASSERT_EQ(touch.read(report, 26), 0);
        uint8_t sum = 0;
        // The last byte must equal the XOR of the first 25.
        for (int j = 0; j < 25; ++j)
            sum ^= report[j];
        EXPECT_EQ(report[25], sum);
        if (i == 2) {
            EXPECT_EQ(report[3], 2);
            EXPECT_EQ(report[5], 0x01);
            EXPECT_EQ(report[6], 0x23);
            EXPECT_EQ(report[7], 0x02);
            EXPECT_EQ(report[8], 0xAB);
            EXPECT_EQ(report[10], 7);
        }
        if (i == 4) {
            EXPECT_EQ(report[5], 0xF0); // idle
        }
    }
    const uint8_t badRegister[4] = {0xFC, 0x30, 20, 0};
    // The object's write returns the negative errno itself rather than setting errno.
    EXPECT_EQ(touch.write(badRegister, 4), -EIO);
}

// The panel window's lines: one report each, in order, also when they come
// in pieces; a held finger reports contact at its last point; the script
// wins where it has a report.
TEST(SimFt5x06, LiveInputFromThePanelBecomesReports)
{
    TempBoard board;
    SimFt5x06 touch(SimBoard::instance()->config());
    ASSERT_TRUE(touch.setScript("5 down 9 9\n"));
    int pipeFds[2];
    // A nonblocking pipe stands in for the panel window's input.
    ASSERT_EQ(pipe2(pipeFds, O_NONBLOCK), 0);
    SimFt5x06::attachLiveInput(pipeFds[0]);
    auto next = [&touch] { return nextTouchPoint(touch); };
    auto send = [&](const std::string &text) { ASSERT_EQ(write(pipeFds[1], text.data(), text.size()), ssize_t(text.size())); };
    EXPECT_EQ(next(), (std::vector<int>{0xF0, 0, 0}));
    // The second line arrives in two pieces, so it yields no report until its newline. The read in
    // between repeats contact at the last point, 300,20.
    send("down 300 20\ncontact 310 2");
    EXPECT_EQ(next(), (std::vector<int>{0x00, 300, 20}));
    EXPECT_EQ(next(), (std::vector<int>{0x80, 300, 20}));
    send("2\nbogus line\nup 311 22\n");
    EXPECT_EQ(next(), (std::vector<int>{0x80, 310, 22}));
    EXPECT_EQ(next(), (std::vector<int>{0x00, 9, 9})); // report 5: the script's
    EXPECT_EQ(next(), (std::vector<int>{0x40, 311, 22}));
    EXPECT_EQ(next(), (std::vector<int>{0xF0, 0, 0}));
    // Live input is detached before the pipe is closed, so no later read touches a closed
    // descriptor.
    SimFt5x06::attachLiveInput(-1);
    close(pipeFds[0]);
    close(pipeFds[1]);
}

// On the frame clock a report comes once as many frames are shown as its
// number: a read before then repeats the finger's state, and reads that
// fall behind the frames get every report all the same, in order.
TEST(SimFt5x06, OnTheFrameClockReportsWaitForTheShownFramesAndNoneIsSkipped)
{
    // touch.clock=frames ties reports to the framebuffer's pans, and each pan counts as one shown
    // frame.
    TempBoard board("touch.clock=frames\n");
    SimFt5x06 touch(SimBoard::instance()->config());
    ASSERT_TRUE(touch.setScript("2 down 10 20\n3 contact 11 21\n4 up 11 21\n"));
    SimFramebuffer *display = SimBoard::instance()->deviceAs<SimFramebuffer>("/dev/fb0");
    ASSERT_NE(display, nullptr);
    auto show = [display](int frames) {
        for (int i = 0; i < frames; ++i) {
            fb_var_screeninfo var{};
            ASSERT_EQ(display->ioctl(FBIOPAN_DISPLAY, &var), 0);
        }
    };
    auto next = [&touch] { return nextTouchPoint(touch); };
    const std::vector<int> idle{0xF0, 0, 0};
    EXPECT_EQ(next(), idle); // no frame shown: report 1 is not due
    show(1);
    EXPECT_EQ(next(), idle); // report 1
    EXPECT_EQ(next(), idle);
    show(1);
    EXPECT_EQ(next(), (std::vector<int>{0x00, 10, 20})); // report 2
    EXPECT_EQ(next(), (std::vector<int>{0x80, 10, 20})); // held, report 3 not due
    EXPECT_EQ(next(), (std::vector<int>{0x80, 10, 20}));
    // Three frames shown at once make reports 3, 4 and 5 due together. They still come one per
    // read, so none is lost.
    show(3);
    EXPECT_EQ(next(), (std::vector<int>{0x80, 11, 21})); // report 3
    EXPECT_EQ(next(), (std::vector<int>{0x40, 11, 21})); // report 4
    EXPECT_EQ(next(), idle); // report 5
    EXPECT_EQ(next(), idle);
    // Ten reads were made in all.
    EXPECT_EQ(touch.reportsRead(), 10);
}

TEST(SimAk4113, StatusFollowsTheKnobsAndChipSelectIsChecked)
{
    TempBoard board("akm.samplerate=96000\nakm.lock=0\n");
    const int fd = DeviceFile::open("/dev/spi_akm4113", O_RDWR);
    AkmTransfer t;
    uint8_t tx[2] = {8, 0}, rx[2] = {0, 0};
    t = {2, tx, rx, 2};
    // With these knobs, register 8 reads back 0xA0 and register 7 reads 0x10.
    ASSERT_EQ(DeviceFile::ioctl(fd, 1101, &t), 0);
    EXPECT_EQ(rx[1], 0xA0);
    tx[0] = 7;
    ASSERT_EQ(DeviceFile::ioctl(fd, 1101, &t), 0);
    EXPECT_EQ(rx[1], 0x10);
    t.chipSelect = 3;
    EXPECT_EQ(errorOf(DeviceFile::ioctl(fd, 1101, &t)), ENXIO);
    t = {3, tx, rx, 0};
    EXPECT_EQ(errorOf(DeviceFile::ioctl(fd, 1101, &t)), EINVAL);
    DeviceFile::close(fd);
}

// The receivers' first byte: 0x20 marks a write, the low five bits name the
// register.
TEST(SimAk4113, FirstByteCarriesTheWriteFlagAndTheRegister)
{
    TempBoard board;
    const int fd = DeviceFile::open("/dev/spi_akm4113", O_RDWR);
    auto *akm = SimBoard::instance()->deviceAs<SimAk4113>("/dev/spi_akm4113");
    struct Case
    {
        uint8_t first;
        uint8_t value;
        int reg;
        uint8_t held; // the register's value after all transfers
    };
    // 0x23 is the write flag with register 3, 0x33 is register 0x13 and 0x3F is register 0x1F.
    // 0x04 lacks the flag, so register 4 keeps 0.
    const Case cases[] = {
        {0x23, 0x11, 3, 0x11}, {0x33, 0x22, 0x13, 0x22}, {0x3F, 0x33, 0x1F, 0x33}, {0x04, 0x44, 4, 0},
    };
    for (const Case &c : cases) {
        uint8_t tx[2] = {c.first, c.value}, rx[2] = {0, 0};
        AkmTransfer t{2, tx, rx, 1};
        ASSERT_EQ(DeviceFile::ioctl(fd, 1101, &t), 0) << int(c.first);
    }
    for (const Case &c : cases)
        EXPECT_EQ(akm->reg(1, c.reg), c.held) << int(c.first);
    DeviceFile::close(fd);
}

} // namespace
