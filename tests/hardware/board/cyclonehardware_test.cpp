/*
 * Drives the SDI mainboard's FPGA object against a simulated I2C bus and FPGA, and checks what it
 * writes and reads back. Each test first builds the object through makeCyclone, which opens the
 * simulated SDI board and points the global cycloneInstance at it. Measured values are injected
 * through knob() settings and fpga().statusMemory(), then pulled in with readStatus() or update().
 * Images kept in the object, such as the routing table and the AES status block, reach the FPGA
 * only when their write method runs. The tests compare what went out against expected bytes or an
 * independent computation, and cover the printed range checks, demo mode and concurrent reads.
 */
#include "boardfixture.h"

#include "config/globalconfig.h"
#include "hardware/board/cyclonestatus.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/board/boardtypes.h"
#include "hardware/board/cyclonekv5sdi.h"
#include "hardware/fpgalink.h"
#include "hardware/mainboard.h"
#include "platform/simboard/simfpgai2c.h"
#include "platform/simboard/simpca9554.h"
#include "platform/simboard/simi2cbus.h"

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The AES3 channel-status CRC worked out as the standard states it: the 184
// bits in transmission order (least significant bit of each byte first)
// through a shift register with feedback x^8 + x^4 + x^3 + x^2 + 1, preset
// to ones; the register's first stage is sent first.
uint8_t referenceCrc(const Bytes &bytes)
{
    // The register starts with all eight stages set, as the preset to ones requires.
    int reg = 0xFF;
    // Only bytes 0..22 are fed in, because byte 23 is where the CRC itself goes.
    for (int i = 0; i < 23; ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            // Bits are taken least significant first, matching the transmission order.
            const int in = (bytes[i] >> bit) & 1;
            // The feedback bit is the last stage, bit 7, XORed with the incoming bit.
            const int feedback = ((reg >> 7) & 1) ^ in;
            // A shift drops bit 7; XOR with 0x1D then applies the x^4 + x^3 + x^2 + 1 taps, with
            // x^8 implied by the bit shifted out.
            reg = (reg << 1) & 0xFF;
            if (feedback)
                reg ^= 0x1D;
        }
    }
    // Register bit 7 is sent first and bytes go out least significant bit first, so the register
    // is bit-reversed into the byte; for example, a register of 0x80 gives 0x01.
    uint8_t sent = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (reg & (1 << (7 - bit)))
            sent |= uint8_t(1 << bit);
    }
    return sent;
}

// Each test owns one CycloneKv5Sdi; the fixture's SetUp has already reset the board-layer globals.
class CycloneHardwareTest : public BoardFixture
{
protected:
    // The SDI mainboard's FPGA object, built as start-up builds it.
    void makeCyclone()
    {
        // The SDI board must be open before construction, because the constructor reaches the
        // simulated devices.
        sdiBoard();
        captureStdout([this] { m_cyclone = std::make_unique<CycloneKv5Sdi>(); });
        // The object is also reached through the global cycloneInstance, so that global must point
        // at the live instance.
        cycloneInstance = m_cyclone.get();
    }
    std::string update()
    {
        // Returns whatever update() printed, so callers can compare it or discard it.
        return captureStdout([this] { m_cyclone->update(); });
    }
    Bytes sentAesStatus() const
    {
        // fpga() is a non-const fixture accessor, hence the const_cast in this const helper.
        return const_cast<CycloneHardwareTest *>(this)->fpga().aesStatus();
    }

    std::unique_ptr<CycloneKv5Sdi> m_cyclone;
};

