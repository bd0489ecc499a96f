/*
 * Prepares board-driver tests on top of the device folder. Set-up installs a fresh boot
 * environment and the test's settings as the hardware settings, records each driver pause in
 * m_waited instead of sleeping, and resets the start-up globals. Tear-down closes the devices
 * first and then undoes each step, so the next test finds the same state.
 */
#include "boarddriversfixture.h"

#include "freshbootenvironment.h"

#include "hardware/deadlinetimer.h"
#include "hardware/edt_ft5x06.h"
#include "hardware/fpgalink.h"
#include "hardware/gpio.h"
#include "hardware/hardware.h"
#include "hardware/i2cbus.h"
#include "hardware/mainboard.h"
#include "hardware/spilink.h"
#include "hardware/sscring.h"

void BoardDriversFixture::SetUp()
{
    DeviceFolderFixture::SetUp();
    // If the device folder could not be made, nothing of this fixture is installed.
    if (HasFatalFailure())
        return;
    freshBootEnvironment();
    HardwareSettings::install(&m_settings);
    // The wait captures the fixture, and TearDown clears it before the fixture goes.
    DeadlineTimer::setWait([this](int milliseconds) { m_waited.push_back(milliseconds); });
    freshStartupGlobals();
}

// The start-up's globals as before the start-up: a test gets them so and
// leaves them so (the mainboard's type decides the preset folders' factory
// presets for tests without a board).
void BoardDriversFixture::freshStartupGlobals()
{
    mainboardType = 0;
    // These are globals a test may change, so they are set back to these values on both set-up and
    // tear-down.
    AesStatusLock = 0x01;
    AesStatusSignal = 0x02;
    AesStatusParityOk = 0x10;
    AesStatusInvalid = 0x20;
    cycloneControlWord = 0;
    cycloneSecondControlWord = 0;
    samSendRamCount = 0;
    samReceiveRamCount = 0;
    secondStatusFailures = 0;
    taskListRunning = false;
}

void BoardDriversFixture::TearDown()
{
    // Closing comes first, while the test's settings and recorded wait are still installed.
    closeDevices();
    HardwareSettings::install(nullptr);
    DeadlineTimer::setWait(nullptr);
    freshBootEnvironment();
    freshStartupGlobals();
    DeviceFolderFixture::TearDown();
}

void BoardDriversFixture::closeDevices()
{
    Hardware::instance().setTouchController(nullptr);
    BoardDevice *devices[] = {&SpiLink::instance(), &I2cBus::instance(), &Gpio::instance(),
                              &SscRing::instance(), &Hardware::instance().receiverDevice()};
    for (BoardDevice *device : devices)
        device->close();
}

void BoardDriversFixture::writeImage(const std::string &path, size_t bytes)
{
    std::string contents(bytes, '\0');
    // Byte i is (i·7 + 1) mod 256, giving 1, 8, 15, …, so data read from a wrong offset shows up
    // as a wrong byte.
    for (size_t i = 0; i < bytes; ++i)
        contents[i] = char(i * 7 + 1);
    writeFile(path, contents);
}

void BoardDriversFixture::openBoard(int type)
{
    // The start-up's messages are captured and dropped; the type is set only after opening, over
    // the reset value 0.
    captureStdout([] { ASSERT_EQ(openDevices(), 0); });
    mainboardType = type;
}
