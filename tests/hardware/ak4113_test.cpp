/*
 * Tests Ak4113Receiver against a simulated AK4113 at /dev/spi_akm4113, which holds a separate
 * register file for each receiver number. Before each test the fixture opens the receiver device
 * through Hardware. The tests cover the register values init writes, the sample rate decoded from
 * status registers 7 and 8, and the channel status bytes read from register 10 onward. They also
 * cover channel selection and the exception path, whose text names the source file and line. A
 * separate fixture, which never opens the device, checks that create returns null when the
 * receiver is absent.
 */
#include "support/boarddriversfixture.h"

#include "hardware/ak4113.h"
#include "hardware/hardware.h"
#include "platform/simboard/simak4113.h"

namespace {

class Ak4113Test : public BoardDriversFixture
{
protected:
    void SetUp() override
    {
        BoardDriversFixture::SetUp();
        // Because this is ASSERT, a failed open aborts the test before its body runs.
        ASSERT_TRUE(Hardware::instance().receiverDevice().open());
    }
    SimAk4113 &chip() { return *board().deviceAs<SimAk4113>("/dev/spi_akm4113"); }
};

TEST_F(Ak4113Test, InitConfiguresEachReceiver)
{
    struct Case { uint8_t number; uint8_t reg1; uint8_t reg3; const char *banner; };
    // Receiver 0 is the master with register 1 set to 0xC2, and slaves 1 and 2 get 0xE2. Register
    // 3 is 0x40 plus the receiver number.
    const Case cases[] = {{0, 0xC2, 0x40, "init akm master, input RX1\n"},
                          {1, 0xE2, 0x41, "init akm slave 1, input RX2\n"},
                          {2, 0xE2, 0x42, "init akm slave 2, input RX3\n"}};
    for (const Case &c : cases) {
        std::string out = captureStdout([&] {
            Ak4113Receiver receiver(c.number);
            receiver.init();
        });
        EXPECT_EQ(out, "reset akm4213 nb : " + std::to_string(c.number) + " \n" + c.banner);
        // The wait recorded last, at the end of init, is 20.
        EXPECT_EQ(m_waited.back(), 20);
        EXPECT_EQ(chip().reg(c.number, 0), 3);
        EXPECT_EQ(chip().reg(c.number, 1), c.reg1);
        EXPECT_EQ(chip().reg(c.number, 2), 0x4B);
        EXPECT_EQ(chip().reg(c.number, 3), c.reg3);
    }
}

TEST_F(Ak4113Test, SampleRateFromTheReceiverStatus)
{
    struct Case { uint8_t status0; uint8_t status1; int rate; };
    // Status 1 at 0xA0 gives 96000 unless status 0 is 0x10, which gives 48000 instead. Status 1 at
    // 0 gives 44100.
    const Case cases[] = {{0x00, 0xA0, 96000}, {0x00, 0x20, 48000}, {0x00, 0xD5, 192000},
                          {0x10, 0xA0, 48000}, {0x00, 0xE0, 48000}, {0x00, 0x00, 44100}};
    Ak4113Receiver receiver(0);
    for (const Case &c : cases) {
        chip().setReg(0, 7, c.status0);
        chip().setReg(0, 8, c.status1);
        receiver.readReceiverStatus();
        EXPECT_EQ(receiver.getInputSampleRate(), c.rate) << int(c.status1);
    }
}

TEST_F(Ak4113Test, ChannelStatusAlternatesAndZeroesWhenUnlocked)
{
    Ak4113Receiver receiver(1);
    // Registers 10 to 14 are filled with 0x11 to 0x55, so channel status byte i reads back as 0x11
    // * (i + 1).
    for (int i = 0; i < 5; ++i)
        chip().setReg(1, 10 + i, uint8_t(0x11 * (i + 1)));
    receiver.readReceiverStatus();
    receiver.updateChannelStatus();
    // While the receiver is locked, the update writes 0x83 to register 0, and byte 4 returns
    // register 14's 0x55.
    EXPECT_EQ(chip().reg(1, 0), 0x83);
    EXPECT_EQ(receiver.getChannelStatusByte(false, 4), 0x55);
    chip().setReg(1, 7, 0x10); // unlocked
    receiver.readReceiverStatus();
    receiver.updateChannelStatus();
    // Once unlocked, register 0 goes back to 0x03 and the true side reads 0. The false side keeps
    // its earlier 0x11, and index 9 gives 0.
    EXPECT_EQ(chip().reg(1, 0), 0x03);
    EXPECT_EQ(receiver.getChannelStatusByte(true, 0), 0);
    EXPECT_EQ(receiver.getChannelStatusByte(false, 0), 0x11);
    EXPECT_EQ(receiver.getChannelStatusByte(false, 9), 0);
}

TEST_F(Ak4113Test, WrongChannelSelectsRx1)
{
    Ak4113Receiver receiver(2);
    // Channel 7 is out of range, so a warning is printed and register 3 is set to 0x40, as for
    // RX1; channel 3 then gives 0x43.
    const std::string out = captureStdout([&] { receiver.setRXChannel(7); });
    EXPECT_EQ(out, "wrong channel \n");
    EXPECT_EQ(chip().reg(2, 3), 0x40);
    captureStdout([&] { receiver.setRXChannel(3); });
    EXPECT_EQ(chip().reg(2, 3), 0x43);
}

TEST_F(Ak4113Test, FailedReadThrowsWithItsLineAfterTheBytesBefore)
{
    Ak4113Receiver receiver(0);
    chip().setReg(0, 10, 0xAA);
    chip().setReg(0, 11, 0xBB);
    // The read fails at register 12, so the exception comes after bytes 0 and 1 have already been
    // stored from registers 10 and 11.
    chip().setFailingRegister(12);
    try {
        receiver.updateChannelStatus();
        FAIL() << "no exception";
    } catch (const ak4113_Exception &e) {
        EXPECT_EQ(e.line(), 138);
        EXPECT_EQ(e.text(), "error : read ak4113 status failed  occured in file : hardware/ak4113.cpp in line : 138\n");
    }
    EXPECT_EQ(receiver.getChannelStatusByte(false, 0), 0xAA);
    EXPECT_EQ(receiver.getChannelStatusByte(false, 1), 0xBB);
}

TEST_F(Ak4113Test, FailedResetIsPrintedLoggedAndRethrown)
{
    // With register 0 failing, the reset in the constructor throws. The message is printed,
    // written to tmp/log.txt and rethrown out of the constructor.
    chip().setFailingRegister(0);
    bool thrown = false;
    const std::string out = captureStdout([&] {
        try {
            Ak4113Receiver receiver(0);
        } catch (const ak4113_Exception &) {
            thrown = true;
        }
    });
    EXPECT_TRUE(thrown);
    EXPECT_NE(out.find("error : reset ak4113 failed  occured in file : hardware/ak4113.cpp in line : 31\n"),
              std::string::npos);
    EXPECT_EQ(readFile(boardPath("tmp/log.txt")),
              "error : reset ak4113 failed  occured in file : hardware/ak4113.cpp in line : 31\n");
}

// This fixture does not override SetUp, so the receiver device is never opened.
class Ak4113AbsentTest : public BoardDriversFixture
{
};

TEST_F(Ak4113AbsentTest, MissingReceiverDeviceMarksTheReceiverAbsent)
{
    // No /dev/spi_akm4113 on this board: the start-up left the handle unset.
    std::string out;
    // The pointer starts at a non-null value that is never dereferenced, so the null check proves
    // that create wrote null.
    Ak4113Receiver *receiver = reinterpret_cast<Ak4113Receiver *>(1);
    out = captureStdout([&] { receiver = Ak4113Receiver::create(2); });
    EXPECT_EQ(receiver, nullptr);
    EXPECT_NE(out.find("error : reset ak4113 failed  occured in file : hardware/ak4113.cpp in line : 31\n"),
              std::string::npos);
    EXPECT_NE(out.find("warning: Ak4113Receiver::create: receiver 2 absent\n"), std::string::npos);
}

} // namespace