// The table has 208 entries, 0..207, and 208 is the first invalid index; it is refused both when
// routing and when reading back, and getRoutedInput answers 0 for it.
TEST_F(CycloneHardwareTest, RoutingTableKeepsItsBoundsAndSendsEveryRoute)
{
    makeCyclone();
    std::string out = captureStdout([this] {
        m_cyclone->routeOutput(208, 3);
        EXPECT_EQ(m_cyclone->getRoutedInput(208), 0);
        m_cyclone->routeOutput(207, 0x1C5);   // the low eight bits are kept
        m_cyclone->routeOutput(16, 32);
    });
    // Each of the two calls with 208 prints the same line.
    EXPECT_EQ(out, "CycloneHardware::routeOutput: invalid output for routing table: 208\n"
                   "CycloneHardware::routeOutput: invalid output for routing table: 208\n");
    EXPECT_EQ(m_cyclone->getRoutedInput(207), 0xC5);
    EXPECT_EQ(m_cyclone->getRoutedInput(16), 32);
    // An output never routed reads 255, the same value the unwritten FPGA table holds.
    EXPECT_EQ(m_cyclone->getRoutedInput(0), 255);
    EXPECT_EQ(fpga().routing(), Bytes(208, 0xFF)) << "routes stay in the image until written";

    m_cyclone->writeRoutingTable();
    Bytes expected(208, 0xFF);
    expected[207] = 0xC5;
    expected[16] = 32;
    EXPECT_EQ(fpga().routing(), expected);
    // writeRoutingTable toggles bit 16 of the global control word while it works and leaves it
    // clear.
    EXPECT_EQ(cycloneControlWord & (1u << 16), 0u) << "bit 16 ends cleared";

    // Clearing resets the image to 255 everywhere.
    m_cyclone->clearRoutingTable();
    EXPECT_EQ(m_cyclone->getRoutedInput(207), 255);
}

TEST_F(CycloneHardwareTest, WriteRoutingTableSendsItTwiceAroundControlBit16)
{
    makeCyclone();
    m_cyclone->routeOutput(64, 32);
    // Earlier traffic is dropped so that only writeRoutingTable's transfers are counted.
    bus().clearTransfers();
    m_cyclone->writeRoutingTable();
    std::vector<uint32_t> controlWords;
    int routingWrites = 0;
    for (const SimI2cBus::Transfer &t : bus().transfers()) {
        // Only writes to address 0x40 are kept; reads and short writes are skipped.
        if (t.address != 0x40 || t.read || t.bytes.size() < 2)
            continue;
        if (t.bytes[0] == CycloneControlCommand)
            controlWords.push_back(uint32_t(t.bytes[2]) << 24 | t.bytes[3] << 16
                                   | t.bytes[4] << 8 | t.bytes[5]);
        if (t.bytes[0] == CycloneRoutingCommand)
            ++routingWrites;
    }
    // Expected sequence: one control word with bit 16 set, one with it clear, and the routing
    // table sent twice in total.
    ASSERT_EQ(controlWords.size(), 2u);
    EXPECT_NE(controlWords[0] & (1u << 16), 0u);
    EXPECT_EQ(controlWords[1] & (1u << 16), 0u);
    EXPECT_EQ(routingWrites, 2);
}

// The block byte 0 and byte 4 follow the sample rate that readStatus last measured.
TEST_F(CycloneHardwareTest, AesStatusBlockFollowsTheMeasuredRate)
{
    makeCyclone();
    // At construction the status word is still 0: the rate reads 1.
    Bytes block = sentAesStatus();
    EXPECT_EQ(block[0], 0x01);
    EXPECT_EQ(m_cyclone->getSamplerate(), 1);

    struct Case { const char *rate; uint8_t byte0; uint8_t byte4; };
    // The 48 kHz code in byte 0 needs more than 47900: 47900 gives 0x01, while 47901 and 48000
    // give 0x81. 44100 gives 0x41, 96000 shows in byte 4 as 0x10, and 32000 falls back to 0x01.
    const Case cases[] = {{"48000", 0x81, 0x00}, {"47900", 0x01, 0x00}, {"47901", 0x81, 0x00},
                          {"96000", 0x01, 0x10}, {"44100", 0x41, 0x00}, {"32000", 0x01, 0x00}};
    for (const Case &c : cases) {
        // The rate must be read in with readStatus before the block is rebuilt.
        knob("fpga.samplerate", c.rate);
        m_cyclone->readStatus();
        captureStdout([this] { m_cyclone->updateAesStatusBlock(); });
        block = sentAesStatus();
        EXPECT_EQ(block[0], c.byte0) << c.rate;
        EXPECT_EQ(block[4], c.byte4) << c.rate;
        // Byte 2 and bytes 6..13 are the same for every rate.
        EXPECT_EQ(block[2], 0x04);
        EXPECT_EQ(Bytes(block.begin() + 6, block.begin() + 14), Bytes(8, 0x20));
        EXPECT_EQ(block[23], referenceCrc(block)) << c.rate;
        // The block is 48 bytes, and bytes 24..47 repeat bytes 0..23, CRC included.
        EXPECT_EQ(Bytes(block.begin() + 24, block.end()), Bytes(block.begin(), block.begin() + 24));
    }
}

