/*
 * Tests the FPGA link driver against a simulated I2C bus on which the FPGA answers at address 0x40
 * and a second status source answers at 0x41. Each test opens the board as type 0, or through
 * sdiBoard with the three variant pins low and type 7. It then calls a driver function and checks
 * the frames the bus logged or the state the simulated FPGA kept. Frames are SMBus block transfers
 * ending in a CRC-8 PEC, so several tests rebuild that checksum with crc8Update. Knobs set before
 * opening make the simulation inject bad checksums, readback faults or refused images.
 */
#include "support/boarddriversfixture.h"

#include "hardware/fpgalink.h"
#include "hardware/gpio.h"
#include "hardware/mainboard.h"
#include "platform/simboard/simfpgai2c.h"
#include "platform/simboard/simgpio.h"
#include "platform/simboard/simi2cbus.h"
#include "utility/crc8.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

class FpgaLinkTest : public BoardDriversFixture
{
protected:
    SimI2cBus &bus() { return *board().deviceAs<SimI2cBus>("/dev/i2c-0"); }
    SimFpgaI2c &fpga() { return *bus().slaveAs<SimFpgaI2c>(0x40); }
    // Filters the bus log to one slave address and keeps its order, so traffic to 0x41 is not
    // counted against 0x40 frames.
    std::vector<SimI2cBus::Transfer> transfersTo(int address)
    {
        std::vector<SimI2cBus::Transfer> out;
        for (const auto &t : bus().transfers())
            if (t.address == address)
                out.push_back(t);
        return out;
    }
    // Drives pins 92 to 94 low before opening, which the probe tests show reads as mainboard type
    // 7; openBoard then sets that type explicitly.
    void sdiBoard()
    {
        for (const char *pin : {"gpio.92", "gpio.93", "gpio.94"})
            knob(pin, "0");
        openBoard(7);
    }
};

TEST(SmbusPec, WorkedFrameOfTheControlWord)
{
    // The SMBus PEC covers the address byte too: 0x80 is slave 0x40 shifted left with the write
    // bit clear, followed by command 1, count 4 and the word 0x40000000 high byte first.
    const uint8_t bytes[] = {0x80, 0x01, 0x04, 0x40, 0x00, 0x00, 0x00};
    uint8_t crc = 0;
    for (uint8_t b : bytes)
        crc = crc8Update(crc, b);
    EXPECT_EQ(crc, 0xB7);
}

TEST_F(FpgaLinkTest, SendCountFourSendsTheWorkedFrame)
{
    openBoard(0);
    // Drops what opening the board sent, so only the setter's frame remains.
    bus().clearTransfers();
    setCycloneControlSamSendRamCount(4);
    const auto frames = transfersTo(0x40);
    ASSERT_EQ(frames.size(), 1u);
    // Command 1, byte count 4, the control word most significant byte first, then the PEC 0xB7
    // worked out in the test above.
    EXPECT_EQ(frames[0].bytes, (Bytes{0x01, 0x04, 0x40, 0x00, 0x00, 0x00, 0xB7}));
    EXPECT_EQ(fpga().controlWord(), 0x40000000u);
    EXPECT_EQ(fpga().rejectedFrames(), 0);
}

TEST_F(FpgaLinkTest, SettersChangeOnlyTheirField)
{
    openBoard(0);
    setCycloneControlSamSendRamCount(4);
    setCycloneControlInternalRate(3);
    EXPECT_EQ(fpga().controlWord(), 0x40000007u);
    setCycloneControlInternalRate(1);
    setCycloneControlBit16(1);
    setCycloneControlBit19(5);
    setCycloneControlSamReceiveRamCount(15);
    // The setters rewrite one shared word: send count 4 stays at 0x40000000, while receive count
    // 15 adds 0x0F000000, bit16 adds 0x00010000 and bit19 given 5 adds only 0x00080000.
    EXPECT_EQ(fpga().controlWord(), 0x4F090005u);
    setCycloneControlBit16(0);
    setCycloneControlInternalRate(0);
    // Clearing bit16 and setting rate 0 change only 0x00010000 and the low bits; the receive count
    // and bit19 stay as they were.
    EXPECT_EQ(fpga().controlWord(), 0x4F080003u);
}

TEST_F(FpgaLinkTest, StatusWordReadsTheSampleRateAndLockWithItsPec)
{
    knob("fpga.samplerate", "96000");
    sdiBoard();
    // The sample rate fills the low bits and bit 18 is set beside it, so 96000 | 0x40000 is
    // expected.
    EXPECT_EQ(readCycloneStatus(), 96000u | 1u << 18);
    const auto reads = transfersTo(0x40);
    ASSERT_EQ(reads.size(), 2u);
    // A read is a write of the bare command byte, followed by a separate read transfer.
    EXPECT_EQ(reads[0].bytes, Bytes{0x02});
    ASSERT_EQ(reads[1].bytes.size(), 6u);
    uint8_t crc = 0;
    // The read PEC covers the write address 0x80, command 2 and the read address 0x81, then the
    // five returned bytes, which are the count and four data bytes.
    for (uint8_t b : Bytes{0x80, 0x02, 0x81})
        crc = crc8Update(crc, b);
    for (int i = 0; i < 5; ++i)
        crc = crc8Update(crc, reads[1].bytes[i]);
    EXPECT_EQ(reads[1].bytes[5], crc);
}

