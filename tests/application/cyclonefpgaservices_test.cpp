/*
 * Tests the adapter that gives the core's FPGA steps access to the mainboard's FPGA object. While
 * cycloneInstance is null, every query returns a fixed default and every setter does nothing. Once
 * start-up has set cycloneInstance, the steps reach the FPGA object and change it. The fixture's
 * TearDown clears the global pointer, the installed services and the board list, so each test
 * starts with none of them.
 */
#include "support/hardwarefixture.h"

#include "application/cyclonefpgaservices.h"
#include "application/hardwareservices.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/board/boardtypes.h"
#include "hardware/board/cyclonekv5sdi.h"
#include "hardware/fpgalink.h"

#include <memory>

namespace {

// The core's FPGA steps reach the mainboard's FPGA object once start-up has
// created it, and keep their defaults before.
class CycloneFpgaServicesTest : public HardwareFixture
{
protected:
    void TearDown() override
    {
        // Cleared before the services are uninstalled, so no step left installed can reach an FPGA
        // object that the test has already freed.
        cycloneInstance = nullptr;
        HardwareServices::install(nullptr);
        FpgaServices::install(nullptr);
        boardControllerInstance.clear();
        boardControllerInstance.clear();
        HardwareFixture::TearDown();
    }
};

TEST_F(CycloneFpgaServicesTest, DefaultsBeforeTheFpgaObjectExists)
{
    // Set explicitly so that this test takes the default path whatever an earlier test left
    // behind.
    cycloneInstance = nullptr;
    CycloneFpgaServices services;
    EXPECT_EQ(services.gpioInputs(), 0x1F);
    EXPECT_FALSE(services.isGpioOutput(0));
    EXPECT_EQ(services.internalSampleRate(), 0);
    services.updateStatus();
    services.setAesStatus(0, 1);
    services.writeAesStatus();
    // With no FPGA object, printRouting prints nothing at all, not even its heading.
    EXPECT_EQ(captureStdout([&] { services.printRouting(); }), "");
}

TEST_F(CycloneFpgaServicesTest, StepsReachTheFpgaObject)
{
    for (const char *pin : {"gpio.92", "gpio.93", "gpio.94"})
        knob(pin, "0");
    openBoard(7);
    std::unique_ptr<CycloneKv5Sdi> cyclone;
    // The constructor's output is captured so it stays out of the test log.
    captureStdout([&] { cyclone = std::make_unique<CycloneKv5Sdi>(); });
    cycloneInstance = cyclone.get();
    // cycloneInstance must be set before this call, because the steps look the FPGA object up
    // through it.
    connectHardwareServices();
    FpgaServices &services = *FpgaServices::instance();
    EXPECT_EQ(services.internalSampleRate(), 48000);
    // Switching pin 2 out of the input mode makes it count as an output, while the untouched pin 1
    // stays an input.
    cyclone->setGpioMode(2, 2);
    EXPECT_TRUE(services.isGpioOutput(2)) << "a pin not in the input mode";
    EXPECT_FALSE(services.isGpioOutput(1));
    // updateStatus sets the FPGA object's sample rate to the service's internal rate, 48000.
    captureStdout([&] { services.updateStatus(); });
    EXPECT_EQ(cyclone->getSamplerate(), 48000);
    cyclone->routeOutput(0, 1);
    EXPECT_EQ(captureStdout([&] { services.printRouting(); }),
              "routing:\nAUX 0x00 <= ANALOG 0x01\n\n");

    boardControllerInstance.addBoard(new AnalogInBoard(0));
    // The new analog board starts with a temperature of 0, and one step of its filter leaves it at
    // 0.
    HardwareServices::instance()->updateBoards(); // steps the board's filter
    EXPECT_EQ(boardControllerInstance.getBoard(0)->getTemperature(), 0.0f);
}

} // namespace
