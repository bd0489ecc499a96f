/*
 * Tests the simulated GPIO device through DeviceFile ioctls whose argument is a GpioRecord of pin
 * and value. OpenDeviceFixture opens /dev/gpio, optionally with board.conf text. The request
 * helper folds success and failure into one int. The tests cover inputs driven by knobs, recorded
 * outputs, the request log that outlives a reopen, FPGA image loads and the errno of each bad
 * request.
 */
#include "platform/boardinterface/gpiointerface.h"
#include "platform/devicefile.h"
#include "platform/simboard/simboard.h"
#include "platform/simboard/simgpio.h"
#include "support/opendevicefixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>

namespace {

class SimGpioTest : public OpenDeviceFixture
{
protected:
    explicit SimGpioTest(const std::string &conf = std::string())
        : OpenDeviceFixture("/dev/gpio", conf)
    {
    }

    // On success the helper returns the value the device wrote back. On failure it returns -1000 -
    // errno, so EINVAL (22) gives -1022, which never equals a pin level expected here.
    int request(unsigned long number, int pin, int value = 0)
    {
        GpioRecord arg{pin, value};
        return DeviceFile::ioctl(m_fd, number, &arg) == 0 ? arg.value : -1000 - errno;
    }
    // Request 1001 reads a pin, overwriting value with the level.
    int read(int pin) { return request(1001, pin, 0); }
    SimGpio *gpio() { return SimBoard::instance()->deviceAs<SimGpio>("/dev/gpio"); }
};

TEST_F(SimGpioTest, InputPinsReadTheirKnobsInTheSecondWord)
{
    // isSimulated confirms the descriptor is served by the simulated board.
    EXPECT_TRUE(DeviceFile::isSimulated(m_fd));
    // The mainboard-variant pins and the system-test pin default to 1; the
    // read preset (here 5) is overwritten with the level.
    for (int pin : {92, 93, 94, 123})
        EXPECT_EQ(request(1001, pin, 5), 1) << pin;
    // A pin with neither a knob nor a default reads 0.
    EXPECT_EQ(read(10), 0);
    // A knob changed while the device is open is seen by the next read.
    SimBoard::instance()->config().set("gpio.123", "0");
    EXPECT_EQ(read(123), 0);
}

class SimGpioKnobTest : public SimGpioTest
{
protected:
    // gpio.94=2 checks that knob values come back as written, not cut down to 0 or 1.
    SimGpioKnobTest()
        : SimGpioTest("gpio.92=0\ngpio.93=0\ngpio.94=2\ngpio.7=1\n")
    {
    }
};

TEST_F(SimGpioKnobTest, BoardConfSetsInputsUnmasked)
{
    EXPECT_EQ(read(92), 0);
    EXPECT_EQ(read(93), 0);
    EXPECT_EQ(read(94), 2);
    EXPECT_EQ(read(7), 1);
}

TEST_F(SimGpioTest, OutputsAreRecordedAndReadBack)
{
    // The sequence of the transmitter setters: configure 0, make output, write.
    EXPECT_EQ(request(1002, 85, 0), 0);
    // Request 1003 makes the pin an output, and 1000 drives the level and returns it.
    EXPECT_EQ(request(1003, 85, 0), 0);
    EXPECT_EQ(request(1000, 85, 1), 1);
    // pin holds a copy, so it does not follow later requests. The pin is fetched again below for
    // that reason.
    SimGpio::Pin pin = gpio()->pin(85);
    EXPECT_TRUE(pin.configured);
    EXPECT_EQ(pin.configuration, 0);
    EXPECT_TRUE(pin.output);
    EXPECT_EQ(pin.level, 1);
    EXPECT_EQ(read(85), 1);

    // Pin 92 is an input at start-up and an output later: the driven level
    // wins over the knob until the pin is configured as an input again.
    request(1002, 92, 0);
    request(1003, 92, 0);
    request(1000, 92, 0);
    EXPECT_EQ(read(92), 0);
    // Configuring 92 with value 1 clears its output flag, so the read falls back to the knob
    // default of 1.
    request(1002, 92, 1);
    EXPECT_FALSE(gpio()->pin(92).output);
    EXPECT_EQ(read(92), 1);
}

TEST_F(SimGpioTest, RequestsAreLoggedInOrderAndSurviveReopening)
{
    // The log is emptied first so only these four requests count. It belongs to the device, not
    // the descriptor, which is why it spans the close and the reopen.
    gpio()->clearRequests();
    request(1002, 123, 0);
    request(1002, 123, 1);
    read(123);
    DeviceFile::close(m_fd);
    m_fd = DeviceFile::open("/dev/gpio", O_RDWR);
    request(1000, 91, 1);
    const std::vector<SimGpio::LoggedRequest> log = gpio()->requests();
    ASSERT_EQ(log.size(), 4u);
    const SimGpio::LoggedRequest expected[] = {{1002, 123, 0}, {1002, 123, 1}, {1001, 123, 0}, {1000, 91, 1}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(log[i].request, expected[i].request) << i;
        EXPECT_EQ(log[i].pin, expected[i].pin) << i;
        EXPECT_EQ(log[i].value, expected[i].value) << i;
    }
    EXPECT_EQ(gpio()->pin(91).level, 1);

    // Another spelling of the path reaches the same device.
    const int other = DeviceFile::open("/../dev/./gpio", O_RDWR);
    ASSERT_GE(other, 0);
    GpioRecord arg{94, 0};
    // Through the second path, pin 94 still reads its default of 1.
    EXPECT_EQ(DeviceFile::ioctl(other, 1001, &arg), 0);
    EXPECT_EQ(arg.value, 1);
    DeviceFile::close(other);
}

TEST_F(SimGpioTest, FpgaImageIsLoaded)
{
    const char image[] = "placeholder FPGA image";
    // 22 is the string's length without the terminator, so the loaded bytes match the text
    // exactly.
    FpgaImageRequest arg{image, 22};
    EXPECT_EQ(DeviceFile::ioctl(m_fd, 1009, &arg), 0);
    EXPECT_EQ(gpio()->fpgaImageLoads(), 1);
    const std::vector<unsigned char> loaded = gpio()->lastFpgaImage();
    EXPECT_EQ(std::string(loaded.begin(), loaded.end()), "placeholder FPGA image");
}

class SimGpioRefusingTest : public SimGpioTest
{
protected:
    // gpio.failfpga=1 makes only the first load fail, with EIO. Only the successful second load is
    // counted.
    SimGpioRefusingTest()
        : SimGpioTest("gpio.failfpga=1\n")
    {
    }
};

TEST_F(SimGpioRefusingTest, RefusesTheFirstImageWhenTold)
{
    const char image[] = "abcd";
    FpgaImageRequest arg{image, 4};
    EXPECT_EQ(DeviceFile::ioctl(m_fd, 1009, &arg), -1);
    EXPECT_EQ(errno, EIO);
    EXPECT_EQ(DeviceFile::ioctl(m_fd, 1009, &arg), 0);
    EXPECT_EQ(gpio()->fpgaImageLoads(), 1);
}

TEST_F(SimGpioTest, BadRequestsFailClearly)
{
    const char image[] = "abcd";
    FpgaImageRequest empty{image, 0};
    FpgaImageRequest noData{nullptr, 4};
    GpioRecord badPin{256, 0};
    GpioRecord negativePin{-1, 0};
    GpioRecord badMode{5, 2};
    struct Case
    {
        unsigned long request;
        void *arg;
        int error;
    };
    // 1004 and 0x80045705 are unknown requests (ENOTTY), and a null argument gives EFAULT. Pins
    // 256 and -1 and configuration mode 2 give EINVAL. A zero-length image gives EINVAL and a null
    // image gives EFAULT.
    const Case cases[] = {
        {1004, &badPin, ENOTTY},   {0x80045705, &badPin, ENOTTY}, {1001, nullptr, EFAULT},
        {1000, &badPin, EINVAL},   {1001, &negativePin, EINVAL},  {1002, &badMode, EINVAL},
        {1009, &empty, EINVAL},    {1009, &noData, EFAULT},
    };
    for (const Case &c : cases) {
        // errno is cleared first so a stale value cannot satisfy the check.
        errno = 0;
        EXPECT_EQ(DeviceFile::ioctl(m_fd, c.request, c.arg), -1) << c.request;
        EXPECT_EQ(errno, c.error) << c.request;
    }
    // None of the refused image requests counts as a load.
    EXPECT_EQ(gpio()->fpgaImageLoads(), 0);
}

} // namespace