TEST_F(CycloneHardwareTest, AesStatusBytesSetBeforeAreKeptAndCoveredByTheCrc)
{
    makeCyclone();
    std::string out = captureStdout([this] {
        // Valid byte indices run from 0 to 47, so 48 is refused with a message.
        m_cyclone->setAesStatus(48, 1);
        // Only the low eight bits are kept (0x1AB becomes 0xAB), and the byte survives the rebuild
        // of the block.
        m_cyclone->setAesStatus(20, 0x1AB);
        m_cyclone->updateAesStatusBlock();
    });
    EXPECT_EQ(out, "CycloneHardware::setAesStatus: invalid byteIndex: 48\n");
    const Bytes block = sentAesStatus();
    EXPECT_EQ(block[20], 0xAB);
    // Index 20 also appears at 44, in the repeated half.
    EXPECT_EQ(block[44], 0xAB);
    EXPECT_EQ(block[23], referenceCrc(block));
}

// Memory layout used here: 48 blocks of 32 bytes, of which bytes 0..23 are read; AES hardware
// status bytes at 0x680 + c; ten big-endian phase pairs at 0x600; ten big-endian frequency
// counters at 0x640.
TEST_F(CycloneHardwareTest, TwelveUpdatesReadEveryStatusArea)
{
    makeCyclone();
    std::vector<uint8_t> &memory = fpga().statusMemory();
    for (int c = 0; c < 48; ++c) {
        for (int b = 0; b < 24; ++b)
            memory[32 * c + b] = uint8_t(c * 3 + b);
        memory[32 * c + 24] = 0xEE; // never read
        memory[0x680 + c] = uint8_t(0x40 + c);
    }
    for (int k = 0; k < 10; ++k) {
        memory[0x600 + 2 * k] = uint8_t(k);
        memory[0x601 + 2 * k] = uint8_t(0x10 + k);
        memory[0x640 + 2 * k] = uint8_t(0x01);
        memory[0x641 + 2 * k] = uint8_t(0xF4 + k); // 500 + k
    }
    // The 48 status blocks are read in portions over twelve updates, so after eleven updates block
    // 47 is still 0.
    for (int i = 0; i < 11; ++i)
        update();
    EXPECT_EQ(m_cyclone->getStatusByte(32 * 47 + 23), 0) << "block 47 comes with the twelfth";
    update();
    for (int c = 0; c < 48; ++c) {
        EXPECT_EQ(m_cyclone->getStatusByte(32 * c + 5), c * 3 + 5);
        // Byte 24 of each block is not read, so the 0xEE planted there never arrives.
        EXPECT_EQ(m_cyclone->getStatusByte(32 * c + 24), 0);
        EXPECT_EQ(m_cyclone->getAesHwStatusByte(c), 0x40 + c);
    }
    // Phase pair 9 is read from 0x612/0x613 as a big-endian value: (9 << 8) | 0x19.
    EXPECT_EQ(m_cyclone->getAesPhaseByte(9), 9 << 8 | 0x19);
    // One history step: the mean of five readings of which four are still 0.
    EXPECT_EQ(m_cyclone->getAesFreqCounter(3), 503 / 5);
    // After 48 more updates the history holds only readings of 503, so the mean is 503. Counter 19
    // reads 0 because only counters 0..9 were given values.
    for (int i = 0; i < 48; ++i)
        update();
    EXPECT_EQ(m_cyclone->getAesFreqCounter(3), 503);
    EXPECT_EQ(m_cyclone->getAesFreqCounter(19), 0);
    expectStatusMatchesGetters(*m_cyclone);
}