TEST_F(FpgaLinkTest, BadAnswersAreRetriedThreeTimesAndLeaveTheBuffer)
{
    knob("fpga.fail.checksum", "1");
    sdiBoard();
    uint8_t buffer[4] = {9, 9, 9, 9};
    // Every answer fails its checksum, so three attempts each log a command write and a read, six
    // transfers in all, and the buffer keeps its old contents.
    cycloneReadRetry(2, 4, buffer);
    EXPECT_EQ(Bytes(buffer, buffer + 4), (Bytes{9, 9, 9, 9}));
    EXPECT_EQ(transfersTo(0x40).size(), 6u);
    // A count that differs from the length asked for.
    EXPECT_EQ(cycloneRead(0x40, 3, 4, buffer), -1);
}

TEST_F(FpgaLinkTest, StandardMainboardReadsNothingAndSkipsTheRouting)
{
    openBoard(0);
    bus().clearTransfers();
    uint8_t buffer[4] = {1, 2, 3, 4};
    // On type 0 the read returns 0 without touching the buffer.
    EXPECT_EQ(cycloneRead(0x40, 2, 4, buffer), 0);
    EXPECT_EQ(Bytes(buffer, buffer + 4), (Bytes{1, 2, 3, 4}));
    uint8_t table[CycloneRoutingSize] = {};
    writeCycloneRouting(table);
    EXPECT_TRUE(bus().transfers().empty());
    // Routing sent nothing on this board type, but the AES status write still goes out as one
    // transfer.
    writeCycloneAesStatus(table);
    EXPECT_EQ(bus().transfers().size(), 1u);
}

