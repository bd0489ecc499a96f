/*
 * Tests initHardware and screen set-up on a simulated board from HardwareFixture. Knobs make
 * devices fail or choose the mainboard type, and captured stdout pins down both the messages and
 * their order. The simulated GPIO, I2C bus, touch controller and expander record what the start-up
 * wrote to them. Globals such as the screen size, the grid and the AES status masks are read back
 * after each start-up.
 */
#include "support/hardwarefixture.h"

#include "hardware/boarddisplay.h"
#include "hardware/bootenvironment.h"
#include "hardware/edt_ft5x06.h"
#include "hardware/hardware.h"
#include "hardware/mainboard.h"
#include "hardware/remotepins.h"
#include "platform/simboard/simfpgai2c.h"
#include "platform/simboard/simft5x06.h"
#include "platform/simboard/simgpio.h"
#include "platform/simboard/simi2cbus.h"
#include "platform/simboard/simpca9554.h"
#include "view/screengeometry.h"

#include <vector>

namespace {

class HardwareInitTest : public HardwareFixture
{
protected:
    // The simulated GPIO device at /dev/gpio, which records each request made on it.
    SimGpio &gpio() { return *board().deviceAs<SimGpio>("/dev/gpio"); }
    // The levels driven on `pin`, in order.
    std::vector<int> writes(int pin)
    {
        std::vector<int> levels;
        for (const auto &r : gpio().requests())
            if (r.request == 1000 && r.pin == pin)
                levels.push_back(r.value);
        return levels;
    }
};

TEST_F(HardwareInitTest, StandardMainboardComesUpWithFixedOutputs)
{
    // The program's boot environment without a rotation, as on a new unit.
    ASSERT_EQ(envInit(), 0);
    // Without a stored rotation the start-up must add one, which makes the two environment saves
    // below appear.
    envDelete("rotation");
    int rc = -1;
    const std::string out = captureStdout([&] { rc = initHardware(); });
    EXPECT_EQ(rc, 0);
    // An environment without the rotation gets it and is saved to both copies.
    EXPECT_EQ(out, "seaving environments\n"
                   "seaving environments\n"
                   "screen resolution: 480 x 272\n"
                   "screen rotation: 2\n"
                   "i2c connection open \n"
                   "mainboard type: 0\n"
                   "found polytouch screen firmwareversion : FT5x06 simulated 1.0 \n"
                   "clearing gain \n");
    EXPECT_TRUE(isStandardMainboard());
    EXPECT_TRUE(hardwarePresent);
    EXPECT_EQ(vramSize, 0xFF000);
    EXPECT_EQ(AesStatusLock, 0x10);
    EXPECT_EQ(AesStatusParityOk, 0x01);
    EXPECT_EQ(AesStatusInvalid, 0x08);
    // Each of these pins is driven exactly once, to a fixed level, on a standard mainboard.
    EXPECT_EQ(writes(85), std::vector<int>{0});
    EXPECT_EQ(writes(86), std::vector<int>{0});
    EXPECT_EQ(writes(92), std::vector<int>{0});
    EXPECT_EQ(writes(93), std::vector<int>{1});
    EXPECT_EQ(writes(91), std::vector<int>{0});
    EXPECT_NE(Hardware::instance().receiverDevice().handle(), -1);
    ASSERT_NE(Hardware::instance().touchController(), nullptr);
    const auto &regs = board().deviceAs<SimI2cBus>("/dev/i2c-0")->slaveAs<SimFt5x06>(0x38)->registers();
    EXPECT_EQ(regs.at(0x30), 20);
    EXPECT_EQ(regs.at(0x08), 5);
}

TEST_F(HardwareInitTest, SdiMainboardBootsTheFpgaAndLeavesThePinsAlone)
{
    // Pins 92 to 94 read low, which the start-up reports as mainboard type 7. It then boots the
    // FPGA image and writes none of the fixed outputs.
    for (const char *pin : {"gpio.92", "gpio.93", "gpio.94"})
        knob(pin, "0");
    writeImage(appPath("fpga/kv5-sdi.rbf"), 64);
    // Portrait setting: rotation 1 gives a 272 x 480 screen and an 18 x 32 grid, while the
    // framebuffer stays 480 x 272.
    m_settings.m_rotation = true;
    int rc = -1;
    const std::string out = captureStdout([&] { rc = initHardware(); });
    EXPECT_EQ(rc, 0);
    EXPECT_NE(out.find("screen rotation: 1\n"), std::string::npos);
    EXPECT_NE(out.find("mainboard type: 7\nfound polytouch screen firmwareversion : FT5x06 simulated 1.0 \n"
                       "booting cyclone file kv5-sdi.rbf...\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("clearing gain"), std::string::npos);
    EXPECT_TRUE(isSdiMainboard());
    EXPECT_EQ(AesStatusLock, 0x01);
    for (int pin : {85, 86, 91, 92, 93})
        EXPECT_TRUE(writes(pin).empty()) << pin;
    EXPECT_EQ(board().deviceAs<SimI2cBus>("/dev/i2c-0")->slaveAs<SimFpgaI2c>(0x40)->secondControlWord(), 51u);
    EXPECT_EQ(screenWidth, 272);
    EXPECT_EQ(screenHeight, 480);
    EXPECT_EQ(gridColumns, 18);
    EXPECT_EQ(gridRows, 32);
    EXPECT_EQ(framebufferWidth, 480);
    EXPECT_EQ(framebufferHeight, 272);
}

// The board start-up reaches the screen only through the installed display.
class RecordingDisplay : public BoardDisplay
{
public:
    // The printed line lets the test check when the screen is set up relative to the device
    // messages.
    void setUpGeometry() override { std::printf("screen set up\n"); }
    void setVramSize(int bytes) override { m_vramSize = bytes; }
    int rotation() const override { return 2; }
    int m_vramSize = -1;
};

TEST_F(HardwareInitTest, TheScreenIsSetUpBeforeTheDevicesOpenAndGetsTheMainboardsMemory)
{
    RecordingDisplay display;
    BoardDisplay::install(&display);
    int rc = -1;
    const std::string out = captureStdout([&] { rc = initHardware(); });
    EXPECT_EQ(rc, 0);
    // rfind with position 0 checks that the output begins with this text. So the screen is set up
    // first, before the I2C connection opens.
    EXPECT_EQ(out.rfind("screen set up\ni2c connection open \n", 0), 0u) << out;
    EXPECT_EQ(display.m_vramSize, 0xFF000);
}

TEST_F(HardwareInitTest, WithoutADisplayTheBoardStillStarts)
{
    // With no display installed, the output starts directly with the device messages and the
    // start-up still returns 0.
    BoardDisplay::install(nullptr);
    int rc = -1;
    const std::string out = captureStdout([&] { rc = initHardware(); });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(out.rfind("i2c connection open \nmainboard type: 0\n", 0), 0u) << out;
}

TEST_F(HardwareInitTest, MissingOptionalDevicesDoNotStopTheStartUp)
{
    // Opening the receiver fails, and the I2C address 0x38, where the touch controller answers,
    // fails too. Both only give messages, and the receiver handle stays -1.
    knob("akm.fail.open", "1");
    knob("i2c.fail.address", "0x38");
    int rc = -1;
    const std::string out = captureStdout([&] { rc = initHardware(); });
    EXPECT_EQ(rc, 0);
    EXPECT_NE(out.find("can't open device /dev/spi_akm4113\n"), std::string::npos);
    EXPECT_NE(out.find("polytouch screen not found \n"), std::string::npos);
    EXPECT_EQ(Hardware::instance().receiverDevice().handle(), -1);
    EXPECT_NE(readFile(boardPath("tmp/edt_log.txt")).find("i2c transfer failed"), std::string::npos);
}

TEST_F(HardwareInitTest, MissingBoardDeviceFailsTheStartUp)
{
    // Unlike the optional devices above, a failing SPI open makes initHardware return -1.
    knob("spi.fail.open", "1");
    int rc = 0;
    captureStdout([&] { rc = initHardware(); });
    EXPECT_EQ(rc, -1);
}

TEST_F(HardwareInitTest, TheDeviceSettingWinsOverTheBootEnvironment)
{
    ASSERT_EQ(envInit(), 0);
    envSet("rotation", "1");
    ASSERT_TRUE(envSaveBoth());
    // The stored "1" is ignored: the device setting prints rotation 2 and saves "0" back to the
    // environment.
    const std::string out = captureStdout([] { initScreenGeometry(); });
    EXPECT_EQ(out, "envSave\nseaving environments\nseaving environments\nscreen resolution: 480 x 272\nscreen rotation: 2\n");
    BootEnvironment env;
    ASSERT_EQ(env.init(), 0);
    EXPECT_STREQ(env.get("rotation"), "0");
}

TEST_F(HardwareInitTest, AnInvalidStoredRotationIsReplacedQuietly)
{
    ASSERT_EQ(envInit(), 0);
    envSet("rotation", "90");
    ASSERT_TRUE(envSaveBoth());
    // Stored "90" is not a valid rotation, so the setting's value "1" replaces it without the
    // envSave message.
    m_settings.m_rotation = true;
    const std::string out = captureStdout([] { initScreenGeometry(); });
    EXPECT_EQ(out.find("envSave\n"), std::string::npos);
    BootEnvironment env;
    ASSERT_EQ(env.init(), 0);
    EXPECT_STREQ(env.get("rotation"), "1");
}

// Every set-up gives the grid of the rotation it finds, whatever ran before:
// portrait twice, back to landscape and to portrait again.
TEST_F(HardwareInitTest, ScreenSetUpGivesTheSameGridEveryTime)
{
    const struct
    {
        bool portrait;
        int width, height, columns, rows;
    } steps[] = {
        {true, 272, 480, 18, 32},
        {true, 272, 480, 18, 32},
        {false, 480, 272, 32, 18},
        {false, 480, 272, 32, 18},
        {true, 272, 480, 18, 32},
    };
    int step = 0;
    for (const auto &s : steps) {
        m_settings.m_rotation = s.portrait;
        captureStdout([] { initScreenGeometry(); });
        EXPECT_EQ(screenWidth, s.width) << "step " << step;
        EXPECT_EQ(screenHeight, s.height) << "step " << step;
        EXPECT_EQ(gridColumns, s.columns) << "step " << step;
        EXPECT_EQ(gridRows, s.rows) << "step " << step;
        ++step;
    }
}

TEST_F(HardwareInitTest, RemotePinsReachTheExpanderInReverseOrder)
{
    openBoard(0);
    auto *expander = board().deviceAs<SimI2cBus>("/dev/i2c-0")->slaveAs<SimPca9554>(0x20);
    // Pin 0 lands on bit 4 of the expander: register 3 gets 0xEF, with only bit 4 cleared, and
    // register 1 gets 0x10.
    const uint32_t control = 1u << 0 | 1u << 10; // pin 0: output, driven high
    const std::string out = captureStdout([&] { pca9554WriteRemotePins(control); });
    EXPECT_EQ(expander->reg(3), 0xEF);
    EXPECT_EQ(expander->reg(1), 0x10);
    EXPECT_EQ(out, "setting cyclone gpio successfull, trys : 1  \n"
                   "setting cyclone gpio successfull, trys : 1  \n");

    knob("pca9554.inputs", "0x0A"); // lines 1 and 3: pins 3 and 1
    // The read result carries pin i at bit 15 + i, so the shift leaves pins 3 and 1 from the
    // inputs plus pin 0.
    EXPECT_EQ(pca9554ReadRemotePins() >> 15, (1u << 3 | 1u << 1) | 1u); // pin 0 reads its own output
}

} // namespace