TEST_F(CycloneHardwareTest, StatusReadsOutsideTheirAreasPrintAndReadZero)
{
    makeCyclone();
    // Each case gives the first index past an area: 1536 = 48 × 32 status bytes, 48 hardware
    // status bytes, 10 phase pairs, 20 counters and 3 processors. Each read returns 0 and prints
    // its message.
    struct Case { int (*read)(Cyclone &, unsigned); unsigned index; const char *message; };
    const Case cases[] = {
        {[](Cyclone &c, unsigned i) { return c.getStatusByte(i); }, 1536,
         "CycloneHardware::getStatusByte: index out of range: 1536\n"},
        {[](Cyclone &c, unsigned i) { return c.getAesHwStatusByte(i); }, 48,
         "CycloneHardware::getAesHwStatusByte: index out of range: 48\n"},
        {[](Cyclone &c, unsigned i) { return c.getAesPhaseByte(i); }, 10,
         "CycloneHardware::getAesPhaseByte: index out of range: 20\n"},
        {[](Cyclone &c, unsigned i) { return c.getAesFreqCounter(i); }, 20,
         "CycloneHardware::m_aesFreqCounter: index out of range: 20\n"},
        {[](Cyclone &c, unsigned i) { return c.getDspOutputSelection(i); }, 3,
         "getDspOutputSelection: wrong DSP index: 3\n"},
    };
    for (const Case &c : cases) {
        int value = -1;
        const std::string out = captureStdout([&] { value = c.read(*m_cyclone, c.index); });
        EXPECT_EQ(value, 0) << c.message;
        EXPECT_EQ(out, c.message);
    }
    // A huge phase pair is refused before its byte offset is worked out.
    const std::string out = captureStdout([this] { EXPECT_EQ(m_cyclone->getAesPhaseByte(0x80000000u), 0); });
    EXPECT_NE(out.find("getAesPhaseByte: index out of range"), std::string::npos);
}

TEST_F(CycloneHardwareTest, DemoAnswersLockedReceiversAndFourSdiGroups)
{
    makeCyclone();
    // Receiver 2 is marked unlocked and block 2 is given content; twelve updates read both into
    // the object before demo mode is switched on.
    fpga().statusMemory()[0x680 + 2] = 0;
    fpga().statusMemory()[32 * 2] = 0x55;
    for (int i = 0; i < 12; ++i)
        update();
    // In demo mode every receiver reports lock at any index, status bytes read 0, the SDI signal
    // is present, and groups 0..3 are present.
    m_settings.m_demo = true;
    m_cyclone->readStatus();
    EXPECT_EQ(m_cyclone->getAesHwStatusByte(2), AesStatusLock);
    EXPECT_EQ(m_cyclone->getAesHwStatusByte(100), AesStatusLock) << "no range message in demo";
    EXPECT_EQ(m_cyclone->getStatusByte(64), 0);
    EXPECT_TRUE(m_cyclone->isSdiSignalPresent());
    EXPECT_EQ(m_cyclone->getSdiStatus(), 0x8000);
    for (unsigned group = 0; group < 8; ++group)
        EXPECT_EQ(m_cyclone->isSdiGroupPresent(group), group < 4) << group;
}