TEST_F(FpgaLinkTest, RoutingIsWrittenAndVerified)
{
    sdiBoard();
    uint8_t table[CycloneRoutingSize];
    for (int i = 0; i < CycloneRoutingSize; ++i)
        table[i] = uint8_t(i < 192 ? 255 - i : 7);
    // A matching readback prints nothing.
    std::string out = captureStdout([&] { writeCycloneRouting(table); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(fpga().routing(), Bytes(table, table + CycloneRoutingSize));

    // Entry 5 now reads back wrong, so each of the three write-and-verify attempts prints one
    // error line before the final error line.
    fpga().setRoutingReadbackFault(5);
    out = captureStdout([&] { writeCycloneRouting(table); });
    const std::string line = "routing table error, index: 5, read: 05, expected: fa\n";
    EXPECT_EQ(out, line + line + line + "------routing table final error\n");
}

TEST_F(FpgaLinkTest, SecondStatusSourceIsGivenUpAfterFourFailedProbes)
{
    sdiBoard();
    // While the bus works, the second status source at 0x41 answers 0x83C0.
    EXPECT_EQ(readSecondCycloneStatus(), 0x83C0u);
    bus().setFailing(0x41, true);
    for (int i = 0; i < 4; ++i)
        captureStdout([] { EXPECT_EQ(readSecondCycloneStatus(), 0u); });
    bus().clearTransfers();
    bus().setFailing(0x41, false);
    // After four failed probes the driver stops asking: it returns 0 with no bus traffic, even
    // though 0x41 works again.
    EXPECT_EQ(readSecondCycloneStatus(), 0u);
    EXPECT_TRUE(bus().transfers().empty());
}

TEST_F(FpgaLinkTest, StatusMemoryInDemoModeComesFromTheBuiltInCopy)
{
    sdiBoard();
    // In demo mode, status memory reads below 2048 come from a built-in copy.
    m_settings.m_demo = true;
    bus().clearTransfers();
    uint8_t buffer[20];
    std::memset(buffer, 0xEE, sizeof(buffer));
    // The range from 2040 to 2060 runs past 2048, so nothing is copied.
    readCycloneStatusMemory(2040, 20, buffer);
    EXPECT_EQ(buffer[0], 0xEE); // 2060 is not below 2048
    // One receiver status byte for each of the 48 channels, nothing after.
    uint8_t receivers[49];
    readCycloneStatusMemory(0x680, 49, receivers);
    // Each receiver byte combines the flags the fixture sets: 0x01 | 0x02 | 0x10 = 0x13.
    Bytes locked(48, uint8_t(AesStatusLock | AesStatusSignal | AesStatusParityOk));
    locked.push_back(0);
    EXPECT_EQ(Bytes(receivers, receivers + 49), locked);
    EXPECT_TRUE(bus().transfers().empty());

    m_settings.m_demo = false;
    // Outside demo mode the bytes come over the bus from the simulated FPGA's status memory.
    fpga().statusMemory()[0x600 + 3] = 0x42;
    readCycloneStatusMemory(0x600, 4, buffer);
    EXPECT_EQ(buffer[3], 0x42);
}

// Every command leaves with the FPGA's number and block size: {command, n,
// data, PEC} for a block write, the command byte alone before a block read.
TEST_F(FpgaLinkTest, EachCommandGoesOutWithItsNumberAndBlockSize)
{
    sdiBoard();
    static const uint8_t block[256] = {};
    static uint8_t buffer[256];
    struct Case
    {
        const char *name;
        std::function<void()> send;
        std::vector<Bytes> heads; // the start of each frame written, in order
    };
    // Routing writes a 208-byte block and then reads it back with the bare command 3. Status
    // memory first writes command 12 and then reads with command 11.
    const Case cases[] = {
        {"control", [] { writeCycloneControl(0); }, {{1, 4}}},
        {"second control", [] { writeCycloneSecondControl(0); }, {{13, 4}}},
        {"status", [] { readCycloneStatus(); }, {{2}}},
        {"routing", [] { writeCycloneRouting(block); }, {{3, 208}, {3}}},
        {"routing read", [] { readCycloneRouting(buffer); }, {{3}}},
        {"AES status", [] { writeCycloneAesStatus(block); }, {{7, 48}}},
        {"output selection", [] { writeCycloneDspOutputSelection(0, 0, 0); }, {{8, 6}}},
        {"ADC gains", [] { writeCycloneAdcGains(block); }, {{10, 32}}},
        {"status memory", [] { readCycloneStatusMemory(0x680, 2, buffer); },
         {{12, 2, 0xD0, 2}, {11}}},
        {"SDI set-up", [] { writeCycloneSdiSetup(block, 3); }, {{19, 3}}},
    };
    for (const Case &c : cases) {
        bus().clearTransfers();
        c.send();
        std::vector<Bytes> written;
        for (const auto &t : transfersTo(0x40)) {
            // Reads are left out; only written frames are compared against the heads.
            if (!t.read)
                written.push_back(t.bytes);
        }
        ASSERT_EQ(written.size(), c.heads.size()) << c.name;
        for (size_t i = 0; i < c.heads.size(); ++i) {
            // Only the leading bytes are compared, so the head lists need not hold the data or the
            // PEC.
            const size_t n = std::min(written[i].size(), c.heads[i].size());
            EXPECT_EQ(Bytes(written[i].begin(), written[i].begin() + n), c.heads[i]) << c.name;
        }
    }
}

TEST_F(FpgaLinkTest, OutputSelectionIsSentThirdFirstBigEndian)
{
    openBoard(0);
    writeCycloneDspOutputSelection(0x0102, 0x0304, 0x0506);
    // The arguments go out in reverse order, third first, each as two bytes with the high byte
    // first.
    EXPECT_EQ(fpga().outputSelection(), (Bytes{5, 6, 3, 4, 1, 2}));
}

TEST_F(FpgaLinkTest, BootLoadsTheImageAndSetsUpTheSdiPart)
{
    // The fixture runs from app/bin, so appPath places this 100-byte image in the app's fpga
    // folder.
    writeImage(appPath("fpga/kv5-sdi.rbf"), 100);
    sdiBoard();
    const std::string out = captureStdout([] { bootCyclone(); });
    EXPECT_EQ(out, "booting cyclone file kv5-sdi.rbf...\n");
    EXPECT_EQ(board().deviceAs<SimGpio>("/dev/gpio")->lastFpgaImage().size(), 100u);
    EXPECT_EQ(fpga().secondControlWord(), 51u);
    EXPECT_EQ(fpga().sdiSetup(), (Bytes{2, 8, 224}));
    // Booting also writes second control word 51 and three SDI set-up bytes, and waits 5 then 10
    // milliseconds through the fixture's recording wait hook.
    EXPECT_EQ(m_waited, (std::vector<int>{5, 10}));
}

TEST_F(FpgaLinkTest, RefusedImageFallsBackToTheSmallerFpga)
{
    writeImage(appPath("fpga/kv5-sdi.rbf"), 100);
    writeImage(appPath("fpga/kv5-sdi-16.rbf"), 60);
    // Knob value 1 makes the simulated GPIO refuse the first image, so boot falls back to the -16
    // file.
    knob("gpio.failfpga", "1");
    sdiBoard();
    const std::string out = captureStdout([] { bootCyclone(); });
    EXPECT_EQ(out, "booting cyclone file kv5-sdi.rbf...\nCyclone 25 boot failed, trying Cyclone 16\n"
                   "booting cyclone file kv5-sdi-16.rbf...\n");
    EXPECT_EQ(board().deviceAs<SimGpio>("/dev/gpio")->lastFpgaImage().size(), 60u);
}

TEST_F(FpgaLinkTest, BootFailuresEndTheProgram)
{
    sdiBoard();
    // No image exists yet, so opening the config file fails and the process exits.
    EXPECT_DEATH(bootCyclone(), "can't open Cyclone config file");
    writeImage(appPath("fpga/kv5-sdi.rbf"), 100);
    writeImage(appPath("fpga/kv5-sdi-16.rbf"), 60);
    // Value 2 makes the simulated GPIO refuse both images.
    knob("gpio.failfpga", "2");
    EXPECT_DEATH(bootCyclone(), "Cyclone boot failed");
}

} // namespace