TEST_F(CycloneHardwareTest, SdiGroupsFromTheSecondaryStatusWord)
{
    // The SDI status is fixed before construction, so readStatus picks it up from the start.
    knob("fpga.sdistatus", "0x8140"); // signal, groups 0 and 2
    makeCyclone();
    m_cyclone->readStatus();
    EXPECT_TRUE(m_cyclone->isSdiSignalPresent());
    const bool expected[] = {true, false, true, false, false, false, false, false};
    for (unsigned group = 0; group < 8; ++group)
        EXPECT_EQ(m_cyclone->isSdiGroupPresent(group), expected[group]) << group;
    // Index 8 lies past the eight groups and reads false.
    EXPECT_FALSE(m_cyclone->isSdiGroupPresent(8));
}

TEST_F(CycloneHardwareTest, SyncErrorByReference)
{
    // Auto and internal never report an error. With SDI, the error follows a missing SDI signal
    // (0x8000 absent) whatever the lock value. With reference 1, the error follows a lock value of
    // 0.
    struct Case { SyncRef reference; const char *lock; const char *sdiStatus; bool error; };
    const Case cases[] = {
        {SyncRefAuto, "0", "0", false},       {SyncRefInternal, "0", "0", false},
        {SyncRefSDI, "1", "0", true},         {SyncRefSDI, "0", "0x8000", false},
        {SyncRef1, "0", "0x8000", true},      {SyncRef1, "1", "0", false},
    };
    makeCyclone();
    for (const Case &c : cases) {
        globalConfig.SyncRef.setValue(c.reference);
        knob("fpga.lock", c.lock);
        knob("fpga.sdistatus", c.sdiStatus);
        m_cyclone->readStatus();
        EXPECT_EQ(m_cyclone->hasSyncError(), c.error) << int(c.reference) << c.lock;
    }
}

// A measured rate of 0 is reported as 1, the same value the object shows before its first reading.
TEST_F(CycloneHardwareTest, SampleRateOfZeroReadsOne)
{
    knob("fpga.samplerate", "0");
    makeCyclone();
    m_cyclone->readStatus();
    EXPECT_EQ(m_cyclone->getSamplerate(), 1);
}

TEST_F(CycloneHardwareTest, SamplerateChangeOfMoreThan100HzReprogramsTheProcessors)
{
    knob("fpga.samplerate", "48000");
    makeCyclone();
    update();
    EXPECT_EQ(m_dspHost.samplerateChanges, 1) << "from 0 to 48000";
    struct Step { const char *rate; int changes; };
    // A change counts only when the new rate differs by more than 100 Hz from the rate of the last
    // reported change, not from the previous reading. So 48100 and 47900 (100 from 48000) are
    // ignored, 48101 counts, 48001 (100 from 48101) is ignored, and 48000 (101 from 48101) counts.
    const Step steps[] = {{"48100", 1}, {"47900", 1}, {"48101", 2}, {"48001", 2}, {"48000", 3}};
    for (const Step &s : steps) {
        knob("fpga.samplerate", s.rate);
        update();
        EXPECT_EQ(m_dspHost.samplerateChanges, s.changes) << s.rate;
    }
    // Without a host installed, the update must still run through.
    DspControllerHost::install(nullptr);
    knob("fpga.samplerate", "96000");
    update(); // nothing installed: the step is skipped
}

TEST_F(CycloneHardwareTest, RemotePinModesAndLevelsReachTheExpanderOnUpdate)
{
    makeCyclone();
    SimPca9554 &expander = *bus().slaveAs<SimPca9554>(0x20);
    // Modes seen here: 0 clears the pin, 1 drives an output, 3 is debug; valid pins are 0..4.
    m_cyclone->setGpioMode(0, 2);
    EXPECT_EQ(m_cyclone->getGpioMode(0), 2);
    m_cyclone->setGpioMode(1, 3);
    m_cyclone->setGpioMode(2, 1);
    m_cyclone->setGpioMode(2, 7);
    EXPECT_EQ(m_cyclone->getGpioMode(2), 0) << "an unknown mode clears the pin";
    m_cyclone->setGpioMode(4, 1);
    // Pins outside 0..4 are ignored, including -1.
    m_cyclone->setGpioMode(5, 3);  // no such pin
    m_cyclone->setGpioMode(-1, 3);
    m_cyclone->setGpioOutputs(0xFF);
    const int writesBefore = expander.writes();
    // The expander word is sent during update, not when the mode or level is set.
    update();
    // Pins 1 (debug) and 4 (output) drive: expander lines 3 and 0.
    EXPECT_EQ(expander.reg(3), uint8_t(~0x09));
    // Although outputs were set to 0xFF, only the low five lines appear in the output register.
    EXPECT_EQ(expander.reg(1), 0x1F);
    const int writesAfter = expander.writes();
    EXPECT_GT(writesAfter, writesBefore);
    update();
    EXPECT_EQ(expander.writes(), writesAfter) << "an unchanged word is not sent again";

    knob("pca9554.inputs", "0xEE"); // lines 0 and 4 low
    update();
    // Pin 0 (line 4) is an input and reads low; pin 4 (line 0) drives and
    // reads its own output level.
    EXPECT_EQ(m_cyclone->getGpioInputs() & 0x11, 0x10);
}

TEST_F(CycloneHardwareTest, GpioModesFromTheDeviceSettings)
{
    makeCyclone();
    // Debug maps to mode 3 and special to mode 2; pins whose function is not set get 0.
    globalConfig.Remote0Function.setValue(GpioFunctionDebug);
    globalConfig.Remote3Function.setValue(GpioFunctionSpecial);
    m_cyclone->applyGpioModes();
    const int expected[] = {3, 0, 0, 2, 0};
    for (int pin = 0; pin < 5; ++pin)
        EXPECT_EQ(m_cyclone->getGpioMode(pin), expected[pin]) << pin;
}

TEST_F(CycloneHardwareTest, InternalReferenceRateFromTheSetting)
{
    makeCyclone();
    struct Case { ReferenceSamplerate item; int rate; uint32_t code; };
    // The 3-bit code goes into the low bits of the control word; 48 kHz comes last, which leaves
    // the object at that rate again.
    const Case cases[] = {{ReferenceSamplerate96, 96000, 5}, {ReferenceSamplerate192, 192000, 4},
                          {ReferenceSamplerate44_1, 44100, 3}, {ReferenceSamplerate48, 48000, 7}};
    for (const Case &c : cases) {
        globalConfig.ReferenceSamplerate.setValue(c.item);
        const std::string out =
            captureStdout([this] { m_cyclone->updateInternalReferenceSamplerate(); });
        EXPECT_EQ(out, "internal reference samplerate: " + std::to_string(c.rate) + " Hz\n");
        EXPECT_EQ(m_cyclone->getInternalReferenceSamplerate(), c.rate);
        EXPECT_EQ(fpga().controlWord() & 7u, c.code);
    }
}

TEST_F(CycloneHardwareTest, OutputSelectionGoesOutLastWordFirst)
{
    makeCyclone();
    // Valid processor indices are 0..2; index 3 prints a message and changes nothing.
    m_cyclone->setDspOutputSelection(0, 0x1234);
    m_cyclone->setDspOutputSelection(1, 0x5678);
    m_cyclone->setDspOutputSelection(2, 0x9ABC);
    const std::string out = captureStdout([this] { m_cyclone->setDspOutputSelection(3, 1); });
    EXPECT_EQ(out, "setDspOutputSelection: wrong DSP index: 3\n");
    EXPECT_EQ(m_cyclone->getDspOutputSelection(1), 0x5678);
    m_cyclone->writeDspOutputSelection();
    // The three words go out in reverse order, each high byte first.
    EXPECT_EQ(fpga().outputSelection(), (Bytes{0x9A, 0xBC, 0x56, 0x78, 0x12, 0x34}));
}

TEST_F(CycloneHardwareTest, AdcGainsOfTheAnalogBoardsInSlotsZeroAndOne)
{
    makeCyclone();
    // Only slots 0 and 1 carry gains: 16 words of 8 each, little-endian in 32 bytes. The aux board
    // in slot 4 adds nothing.
    Board *slot0 = new AnalogInBoard(0);
    Board *slot1 = new AnalogInDigitalIoBoard(1);
    boardControllerInstance.addBoard(slot0);
    boardControllerInstance.addBoard(slot1);
    boardControllerInstance.addBoard(new AuxInBoard(4));
    slot0->setAdcCorrection(0, -0.129f);   // -12 hundredths
    slot0->setAdcCorrection(7, 1.0f);
    slot1->setAdcCorrection(2, 400.0f);    // saturates the 16-bit word
    slot1->setAdcCorrection(3, -400.0f);

    struct Case { const char *rate; int offset; };
    // At 96000 the expected gain is raised by 41 hundredths of a dB.
    for (const Case &c : {Case{"48000", 0}, Case{"96000", 41}}) {
        knob("fpga.samplerate", c.rate);
        m_cyclone->readStatus();
        m_cyclone->writeAdcGains();
        const Bytes gains = fpga().adcGains();
        ASSERT_EQ(gains.size(), 32u);
        auto word = [&](int i) { return gains[2 * i] | gains[2 * i + 1] << 8; };
        // Gain = 10^(hundredths / 2000) × 32768, which is the dB value over 20. The float casts
        // reproduce the object's float rounding, so results compare exactly. For example, 0
        // hundredths at 48000 gives 32768.
        auto expected = [&](int hundredths) {
            return int(double(float(std::pow(10.0, double(float(hundredths + c.offset)) / 2000.0)))
                       * 32768.0);
        };
        EXPECT_EQ(word(0), expected(-12)) << c.rate;
        EXPECT_EQ(word(1), expected(0)) << c.rate;
        EXPECT_EQ(word(7), expected(100)) << c.rate;
        // 400 dB overflows the unsigned 16-bit word and is clamped to 65535; -400 goes to 0.
        EXPECT_EQ(word(8 + 2), 65535) << c.rate;
        EXPECT_EQ(word(8 + 3), 0) << c.rate;
    }
}

TEST_F(CycloneHardwareTest, AdcGainsOfMissingSlotsKeepTheirBytes)
{
    makeCyclone();
    boardControllerInstance.addBoard(new Kv5Sdi3gInBoard(0));
    m_cyclone->writeAdcGains();
    // Slot 0 holds a board without ADC gains, so every byte of the simulated table keeps its
    // initial 0x80.
    EXPECT_EQ(fpga().adcGains(), Bytes(32, 0x80));
}

TEST_F(CycloneHardwareTest, BoardInputsToTheSampleMemoryAndTheFirstDigitalOutputs)
{
    makeCyclone();
    Board *analog = new AnalogInBoard(1);
    boardControllerInstance.addBoard(new AnalogInBoard(0));
    boardControllerInstance.addBoard(analog);
    boardControllerInstance.addBoard(new DigitalInOutBoard(2));
    boardControllerInstance.addBoard(new DigitalInOutBncBoard(0));
    m_cyclone->routeBoardInputsToSam(analog);
    // Only destinations 32..39 and 192..199 receive sources 8..15; every other entry stays 255.
    Bytes expected(208, 0xFF);
    for (int j = 0; j < 8; ++j) {
        expected[32 + j] = uint8_t(8 + j);  // first digital IO board, slot 2
        expected[192 + j] = uint8_t(8 + j);
    }
    EXPECT_EQ(fpga().routing(), expected);
    // The routing also leaves four send-RAM entries, no receive-RAM entries, and control bit 18
    // clear.
    EXPECT_EQ(samSendRamCount, 4);
    EXPECT_EQ(samReceiveRamCount, 0);
    EXPECT_EQ(fpga().controlWord() & (1u << 18), 0u);
    // A null board routes nothing and must not fail.
    m_cyclone->routeBoardInputsToSam(nullptr); // nothing to route
}

TEST_F(CycloneHardwareTest, RoutingDumpListsRoutedDestinationsWithLabels)
{
    makeCyclone();
    // With nothing routed, only the header and a blank line are printed.
    EXPECT_EQ(captureStdout([this] { m_cyclone->printRouting(); }), "routing:\n\n");
    // Image index 1 is named only for processor 0 core 1; processor 1 core 1 prints an empty name.
    m_dspHost.images[1] = "BASISB.PBL";
    m_cyclone->routeOutput(3, 7);
    m_cyclone->routeOutput(20, 40);
    m_cyclone->routeOutput(64 + 8, 192);      // processor 0, core 1, channel 0
    m_cyclone->routeOutput(64 + 16 + 3, 74);  // second half: channel 7 of core 0
    m_cyclone->routeOutput(64 + 40, 20);      // processor 1: no image
    m_cyclone->routeOutput(199, 90);
    const std::string out = captureStdout([this] { m_cyclone->printRouting(); });
    // Traced from the labels: destinations 3, 20, 72 and 199 read as AUX 0x03, AES 0x04, DSP 0x08
    // and SAM 0x07, so AES destinations start at 16, DSP at 64 and SAM at 192. Sources 40 and 90
    // read as SDI 0x08 and DSP 0x1a.
    EXPECT_EQ(out, "routing:\n"
                   "AUX 0x03 <= ANALOG 0x07\n"
                   "AES 0x04 <= SDI 0x08\n"
                   "DSP 0x08 (DSP number: 0, DSP core: 1 (BASISB.PBL), channel: 0) <= SAM 0x00\n"
                   "DSP 0x13 (DSP number: 0, DSP core: 0 (), channel: 7) <= DSP 0x0a\n"
                   "DSP 0x28 (DSP number: 1, DSP core: 1 (), channel: 1) <= AES 0x04\n"
                   "SAM 0x07 <= DSP 0x1a\n"
                   "\n");
}

// The hardware update thread refreshes the images while the GUI thread reads
// them once per frame without the hardware mutex, and the command thread
// dumps the routing.
TEST_F(CycloneHardwareTest, ImagesReadWhileTheUpdateThreadWritesThem)
{
    makeCyclone();
    for (int c = 0; c < 48; ++c) {
        fpga().statusMemory()[32 * c] = uint8_t(c);
        fpga().statusMemory()[0x680 + c] = 0x13;
    }
    m_cyclone->routeOutput(64, 32);
    std::atomic<bool> done{false};
    ::testing::internal::CaptureStdout();
    // 120 updates make ten full passes over the twelve-update status cycle.
    std::thread updater([&] {
        for (int i = 0; i < 120; ++i)
            m_cyclone->update();
        done = true;
    });
    int reads = 0;
    while (!done) {
        for (int c = 0; c < 48; ++c) {
            const int value = m_cyclone->getStatusByte(unsigned(32 * c));
            // A concurrent read must see either the old 0 or the new value, never anything else.
            EXPECT_TRUE(value == 0 || value == c);
            const int status = m_cyclone->getAesHwStatusByte(unsigned(c));
            EXPECT_TRUE(status == 0 || status == 0x13);
        }
        // These results are not checked; the calls only exercise concurrent access.
        m_cyclone->getAesFreqCounter(0);
        m_cyclone->hasSyncError();
        m_cyclone->getGpioInputs();
        m_cyclone->printRouting();
        ++reads;
    }
    updater.join();
    ::testing::internal::GetCapturedStdout();
    EXPECT_GT(reads, 0);
    // Once the updater has joined, the values are final.
    EXPECT_EQ(m_cyclone->getStatusByte(32 * 47), 47);
    EXPECT_EQ(m_cyclone->getAesHwStatusByte(47), 0x13);
}

} // namespace
